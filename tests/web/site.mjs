// The built page served from its folder by the project's plain static server,
// and the system's Chromium, headless, driven through the DevTools protocol.
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import puppeteer from 'puppeteer-core';

export {serve} from '../../tools/serve.mjs';

export const chromiumPath = process.env.ORVANE_CHROMIUM || '/usr/bin/chromium';

// Chromium as this machine runs it: no sandbox as root, and no background
// connections to a network that is not there. Resolves to {browser, profile}.
export async function launch(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'orvane-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--disable-renderer-backgrounding',
           '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows'],
    ...options,
  });
  return {browser, profile};
}

// Closes the browser, then removes its profile once Chromium has let go of it.
export async function close({browser, profile}) {
  const chromium = browser.process();
  const exited = chromium && chromium.exitCode === null ? new Promise((r) => chromium.once('exit', r)) : null;
  await browser.close();
  await exited;
  try {
    fs.rmSync(profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 100});
  } catch {
    // A profile left in the temporary folder is harmless.
  }
}
