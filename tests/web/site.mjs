// SPDX-License-Identifier: GPL-3.0-or-later
// The built page served from its folder by the project's plain static server,
// and the system's Chromium, headless, driven through the DevTools protocol.
import {before, after} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import puppeteer from 'puppeteer-core';

import {serve} from '../../tools/serve.mjs';

export {serve};

// A window that shows the form at 100 %: its 1118 x 622 CSS pixels, and under
// it the page's licence line, whose height orvane.css sets and the form's fit
// leaves free.
export const footerHeight = 18;
export const windowAt100 = {width: 1118, height: 622 + footerHeight};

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

// Around a test file: the built page (its folder in ORVANE_SITE) served, and
// Chromium started, before the first test; both stopped after the last.
// Returns {server, chromium}, filled in once the tests run.
export function servedPage() {
  const served = {};
  before(async () => {
    assert.ok(process.env.ORVANE_SITE, 'ORVANE_SITE names the built page\'s folder');
    served.server = await serve(process.env.ORVANE_SITE);
    served.chromium = await launch();
  });
  after(async () => {
    if (served.chromium) await close(served.chromium);
    await served.server?.close();
  });
  return served;
}

// The message box's title and lines; then OK, and the wait until the handler
// that showed the box has run to its end and events reach the page again.
export async function answerMessage(page) {
  await page.waitForSelector('#MessageBox[open]');
  const box = await page.evaluate(() => ({
    title: document.getElementById('MessageTitle').textContent,
    lines: document.getElementById('MessageText').textContent.split('\n'),
  }));
  await page.click('#MessageOK');
  await page.waitForSelector('#MessageBox:not([open])');
  await page.waitForFunction(() => !Orvane.busy);
  return box;
}
