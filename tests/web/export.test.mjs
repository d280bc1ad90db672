// SPDX-License-Identifier: GPL-3.0-or-later
// The graphs' context menus on the web page, end to end in Chromium: the
// menu itself, and what leaves the page (downloads and the clipboard), read
// back by independent readers: jcampconverter for JCAMP-DX, csv-parse for
// CSV, and the browser's own image decoder and XML parser.
import {test, beforeEach, afterEach} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {convert} from 'jcampconverter';
import {parse} from 'csv-parse/sync';
import {answerMessage, servedPage, windowAt100} from './site.mjs';

const menuItems = ['Copy Image', 'Save Image As\u2026', 'Save Data As\u2026'];
let context, page, errors, downloads;

const served = servedPage();

// Each test in a context of its own, whose downloads land in a fresh folder.
beforeEach(async () => {
  downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'orvane-downloads-'));
  context = await served.chromium.browser.createBrowserContext({downloadBehavior: {policy: 'allow', downloadPath: downloads}});
  page = await context.newPage();
  errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport({...windowAt100, deviceScaleFactor: 1});  // the form at 100 %
  await page.goto(served.server.url);
  await page.waitForFunction(() => /^[0-9.]+$/.test(document.querySelector('#Info .caption')?.textContent ?? ''));
});

afterEach(async () => {
  await context.close();
  fs.rmSync(downloads, {recursive: true, force: true});
  assert.deepEqual(errors, [], 'the page threw no error');
});

const sel = (id) => `[id="${id}"]`;
const text = (id) => page.$eval(sel(id), (e) => (e.tagName === 'INPUT' ? e.value : (e.querySelector('.caption') ?? e).textContent));
const nextFrame = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

async function release(id, button) {
  const box = await (await page.$(sel(id))).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, {button});
}
const rightClick = (id) => release(id, 'right');

async function openMenu(id) {
  await rightClick(id);
  await page.waitForSelector('#GraphMenu');
  return page.$$eval('#GraphMenu [role="menuitem"]', (items) => items.map((i) => i.textContent));
}

// Chooses an item of a graph's menu; a save answers the page's dialog with
// `name` (the suggested name when none), and gives the suggestion.
async function choose(id, item, name) {
  await openMenu(id);
  await page.evaluate((item) => {
    Array.from(document.querySelectorAll('#GraphMenu [role="menuitem"]')).find((i) => i.textContent === item).click();
  }, item);
  if (item === menuItems[0]) return null;
  await page.waitForSelector('#SaveDialog[open]');
  const suggested = await page.$eval('#SaveName', (e) => e.value);
  if (name !== undefined) await page.$eval('#SaveName', (e, name) => { e.value = name; }, name);
  await page.click('#SaveOK');
  await page.waitForSelector('#SaveDialog:not([open])');
  return suggested;
}

// The downloaded file, once Chromium has finished writing it.
async function downloaded(name) {
  const file = path.join(downloads, name);
  for (let wait = 0; wait < 100 && !fs.existsSync(file); ++wait) await new Promise((r) => setTimeout(r, 50));
  assert.ok(fs.existsSync(file), `${name} was downloaded`);
  return fs.readFileSync(file);
}

const message = () => answerMessage(page);

async function typeLine(line) {
  await page.click('#KeyboardInput');
  await page.keyboard.type(line);
  await page.keyboard.press('Enter');
}

const csv = (bytes) => parse(bytes.toString('utf8'), {columns: true, record_delimiter: '\r\n'});

test('the three graphs have the same menu, from the right button or the keyboard, and nothing else has one', async () => {
  for (const id of ['PlotBField', 'PlotPeakShape', 'PlotFID']) {
    assert.deepEqual(await openMenu(id), menuItems, id);
    assert.equal(await page.$eval('#GraphMenu', (m) => m.getAttribute('role')), 'menu');
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('role')), 'menuitem');
    await page.keyboard.press('Escape');
    assert.equal(await page.$('#GraphMenu'), null, 'Escape closes it');
  }
  await page.focus('#PlotFID');
  await page.keyboard.down('Shift');
  await page.keyboard.press('F10');
  await page.keyboard.up('Shift');
  await page.waitForSelector('#GraphMenu');
  await page.keyboard.press('Escape');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'PlotFID', 'the focus goes back to the graph');
  for (const id of ['ShimXLabel', 'Info', 'ParametersListBox', 'LockFID']) {
    await rightClick(id);
    assert.equal(await page.$('#GraphMenu'), null, id);
  }
});

test('the acquisition runs on while a graph\'s menu is open', async () => {
  await page.click('#Restart');
  await page.waitForFunction(() => Number(document.querySelector('#TimeLabel .caption').textContent) >= 0.3, {timeout: 10000});
  await openMenu('PlotFID');
  const opened = Number(await text('TimeLabel'));
  await page.waitForFunction((t) => Number(document.querySelector('#TimeLabel .caption').textContent) >= t + 0.5, {timeout: 10000},
                             opened);
  assert.ok(await page.$('#GraphMenu'), 'the menu is still open');
  await page.keyboard.press('Escape');
  assert.equal(await text('Restart'), 'Abort');
});

