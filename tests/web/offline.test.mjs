// SPDX-License-Identifier: GPL-3.0-or-later
// The page offline and installed: after one visit it loads and acquires with
// the network off, Chromium finds it installable, a new build replaces the old
// copy whole, and opened from a file it says why it cannot run. Each test
// serves the site on a port of its own: its own origin, so its own service
// worker and caches in the one browser.
import {test, before, after, afterEach} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {close, launch, serve, windowAt100} from './site.mjs';

const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.ORVANE_SITE;
let chromium, page, errors, server, copy;

before(async () => {
  assert.ok(site, 'ORVANE_SITE names the built page\'s folder');
  chromium = await launch();
});

after(async () => {
  if (chromium) await close(chromium);
});

afterEach(async () => {
  await page?.close();
  page = undefined;
  await server?.close();
  server = undefined;
  if (copy) fs.rmSync(copy, {recursive: true, force: true});
  copy = undefined;
  assert.deepEqual(errors, [], 'the page threw no error');
});

async function newPage() {
  page = await chromium.browser.newPage();
  errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport({...windowAt100, deviceScaleFactor: 1});
}

// The form has drawn its first values: the program runs.
const formShown = () => page.waitForFunction(() => /^[0-9.]+$/.test(document.querySelector('#Info .caption')?.textContent ?? ''));

// The first visit, once its worker has installed the copy and serves.
async function visit(address) {
  await newPage();
  await page.goto(address);
  await formShown();
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
}

