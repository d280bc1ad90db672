// SPDX-License-Identifier: GPL-3.0-or-later
// The web page end to end, in the system's Chromium: what the student sees
// and what each kind of event does, as on the desktop.
import {test, beforeEach, afterEach} from 'node:test';
import assert from 'node:assert/strict';
import {answerMessage, servedPage, windowAt100} from './site.mjs';

let page, errors;

const served = servedPage();

beforeEach(async () => {
  page = await served.chromium.browser.newPage();
  errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport({...windowAt100, deviceScaleFactor: 1});  // the form at 100 %
  await page.goto(served.server.url);
  await page.waitForFunction(() => /^[0-9.]+$/.test(document.querySelector('#Info .caption')?.textContent ?? ''));
  await nextFrame();
});

afterEach(async () => {
  await page.close();
  assert.deepEqual(errors, [], 'the page threw no error');
});

const sel = (id) => `[id="${id}"]`;
// What the element shows: a text box's text, a label's caption (beside it a
// label holds the words a screen reader says), a button's caption.
const text = (id) => page.$eval(sel(id), (e) => (e.tagName === 'INPUT' ? e.value : (e.querySelector('.caption') ?? e).textContent));
const shown = (id) => page.$eval(sel(id), (e) => !e.hidden && e.offsetParent !== null);
const nextFrame = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

// The rows of a canvas column that are not black, and the colour of a pixel.
const litRows = (id, column) => page.evaluate((id, column) => {
  const c = document.getElementById(id);
  const data = c.getContext('2d').getImageData(column, 0, 1, c.height).data;
  const rows = [];
  for (let y = 0; y < c.height; ++y) if (data[4 * y] || data[4 * y + 1] || data[4 * y + 2]) rows.push(y);
  return rows;
}, id, column);
const pixel = (id, x, y) => page.evaluate((id, x, y) => {
  return Array.from(document.getElementById(id).getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3));
}, id, x, y);

// The width of the red lock-level bar in CSS pixels, off the vector layer the
// lines and shapes are drawn on: its outline runs half a pixel inside.
const redBarWidth = () => page.evaluate(() => {
  const bar = document.querySelector('#Windowless rect[fill="rgb(255,0,0)"]');
  return Number(bar.getAttribute('width')) + 1;
});

// A press and release of one mouse button over the middle of an element.
async function release(id, button) {
  const box = await (await page.$(sel(id))).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down({button});
  await page.mouse.up({button});
}

async function typeLine(line) {
  await page.click('#KeyboardInput');
  await page.keyboard.type(line);
  await page.keyboard.press('Enter');
}

const message = () => answerMessage(page);

test('start-up shows the design captions, the twelve parameter lines and the drawn start state', async () => {
  assert.equal(await text('Info'), '53.22');
  const captions = {
    Restart: 'GA', Simulator: 'Non-Rotating', Walkup: 'DAZ EDUDA3', LockFID: 'Lock', ShimXLabel: 'Intensity versus Hz or PPM',
    'KeyIn(0)': 'Z0', 'KeyIn(7)': 'LockPhase', 'ShimLabel(0)': '51', 'ShimLabel(7)': '140', TimeLabel: '0',
    MxLabel: 'Label19', Angle1Label: 'Label7', PW90Value: '1', T1Value: '10', T2Value: '5', KeyboardInput: '',
  };
  for (const [id, caption] of Object.entries(captions)) assert.equal(await text(id), caption, id);
  assert.equal(await shown('ShimYLabel'), false);
  const lines = await page.$$eval('#ParametersListBox li', (items) => items.map((i) => i.textContent));
  assert.deepEqual(lines, ['sfrq   399.908', 'tn     H1', 'at     30', 'tpwr   57', 'pw     1.00', 'd1     0',
                           'nt     1', 'ct     1', 'dfrq   399.908', 'dn     H1', 'dm     nnn', 'p1     0']);
  const place = await page.$eval('#Walkup', (e) => [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight]);
  assert.deepEqual(place, [272, 520, 105, 25]);  // 4080, 7800, 1575, 375 twips
  // The flat field is one white vertical line at B = 0.5 in the -5..5 view.
  const fieldRows = await litRows('PlotBField', 191);
  assert.ok(fieldRows.length > 300, `field line has ${fieldRows.length} pixels`);
  assert.deepEqual(await pixel('PlotBField', 191, 100), [255, 255, 255]);
  assert.deepEqual(await litRows('PlotBField', 100), []);
  // The peak: a baseline at y = -3 with one spike at the lock bin.
  assert.deepEqual(await litRows('PlotPeakShape', 20), [279]);
  assert.ok((await litRows('PlotPeakShape', 173)).length > 30);
  // The lock trace starts flat at 0 for t up to 5.
  const flat = await litRows('PlotFID', 20);
  assert.equal(flat.length, 1);
  assert.ok(Math.abs(flat[0] - 171 / 2) <= 1, `flat trace at row ${flat[0]}`);
  // 53.22 is 7.92 of 15: 2795.76 twips of bar.
  assert.ok(Math.abs(await redBarWidth() - 2795.76 / 15) < 1e-3);
});