test('an acquisition\'s FID saved as JCAMP-DX and CSV reads back the same numbers with independent readers', async () => {
  // A scan far longer than the wait before the Abort: however slow the
  // click, the scan it stops is the one that was watched.
  await typeLine('at=10');
  await page.click('#Restart');
  await page.waitForFunction(() => Number(document.querySelector('#TimeLabel .caption').textContent) >= 1.5, {timeout: 10000});
  await page.click('#Restart');  // Abort: the scan's points stay on the graph
  assert.equal(await choose('PlotFID', 'Save Data As\u2026'), 'fid.jdx');
  assert.equal(await choose('PlotFID', 'Save Data As\u2026', 'fid.csv'), 'fid.jdx');

  const jcamp = convert((await downloaded('fid.jdx')).toString('utf8'), {keepRecordsRegExp: /.*/}).flatten[0];
  assert.equal(jcamp.dataType, 'NMR FID');
  assert.equal(jcamp.info.JCAMPDX, 5.01);
  assert.equal(jcamp.info['.OBSERVEFREQUENCY'], 399.908);
  assert.equal(jcamp.xType, '1H');
  assert.equal(jcamp.spectra.length, 2);
  const [real, imaginary] = jcamp.spectra;
  assert.equal(real.xUnits, 'TIME [SECONDS]');
  assert.equal(real.yUnits, 'FID/REAL [ARBITRARY UNITS]');
  assert.equal(imaginary.yUnits, 'FID/IMAG [ARBITRARY UNITS]');
  assert.deepEqual(imaginary.data.x, real.data.x);

  const rows = csv(await downloaded('fid.csv'));
  assert.deepEqual(Object.keys(rows[0]), ['time (s)', 'Mx', 'My']);
  assert.ok(rows.length > 50, `${rows.length} points`);
  assert.equal(rows.length, real.data.x.length);
  rows.forEach((row, k) => {
    assert.equal(Number(row['time (s)']), real.data.x[k], `time of point ${k}`);
    assert.equal(Number(row.Mx), real.data.y[k], `Mx of point ${k}`);
    assert.equal(Number(row.My), imaginary.data.y[k], `My of point ${k}`);
    assert.ok(Math.hypot(real.data.y[k], imaginary.data.y[k]) <= 1 + 1e-12);
    // Two ticks may read the same single-precision clock: equal times, never
    // going back.
    if (k > 0) assert.ok(real.data.x[k] >= real.data.x[k - 1], 'times never go back');
  });
  // Right after the 90 degree pulse the magnetization lies along +X; the
  // scan was stopped after a second and a half, before its end.
  assert.deepEqual([real.data.x[0], real.data.y[0], imaginary.data.y[0]], [0, 1, 0]);
  assert.ok(real.data.x.at(-1) > 1.4 && real.data.x.at(-1) < 10, `last point at ${real.data.x.at(-1)} s`);
});

// Chromium fires a dialog's close event only at its next frame. The
// student's next event may come sooner, in the next task: it is not lost.
test('the event right after the save dialog or a message box closes reaches the program, before the next frame', async () => {
  await openMenu('PlotFID');
  await page.evaluate(() => {
    Array.from(document.querySelectorAll('#GraphMenu [role="menuitem"]')).find((i) => i.textContent === 'Save Data As\u2026').click();
  });
  await page.waitForSelector('#SaveDialog[open]');
  const menuOpened = await page.evaluate(() => new Promise((resolve) => {
    setTimeout(() => {  // the right press, in the task after the one that closes the dialog
      const graph = document.getElementById('PlotFID'), box = graph.getBoundingClientRect();
      graph.dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, cancelable: true, button: 2,
                                                         clientX: box.left + 20, clientY: box.top + 20}));
      resolve(document.getElementById('GraphMenu') !== null);
    }, 0);
    document.getElementById('SaveCancel').click();
  }));
  assert.ok(menuOpened, 'a right press right after Cancel opens the graph\'s menu');
  await page.keyboard.press('Escape');

  await page.click('#Help');
  await page.waitForSelector('#MessageBox[open]');
  const caption = await page.evaluate(() => new Promise((resolve) => {
    setTimeout(() => {  // the click on GA, in the task after the one that closes the box
      document.getElementById('Restart').click();
      resolve(document.getElementById('Restart').textContent);
    }, 0);
    document.getElementById('MessageOK').click();
  }));
  assert.equal(caption, 'Abort', 'a click on GA right after OK starts the acquisition');
});