// The offline caches of the origin, each with its files relative to the site.
const caches = () => page.evaluate(async () => {
  const all = {};
  for (const name of await self.caches.keys()) {
    const cache = await self.caches.open(name);
    all[name] = (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
  }
  return all;
});

// What each request of the next load was answered with, and which failed.
function watchLoad() {
  const seen = {answers: [], failed: []};
  page.on('response', (r) => seen.answers.push({file: new URL(r.url()).pathname, fromWorker: r.fromServiceWorker()}));
  page.on('requestfailed', (r) => seen.failed.push(`${r.url()}: ${r.failure()?.errorText}`));
  return seen;
}

const sel = (id) => `[id="${id}"]`;
const caption = (id) => page.$eval(sel(id), (e) => (e.querySelector('.caption') ?? e).textContent);

// Every file of the built site but the worker itself and the languages' fonts.
function copiedFiles(folder) {
  return fs.readdirSync(folder, {recursive: true}).map((f) => f.split(path.sep).join('/'))
    .filter((f) => fs.statSync(path.join(folder, f)).isFile() && f !== 'sw.js' && !/^fonts\/Noto/.test(f)).sort();
}

// The build's step that writes the worker, run on a folder.
function writeWorker(folder) {
  execFileSync('cmake', [`-DSITE=${folder}`, `-DTEMPLATE=${source}/app/web/sw.js`, '-P',
                         `${source}/app/web/ServiceWorker.cmake`], {stdio: 'pipe'});
  return /const version = '([0-9a-f]+)';/.exec(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8'))[1];
}

function copySite() {
  copy = fs.mkdtempSync(path.join(os.tmpdir(), 'orvane-site-'));
  fs.cpSync(site, copy, {recursive: true});
  return copy;
}

test('after one visit the page loads from its copy with the network off, at any of its addresses, and GA acquires', async () => {
  server = await serve(site);
  await visit(server.url);
  // The English visit holds every file but the languages' fonts.
  const kept = Object.values(await caches());
  assert.deepEqual(kept, [copiedFiles(site)]);

  await server.close();
  server = undefined;
  await page.setOfflineMode(true);
  const addresses = ['', 'index.html', '?lang=de', 'index.html?challenge=N7K2QM6#lab'];
  for (const address of addresses) {
    const seen = watchLoad();
    await page.goto(new URL(address, page.url()).href);
    await formShown();
    assert.deepEqual(seen.failed, [], address);
    assert.ok(seen.answers.some((a) => a.file === '/orvane.wasm'), address);
    assert.deepEqual(seen.answers.filter((a) => !a.fromWorker), [], `${address}: every file from the copy`);
    page.removeAllListeners('response');
    page.removeAllListeners('requestfailed');
  }
  await page.goto(new URL('index.html', page.url()).href);
  await formShown();
  await page.click('#Restart');
  assert.equal(await caption('Restart'), 'Abort');
  await page.waitForFunction(() => Number(document.querySelector('#TimeLabel .caption').textContent) > 0, {timeout: 10000});
  assert.equal(await caption('LockFID'), 'FID');
});

test('a language\'s font is kept from the first visit in that language and shows offline', async () => {
  server = await serve(site);
  await visit(`${server.url}?lang=ja`);
  // Fetched before the worker took the page in, then fetched again to keep.
  await page.waitForFunction(async () => {
    for (const name of await caches.keys()) {
      if (await (await caches.open(name)).match('fonts/NotoSansJP-Orvane.woff2')) return true;
    }
    return false;
  }, {polling: 100});
  const kept = Object.values(await caches())[0];
  assert.ok(!kept.includes('fonts/NotoSansSC-Orvane.woff2'), 'only the language in use');

  await server.close();
  server = undefined;
  await page.setOfflineMode(true);
  const seen = watchLoad();
  await page.reload();
  await formShown();
  assert.deepEqual(seen.failed, []);
  assert.deepEqual(seen.answers.filter((a) => a.file.startsWith('/fonts/Noto')),
                   [{file: '/fonts/NotoSansJP-Orvane.woff2', fromWorker: true}]);
  assert.equal(await page.evaluate(() => [...document.fonts].find((f) => f.family.includes('Orvane Noto JP')).status), 'loaded');
});

test('Chromium finds the page installable: its manifest, the icons at their sizes, a worker that serves it', async () => {
  server = await serve(site);
  await visit(server.url);
  const cdp = await page.createCDPSession();
  assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
  const {errors: manifestErrors} = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifestErrors, []);
  await cdp.detach();

  const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
  assert.equal(manifest.name, 'Orvane');
  assert.equal(manifest.short_name, 'Orvane');
  assert.equal(manifest.display, 'standalone');
  assert.equal(new URL(manifest.start_url, server.url).href, server.url);
  assert.equal(new URL(manifest.scope, server.url).href, server.url);
  // The installed window opens in the form's grey.
  const grey = await page.$eval('#Form', (f) => getComputedStyle(f).backgroundColor);
  const rgb = (hex) => `rgb(${[1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)).join(', ')})`;
  assert.equal(rgb(manifest.background_color), grey);
  assert.equal(rgb(manifest.theme_color), grey);

  // Each icon is the size it says; the maskable one fills its square to the
  // corners, which a launcher's mask may cut.
  const icons = await page.evaluate((icons) => Promise.all(icons.map(async (icon) => {
    const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return {sizes: icon.sizes, purpose: icon.purpose, got: `${bitmap.width}x${bitmap.height}`,
            cornerAlpha: context.getImageData(0, 0, 1, 1).data[3]};
  })), manifest.icons);
  for (const icon of icons) assert.equal(icon.got, icon.sizes, JSON.stringify(icon));
  assert.deepEqual(icons.map((i) => i.sizes).filter((s) => s !== '512x512' && s !== '192x192'), []);
  const maskable = icons.filter((i) => i.purpose === 'maskable');
  assert.equal(maskable.length, 1);
  assert.equal(maskable[0].cornerAlpha, 255);
  for (const size of ['192x192', '512x512']) assert.ok(icons.some((i) => i.sizes === size && i.purpose === 'any'), size);

  // The worker with its fetch handler takes the page that installed it in
  // hand.
  await page.waitForFunction(() => navigator.serviceWorker.controller, {polling: 100});
  const worker = await page.evaluate(() => navigator.serviceWorker.controller.scriptURL);
  assert.equal(worker, `${server.url}sw.js`);
});

test('a new build replaces the old copy whole: the old cache goes and the new files are served', async () => {
  const folder = copySite();
  const oldVersion = writeWorker(folder);
  assert.equal(writeWorker(folder), oldVersion, 'the same files make the same version');
  server = await serve(folder);
  await visit(server.url);
  assert.deepEqual(Object.keys(await caches()), [`orvane ${server.url} ${oldVersion}`]);

  // A new build: one file changed, the worker written again by the build's step.
  fs.appendFileSync(path.join(folder, 'orvane.css'), '\n#Stage { --build: new; }\n');
  const newVersion = writeWorker(folder);
  assert.notEqual(newVersion, oldVersion);
  const stylesheetBuild = () => page.$eval('#Stage', (s) => getComputedStyle(s).getPropertyValue('--build').trim());

  // The next load is still the old build, whole, while the new one installs
  // beside it.
  await page.reload();
  await formShown();
  assert.equal(await stylesheetBuild(), '');
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
  });
  await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration()).waiting?.state === 'installed',
                             {polling: 100});
  assert.deepEqual(Object.keys(await caches()).sort(),
                   [`orvane ${server.url} ${newVersion}`, `orvane ${server.url} ${oldVersion}`].sort());

  // The load after that is the new build, and the old copy is gone.
  const seen = watchLoad();
  await page.reload();
  await formShown();
  assert.equal(await stylesheetBuild(), 'new');
  assert.deepEqual(Object.keys(await caches()), [`orvane ${server.url} ${newVersion}`]);
  assert.deepEqual(seen.failed, []);
  assert.deepEqual(seen.answers.filter((a) => !a.fromWorker), [], 'every file from the new copy');
  assert.match(await page.evaluate(() => navigator.serviceWorker.controller.scriptURL), /sw\.js$/);
});

test('opened from a file, the page says it needs a web server and registers no worker', async () => {
  await newPage();
  const console = [];
  page.on('console', (m) => console.push(m.text()));
  await page.goto(`file://${path.resolve(site)}/index.html`);
  await page.waitForSelector('#ServedOnly');
  const note = await page.$eval('#ServedOnly', (p) => ({text: p.textContent, visible: p.offsetHeight > 0,
                                                        inForm: !!p.closest('#Form')}));
  assert.ok(note.visible);
  assert.equal(note.inForm, false);
  assert.match(note.text, /^Browsers run Orvane only when a web server sends it/);
  assert.match(note.text, /\.\/orvane\.sh web/);
  // The program did not try to start: the form holds no control.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  assert.equal(await page.$$eval('#Form > :not(#Windowless)', (c) => c.length), 0);
  assert.deepEqual(console.filter((line) => /worker|wasm|WebAssembly/i.test(line)), []);
});