test('a left and a right release on a setting button step it, and the labels, lock level and bars follow', async () => {
  const before = await redBarWidth();
  await release('KeyIn(0)', 'left');
  assert.equal(await text('ShimLabel(0)'), '49');
  assert.equal(await text('Info'), '26.61');
  await nextFrame();
  assert.ok(await redBarWidth() < before / 2 + 2, 'the red bar halves');
  await release('KeyIn(0)', 'right');
  await release('KeyIn(0)', 'right');
  assert.equal(await text('ShimLabel(0)'), '51');
  assert.equal(await text('Info'), '53.22');
  await release('KeyIn(7)', 'middle');  // a refresh: nothing changes
  assert.equal(await text('ShimLabel(7)'), '140');
  // No browser menu took the right button.
  assert.equal(await page.evaluate(() => document.activeElement.tagName), 'BUTTON');
});

test('GA acquires: Abort, the FID title, points on the graph and the time counting', async () => {
  await page.click('#Restart');
  assert.equal(await text('Restart'), 'Abort');
  await page.waitForFunction(() => Number(document.querySelector('#TimeLabel .caption').textContent) >= 1.0,
                             {timeout: 10000});
  assert.equal(await text('LockFID'), 'FID');
  assert.match(await text('TimeLabel'), /^\d+\.\d$/);
  assert.match(await text('MxLabel'), /^-?\d\.\d\d$/);
  assert.match(await text('Angle1Label'), /^-?\d+$/);
  await nextFrame();
  // Points along the first second of a 30 s scan: columns 0 to about 11.
  let points = 0;
  for (let column = 0; column < 10; ++column) points += (await litRows('PlotFID', column)).length;
  assert.ok(points >= 5, `${points} FID points`);
  await page.click('#Restart');
  assert.equal(await text('Restart'), 'GA');
  const stopped = await text('TimeLabel');
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(await text('TimeLabel'), stopped, 'the time stands still after Abort');
});

test('Help shows its eleven lines under its title, and OK closes it', async () => {
  await page.click('#Help');
  const box = await message();
  assert.equal(box.title, 'Orvane Help');
  assert.equal(box.lines.length, 11);
  assert.equal(box.lines[0], 'Simulates Nuclear Magnetic Resonance Lock and Data Acquisition');
  assert.equal(box.lines[3], '');
  assert.equal(box.lines[6], '');
});

test('Scramble Easy then Answer reports the challenge, shows the answers and restores gain and power', async () => {
  await page.click('#ScrambleEasy');
  assert.equal(await text('Walkup'), 'Answer');
  await page.click('#Walkup');
  const box = await message();
  assert.equal(box.title, 'Orvane');
  assert.equal(box.lines.length, 1);
  assert.match(box.lines[0], /^(You got it in .* minutes!!!|The answers will be shown when you click OK\. .*)$/);
  assert.equal(await text('Walkup'), 'DAZ EDUDA3');
  assert.equal(await text('ShimLabel(5)'), '20');
  assert.equal(await text('ShimLabel(6)'), '20');
  assert.match(await text('Info'), /^[0-9.]+$/);
});

test('an unusable sample value is refused in plain words, and the typed text stays', async () => {
  await page.click('#T1Value', {clickCount: 3});
  await page.keyboard.type('abc');
  await page.click('#Restart');
  const box = await message();
  assert.equal(box.title, 'Orvane');
  assert.ok(box.lines.some((l) => l.startsWith('T1 (s) under Sample Properties must be a positive number')), box.lines.join('|'));
  assert.equal(box.lines.at(-1), 'The acquisition has stopped.');
  assert.equal(await text('T1Value'), 'abc');
  assert.equal(await text('Restart'), 'GA');
});