test('the lock trace, the field and the peak as CSV, as the graphs draw them', async () => {
  assert.equal(await choose('PlotFID', 'Save Data As\u2026'), 'lock.csv');
  const lock = csv(await downloaded('lock.csv'));
  assert.equal(lock.length, 28);
  assert.deepEqual(lock[0], {'time (s)': '0', 'lock signal': '0'});
  assert.equal(Number(lock[2]['lock signal']), 496.0000000000003);
  assert.equal(Number(lock.at(-1)['time (s)']), 30);

  assert.equal(await choose('PlotBField', 'Save Data As\u2026'), 'field.csv');
  const field = csv(await downloaded('field.csv'));
  assert.equal(field.length, 100);
  assert.ok(field.every((row) => Number(row.field) === 0.5), 'the flat start field');
  assert.deepEqual([field[0].z, field[49].z, field[99].z], ['-0.98', '0', '1']);

  assert.equal(await choose('PlotPeakShape', 'Save Data As\u2026'), 'peak.csv');
  const peak = csv(await downloaded('peak.csv'));
  assert.equal(peak.length, 101);
  assert.equal(Number(peak[50].intensity), 1.9800000000000013);
});

test('a PNG at the screen\'s pixel density holds the graph\'s own pixels, and the SVG is a drawing the browser reads', async () => {
  await page.setViewport({...windowAt100, deviceScaleFactor: 2});
  await release('KeyIn(1)', 'middle');  // a refresh: the graphs are drawn again at the new density
  await nextFrame();
  await choose('PlotFID', 'Save Image As\u2026');
  const png = (await downloaded('lock.png')).toString('base64');
  const compared = await page.evaluate(async (png) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + png)).blob());
    const scratch = document.createElement('canvas');
    scratch.width = image.width;
    scratch.height = image.height;
    const ctx = scratch.getContext('2d');
    ctx.drawImage(image, 0, 0);
    const graph = document.getElementById('PlotFID');
    const shown = graph.getContext('2d').getImageData(0, 0, graph.width, graph.height).data;
    const saved = ctx.getImageData(0, 0, graph.width, graph.height).data;
    let differing = 0, lit = 0;
    for (let k = 0; k < shown.length; k += 4) {
      if (shown[k] !== saved[k] || shown[k + 1] !== saved[k + 1] || shown[k + 2] !== saved[k + 2]) ++differing;
      if (shown[k]) ++lit;
    }
    const strip = ctx.getImageData(0, graph.height, image.width, image.height - graph.height).data;
    let ink = 0;
    for (let k = 0; k < strip.length; k += 4) if (strip[k] < 128) ++ink;
    return {width: image.width, height: image.height, graph: [graph.width, graph.height], differing, lit, ink};
  }, png);
  assert.deepEqual(compared.graph, [698, 346]);
  assert.equal(compared.width, 698);
  assert.equal(compared.height, 346 + 2 * (2 * 16 + 6));
  assert.ok(compared.lit > 100, 'the lock trace is there');
  assert.equal(compared.differing, 0);
  assert.ok(compared.ink > 100, 'the caption and the axes are written under the graph');

  await choose('PlotFID', 'Save Image As\u2026', 'lock.svg');
  const svg = (await downloaded('lock.svg')).toString('utf8');
  const drawing = await page.evaluate((svg) => {
    const doc = new DOMParser().parseFromString(svg, 'image/svg+xml');
    const root = doc.documentElement;
    return {
      error: doc.querySelector('parsererror') !== null, name: root.localName,
      size: [root.getAttribute('width'), root.getAttribute('height')],
      paths: doc.querySelectorAll('path').length, text: Array.from(doc.querySelectorAll('text'), (t) => t.textContent),
    };
  }, svg);
  assert.deepEqual(drawing, {error: false, name: 'svg', size: ['349', '211'], paths: 1,
                             text: ['Lock', 'across: Time (s)   up: lock signal']});
});

test('a name without an extension is refused in the program\'s message box, and nothing is downloaded', async () => {
  await choose('PlotFID', 'Save Data As\u2026', 'lock');
  const box = await message();
  assert.equal(box.title, 'Orvane');
  assert.equal(box.lines[0], '"lock" has no extension.');
  assert.deepEqual(fs.readdirSync(downloads), []);
  await choose('PlotFID', 'Save Data As\u2026', 'lock.jdx');
  assert.equal((await message()).lines[0], 'No FID has been acquired yet: the graph shows the lock signal.');
  assert.deepEqual(fs.readdirSync(downloads), []);
});

test('Copy Image puts the PNG on the clipboard, or says why it cannot', async () => {
  await context.overridePermissions(served.server.url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  await choose('PlotPeakShape', 'Copy Image');
  await page.waitForFunction(() => !Orvane.busy);  // the copy has settled
  const copied = await page.evaluate(async () => {
    const [item] = await navigator.clipboard.read();
    const image = await createImageBitmap(await item.getType('image/png'));
    return {types: item.types, size: [image.width, image.height]};
  });
  assert.deepEqual(copied, {types: ['image/png'], size: [349, 349 + 2 * 16 + 6]});

  await page.evaluate(() => { delete window.ClipboardItem; });
  await choose('PlotPeakShape', 'Copy Image');
  const box = await message();
  assert.equal(box.title, 'Orvane');
  assert.equal(box.lines[0], 'This browser does not let a web page put pictures on the clipboard.');
});