// What a screen reader hears of the FID graph.
const fidWords = () => page.$eval('#PlotFID', (c) => c.getAttribute('aria-description'));

test('a GA refused after an aborted scan leaves the time, Mx and the FID graph\'s words as they were', async () => {
  await page.click('#Restart');
  await page.waitForFunction(() => Number(document.querySelector('#TimeLabel .caption').textContent) >= 0.3,
                             {timeout: 10000});
  await page.click('#Restart');  // Abort, early in a 30 s scan
  const shown = async () => ({time: await text('TimeLabel'), mx: await text('MxLabel'), words: await fidWords()});
  const before = await shown();
  assert.match(before.words, /^FID: \d+\.\d s of 30 s acquired/);
  await page.click('#T1Value', {clickCount: 3});
  await page.keyboard.type('abc');
  await page.click('#Restart');
  const box = await message();
  assert.ok(box.lines.some((l) => l.startsWith('T1 (s) under Sample Properties')), box.lines.join('|'));
  await nextFrame();
  assert.deepEqual(await shown(), before, 'no time of day on the form');
});

test('at typed past any number after a scan: the FID graph\'s words say it cannot be used, never Infinity', async () => {
  await typeLine('at=0.5');
  await typeLine('ga');
  await page.waitForFunction(() => Number(document.querySelector('#TimeLabel .caption').textContent) >= 0.1,
                             {timeout: 10000});
  await page.click('#Restart');  // Abort
  const unusable = /^FID: \d+\.\d s acquired, Mx -?\d\.\d\d[^.]*\. The acquisition time at is not a usable number of seconds\.$/;
  await typeLine('at=1e999');
  assert.match(await fidWords(), unusable);
  await typeLine('ga');
  const box = await message();
  assert.ok(box.lines[0].startsWith('The acquisition time at must be'), box.lines[0]);
  await nextFrame();
  assert.match(await fidWords(), unusable);
});

// On Linux a middle release pastes the primary selection into the text box
// with the focus, wherever it is let go.
test('a middle click on a button or a graph types nothing into the text box with the focus', async () => {
  await page.click('#KeyboardInput');
  await page.keyboard.type('peak');
  await page.click('#KeyboardInput', {clickCount: 2});  // selects the word: the primary selection
  for (const id of ['Help', 'KeyIn(1)', 'Restart', 'PlotFID']) {
    await page.focus('#PW90Value');
    await release(id, 'middle');
    assert.equal(await text('PW90Value'), '1', id);
  }
  assert.equal(await page.$('#MessageBox[open]'), null, 'a middle click is no click on Help');
  assert.equal(await text('Restart'), 'GA', 'nor on GA');
  // Over the text box itself the paste is the student's own.
  await release('PW90Value', 'middle');
  assert.match(await text('PW90Value'), /peak/);
});

test('a typed assignment edits the parameter list and ga starts an acquisition', async () => {
  await typeLine('at=5');
  assert.equal(await text('KeyboardInput'), '');
  assert.equal(await page.$eval('#ParametersListBox li:nth-child(3)', (e) => e.textContent), 'at     5');
  await typeLine('ga');
  assert.equal(await text('Restart'), 'Abort');
});

test('Scramble Sample hides the sample values, and a second click reveals them', async () => {
  await page.click('#SampleScramble');
  for (const id of ['PW90Value', 'T1Value', 'T2Value']) assert.equal(await shown(id), false, id);
  await page.click('#SampleScramble');
  for (const id of ['PW90Value', 'T1Value', 'T2Value']) assert.equal(await shown(id), true, id);
  assert.match(await text('PW90Value'), /^ ?\d*\.?\d+$/);
  assert.notEqual(await text('T1Value'), '10');
});

test('picture boxes are sharp at twice the pixel density', async () => {
  await page.setViewport({...windowAt100, deviceScaleFactor: 2});
  await page.evaluate(() => document.getElementById('Restart').click());  // any redraw would do; GA repaints too
  await page.click('#Restart');
  await release('KeyIn(1)', 'middle');
  await nextFrame();
  const size = await page.$eval('#PlotPeakShape', (c) => [c.width, c.height]);
  assert.deepEqual(size, [698, 698]);
  // The baseline is two whole device pixels, no grey fringe.
  const rows = await litRows('PlotPeakShape', 40);
  assert.equal(rows.length, 2);
  assert.equal(rows[1], rows[0] + 1);
  for (const row of rows) assert.deepEqual(await pixel('PlotPeakShape', 40, row), [255, 255, 255]);
});
