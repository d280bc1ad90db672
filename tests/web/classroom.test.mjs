// SPDX-License-Identifier: GPL-3.0-or-later
// The page in a classroom: the form zoomed for a projector, driven from the
// keyboard, heard through a screen reader and touched on a tablet; and one
// challenge for the whole class, from the teacher's page to the ranked
// result codes.
import {test, afterEach} from 'node:test';
import assert from 'node:assert/strict';
import jsQR from 'jsqr';
import {answerMessage, footerHeight, servedPage, windowAt100} from './site.mjs';

const designWidth = 1118, designHeight = 622;  // the form in CSS pixels at 100 %
let page, errors;

const served = servedPage();

afterEach(async () => {
  if (!page) return;
  await page.close();
  page = undefined;
  assert.deepEqual(errors, [], 'the page threw no error');
});

// A fresh page in a window of the given size, once the form shows its first values.
async function open(viewport = {}) {
  page = await served.chromium.browser.newPage();
  errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport({...windowAt100, deviceScaleFactor: 1, ...viewport});
  await page.goto(served.server.url);
  await page.waitForFunction(() => /^[0-9.]+$/.test(document.querySelector('#Info .caption')?.textContent ?? ''));
  await nextFrame();
}

const sel = (id) => `[id="${id}"]`;
// What the element shows: a text box's text, a label's caption, a button's caption.
const text = (id) => page.$eval(sel(id), (e) => (e.tagName === 'INPUT' ? e.value : (e.querySelector('.caption') ?? e).textContent));
const shown = (id) => page.$eval(sel(id), (e) => !e.hidden && e.offsetParent !== null);
const focused = () => page.evaluate(() => document.activeElement?.id ?? '');
const nextFrame = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const seconds = async () => Number(await text('TimeLabel'));

// The scale the form is laid out at, from its size on the screen.
const zoom = () => page.$eval('#Form', (f) => f.getBoundingClientRect().width / 1118);

async function ctrl(key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}

// Starts an acquisition with GA and waits until its time has begun to count.
async function acquire() {
  await page.click('#Restart');
  assert.equal(await text('Restart'), 'Abort');
  await page.waitForFunction(() => Number(document.querySelector('#TimeLabel .caption').textContent) > 0, {timeout: 5000});
}

// The time stands still: the acquisition has stopped.
async function standsStill() {
  const now = await text('TimeLabel');
  await pause(300);
  return (await text('TimeLabel')) === now;
}

// Every node of the accessibility tree, as a screen reader is given it.
async function spoken() {
  const nodes = [];
  (function walk(n) {
    nodes.push(n);
    for (const child of n.children ?? []) walk(child);
  })(await page.accessibility.snapshot({interestingOnly: false}));
  return nodes;
}
const node = (nodes, role, name) => nodes.find((n) => n.role === role && (name instanceof RegExp ? name.test(n.name) : n.name === name));

// Counts what the live region says, as the page leaves it in the DOM: one
// entry each time its words are set, with the words.
const listen = () => page.evaluate(() => {
  window.heard = [];
  new MutationObserver((records) => {
    const live = document.getElementById('Announcement');
    if (!live) return;
    const said = records.some((r) => r.target === live || live.contains(r.target) || Array.from(r.addedNodes).includes(live));
    if (said) window.heard.push(live.textContent);
  }).observe(document.body, {childList: true, subtree: true, characterData: true});
});
const heard = () => page.evaluate(() => window.heard);

// A press and release of one mouse button over the middle of an element,
// scrolled into the window first when the zoomed form is larger than it.
async function release(id, button) {
  await page.$eval(sel(id), (e) => e.scrollIntoView({block: 'center', inline: 'center'}));
  const box = await (await page.$(sel(id))).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down({button});
  await page.mouse.up({button});
}

// ---------------------------------------------------------------------------
// Zoom

test('the form fits the window, Ctrl+Plus, Ctrl+Minus and Ctrl+0 step its zoom wherever the focus is, and a resize fits it again', async () => {
  await open({width: 1300, height: 700});
  const fit = Math.min(1300 / designWidth, (700 - footerHeight) / designHeight);
  assert.ok(Math.abs(await zoom() - fit) < 1e-3, `fitted at ${await zoom()}, not ${fit}`);
  const overflow = await page.evaluate(() => [document.documentElement.scrollWidth - innerWidth, document.documentElement.scrollHeight - innerHeight]);
  assert.deepEqual(overflow, [0, 0], 'the fitted form needs no scrolling');

  // The zoom keys go to the window, not to the setting button with the focus.
  await page.focus(sel('KeyIn(1)'));
  const steps = [
    ['+', 1.25], ['+', 1.5], ['+', 1.75], ['+', 2], ['=', 2.5], ['+', 3], ['+', 3],
    ['-', 2.5], ['-', 2], ['-', 1.75], ['-', 1.5], ['-', 1.25], ['-', 1], ['-', 1], ['+', 1.25], ['+', 1.5], ['0', 1],
  ];
  for (const [key, want] of steps) {
    await ctrl(key);
    assert.equal(await zoom(), want, `Ctrl+${key} to ${want}`);
  }
  assert.equal(await text('ShimLabel(1)'), '0', 'no zoom key stepped Z1');
  // Nor to the command line's text.
  await page.focus('#KeyboardInput');
  await ctrl('+');
  assert.equal(await zoom(), 1.25);
  assert.equal(await text('KeyboardInput'), '');

  const resizes = [
    {name: 'a window at 150 %', width: 1677, height: 933 + footerHeight, want: 1.5},
    {name: 'a window smaller than the form', width: 800, height: 600, want: 800 / designWidth},
  ];
  for (const {name, width, height, want} of resizes) {
    await page.setViewport({width, height, deviceScaleFactor: 1});
    await page.waitForFunction((want) => Math.abs(document.getElementById('Form').getBoundingClientRect().width / 1118 - want) < 1e-3,
                               {timeout: 3000}, want).catch(() => {});
    assert.ok(Math.abs(await zoom() - want) < 1e-3, `${name}: zoom ${await zoom()}, not ${want}`);
  }
  await ctrl('+');
  assert.equal(await zoom(), 1, 'from a fit below 100 %, Ctrl+Plus goes to 100 %');
});

test('the fitted form sits in the middle of a window of another shape, as on the desktop; a larger form scrolls from its corner', async () => {
  await open();
  const place = () => page.evaluate(() => {
    const r = document.getElementById('Form').getBoundingClientRect();
    return {left: r.left + scrollX, top: r.top + scrollY, width: r.width, height: r.height,
            overflow: [document.documentElement.scrollWidth - innerWidth, document.documentElement.scrollHeight - innerHeight]};
  });
  const windows = [
    {name: 'a tall window', width: 1118, height: 1000},
    {name: 'a wide window', width: 1600, height: 622},
    {name: 'a tall window at 150 %', width: 1677, height: 1400},
  ];
  for (const {name, width, height} of windows) {
    await page.setViewport({width, height, deviceScaleFactor: 1});
    const fit = Math.min(width / designWidth, (height - footerHeight) / designHeight);
    await page.waitForFunction((fit) => Math.abs(document.getElementById('Form').getBoundingClientRect().width / 1118 - fit) < 1e-3,
                               {timeout: 3000}, fit).catch(() => {});
    const at = await place();
    assert.ok(Math.abs(at.left - (width - at.width) / 2) <= 1, `${name}: left ${at.left}`);
    // Centred down the window less the licence line under the form.
    assert.ok(Math.abs(at.top - (height - footerHeight - at.height) / 2) <= 1, `${name}: top ${at.top}`);
    assert.deepEqual(at.overflow, [0, 0], `${name}: no scrolling`);
  }
  await ctrl('+');
  await ctrl('+');  // 200 %: wider than the window, still lower
  const at = await place();
  assert.equal(at.width, designWidth * 2);
  assert.equal(at.left, 0, 'from the left edge, scrolling across');
  assert.ok(at.overflow[0] > 0, `overflowing by ${at.overflow}`);
  assert.ok(Math.abs(at.top - (1400 - footerHeight - at.height) / 2) <= 1, `still centred down: top ${at.top}`);
});

// Design places in twips; a picture box is the canvas's sunken frame.
const designPlaces = {
  'KeyIn(3)': [240, 6360 + 360 * 3, 975, 375],
  Info: [3960, 6360, 1575, 495],
  PlotPeakShape: [5760, 0, 5295, 5295],
};
const scales = [
  {name: '150 % fitted to the window', viewport: {width: 1677, height: 933 + footerHeight}, zoom: 1.5},
  {name: '200 % fitted to the window', viewport: {width: 2236, height: 1244 + footerHeight}, zoom: 2},
  {name: '150 % chosen with Ctrl+Plus on a screen of twice the density',
   viewport: {...windowAt100, deviceScaleFactor: 2}, plus: 2, zoom: 1.5},
];

for (const row of scales) {
  test(`at ${row.name} the controls sit at their design places times the zoom, sharply painted, and take the mouse there`, async () => {
    await open(row.viewport);
    for (let i = 0; i < (row.plus ?? 0); ++i) await ctrl('+');
    await nextFrame();
    assert.equal(await zoom(), row.zoom);
    const density = row.viewport.deviceScaleFactor ?? 1;

    for (const [id, twips] of Object.entries(designPlaces)) {
      const box = await page.evaluate((id) => {
        const e = document.getElementById(id);
        const r = (e.tagName === 'CANVAS' ? e.parentElement : e).getBoundingClientRect();
        const form = document.getElementById('Form').getBoundingClientRect();
        return [r.left - form.left, r.top - form.top, r.width, r.height];
      }, id);
      const want = twips.map((t) => (t / 15) * row.zoom);
      assert.ok(box.every((v, k) => Math.abs(v - want[k]) <= 0.5), `${id} at ${box}, not ${want}`);
    }

    // The canvas is painted afresh at its new size, one backing pixel per device pixel.
    const backing = Math.round(349 * row.zoom * density);
    assert.deepEqual(await page.$eval('#PlotPeakShape', (c) => [c.width, c.height]), [backing, backing]);
    // The peak's baseline (y = -3) is whole device pixels of white, no grey fringe.
    const scale = row.zoom * density;
    const column = Math.round(20 * scale);
    const lit = await page.evaluate((column) => {
      const c = document.getElementById('PlotPeakShape');
      const data = c.getContext('2d').getImageData(column, 0, 1, c.height).data;
      const rows = [];
      for (let y = 0; y < c.height; ++y) {
        if (data[4 * y] || data[4 * y + 1] || data[4 * y + 2]) rows.push([y, data[4 * y], data[4 * y + 1], data[4 * y + 2]]);
      }
      return rows;
    }, column);
    assert.ok(lit.length >= Math.floor(scale) && lit.length <= Math.ceil(scale), `${lit.length} rows of baseline at ${scale}`);
    lit.forEach(([y, ...colour], k) => {
      assert.deepEqual(colour, [255, 255, 255], `row ${y} is pure white`);
      assert.equal(y, lit[0][0] + k, 'the rows are side by side');
    });
    assert.ok(Math.abs(lit[0][0] / scale - 279) <= 1, `baseline at device row ${lit[0][0]}`);

    // A real right release over the middle of the zoomed button steps it up.
    await release('KeyIn(3)', 'right');
    assert.equal(await text('ShimLabel(3)'), '1');
  });
}

// ---------------------------------------------------------------------------
// Keyboard

// Keys on KeyIn(1) (Z1 at 0) during an acquisition; every key it uses is a
// release, which stops the acquisition and draws the shim and lock again.
const settingKeys = [
  {name: 'ArrowLeft steps down', key: 'ArrowLeft', want: '-1'},
  {name: 'Minus steps down', key: '-', want: '-1'},
  {name: 'ArrowRight steps up', key: 'ArrowRight', want: '1'},
  {name: 'Plus steps up', key: '+', want: '1'},
  {name: 'Space draws again only', key: ' ', want: '0'},
  {name: 'Enter draws again only', key: 'Enter', want: '0'},
  {name: 'ArrowRight held through four repeats steps five times', key: 'ArrowRight', repeats: 4, want: '5'},
  {name: 'a letter is not a key of the button', key: 'a', want: '0', used: false},
];

for (const row of settingKeys) {
  test(`on a focused setting button, ${row.name}`, async () => {
    await open();
    await acquire();
    await page.focus(sel('KeyIn(1)'));
    for (let k = 0; k <= (row.repeats ?? 0); ++k) await page.keyboard.down(row.key);  // later ones repeat
    await page.keyboard.up(row.key);
    assert.equal(await text('ShimLabel(1)'), row.want);
    assert.equal(await page.$eval(sel('KeyIn(1)'), (e) => e.getAttribute('aria-label')), `Z1 shim, ${row.want}`);
    assert.equal(await focused(), 'KeyIn(1)');
    const used = row.used ?? true;
    assert.equal(await text('LockFID'), used ? 'Lock' : 'FID');
    assert.equal(await standsStill(), used, used ? 'the acquisition stopped' : 'the acquisition goes on');
  });
}

test('Space and Enter press the other buttons, and the axis labels take the focus and step like a click', async () => {
  await open();
  await page.focus('#Restart');
  await page.keyboard.press(' ');
  assert.equal(await text('Restart'), 'Abort');
  await page.keyboard.press('Enter');
  assert.equal(await text('Restart'), 'GA');

  assert.equal(await page.$eval('#ShimXLabel', (e) => [e.tabIndex, e.getAttribute('role')].join()), '0,button');
  await page.focus('#ShimXLabel');
  const presses = [
    {name: 'Space', press: () => page.keyboard.press(' '), x: 'Z1'},
    {name: 'ArrowLeft, not a key of the label', press: () => page.keyboard.press('ArrowLeft'), x: 'Z1'},
    {name: 'a click', press: () => page.click('#ShimXLabel'), x: 'Z2'},
    {name: 'Enter', press: () => page.keyboard.press('Enter'), x: 'Z3'},
  ];
  for (const {name, press, x} of presses) {
    await press();
    assert.equal(await text('ShimXLabel'), x, name);
  }
  assert.equal(await shown('ShimYLabel'), true);
  assert.equal(await text('ShimYLabel'), 'Z4');
  await page.focus('#ShimYLabel');
  await page.keyboard.press('Enter');
  assert.equal(await text('ShimYLabel'), 'Z1');
  assert.equal(await text('ShimXLabel'), 'Z3');
});

test('Tab goes through the controls in reading order, the map\'s vertical axis only while it shows', async () => {
  await open();
  const order = ['PlotBField', 'KeyIn(0)', 'KeyIn(1)', 'KeyIn(2)', 'KeyIn(3)', 'KeyIn(4)', 'KeyIn(5)', 'KeyIn(6)',
                 'KeyIn(7)', 'Walkup', 'ScrambleEasy', 'Scramble', 'ScrambleHard', 'PlotPeakShape', 'ShimXLabel',
                 'KeyboardInput', 'ParametersListBox', 'Help', 'Simulator', 'Restart', 'PlotFID', 'PW90Value',
                 'T1Value', 'T2Value', 'SampleScramble'];
  const visits = async (count) => {
    const seen = [];
    for (let k = 0; k < count; ++k) {
      await page.keyboard.press('Tab');
      seen.push(await focused());
    }
    return seen;
  };
  assert.deepEqual(await visits(order.length), order);

  await page.click('#ShimXLabel');  // the map: its vertical axis shows
  await page.focus('#PlotBField');
  const withMap = order.slice(0, 14).concat('ShimYLabel', order.slice(14));
  assert.deepEqual(['PlotBField', ...await visits(withMap.length - 1)], withMap);
});

test('setting buttons and axis labels name their mouse buttons and keys in a tooltip', async () => {
  await open();
  await page.click('#ShimXLabel');  // the vertical axis shows
  const tips = [
    ...Array.from({length: 8}, (_, i) => ({id: `KeyIn(${i})`,
                                            words: ['Left click', 'Right click', 'Middle click', 'Left', 'Minus', 'Right', 'Plus', 'Space', 'Enter']})),
    {id: 'ShimXLabel', words: ['Click', 'Space', 'Enter']},
    {id: 'ShimYLabel', words: ['Click', 'Space', 'Enter']},
  ];
  for (const {id, words} of tips) {
    const title = await page.$eval(sel(id), (e) => e.title);
    for (const word of words) assert.ok(title.includes(word), `${id}'s tooltip names ${word}: ${JSON.stringify(title)}`);
  }
});

// ---------------------------------------------------------------------------
// Screen readers

test('a screen reader hears what each control is and shows, and the graphs\' words follow them', async () => {
  await open();
  let nodes = await spoken();
  const names = [['button', 'Z1 shim, 0'], ['button', 'Z0 shim, 51'], ['button', 'Lock gain, 20'],
                 ['button', 'Start acquisition, GA'], ['StaticText', 'Lock level, 53.22'],
                 ['StaticText', 'Z0 shim setting, 51'], ['StaticText', 'Acquisition time, 0 s']];
  for (const [role, name] of names) assert.ok(node(nodes, role, name), `${role} "${name}"`);
  assert.ok(!node(nodes, 'StaticText', '53.22'), 'the bare caption is not read beside its words');

  const graphs = [
    {name: "Magnetic field along the sample's Z axis", says: /it is flat/},
    {name: 'Peak shape', says: /^Peak shape: one peak/},
    {name: 'Lock signal graph', says: /^Lock signal: the lock level reads 53\.22\.$/},
  ];
  for (const {name, says} of graphs) {
    const image = node(nodes, 'image', name);
    assert.ok(image, `image "${name}"`);
    assert.match(image.description ?? '', says, name);
  }

  await release('KeyIn(1)', 'right');
  await page.click('#ShimXLabel');  // the map of Z1 and Z4
  nodes = await spoken();
  assert.ok(node(nodes, 'button', 'Z1 shim, 1'));
  assert.ok(node(nodes, 'StaticText', `Lock level, ${await text('Info')}`));
  assert.match(node(nodes, 'image', "Magnetic field along the sample's Z axis").description, /higher toward \+Z/);
  const map = node(nodes, 'image', 'Map of peak shapes');
  assert.ok(map, 'the peak picture is named as the map it shows');
  assert.match(map.description, /Z1 one step lower.*Z4 the same from bottom to top/);
  assert.ok(node(nodes, 'button', "Map's horizontal shim, Z1"));
  assert.ok(node(nodes, 'button', "Map's vertical shim, Z4"));
});

test('a change of the lock level is announced once, politely, and a redraw that keeps it says nothing', async () => {
  await open();
  await listen();
  await release('KeyIn(0)', 'left');
  await pause(200);
  assert.deepEqual(await heard(), ['Lock level 26.61']);
  assert.equal(await page.$eval('#Announcement', (e) => e.getAttribute('aria-live')), 'polite');
  await release('KeyIn(7)', 'middle');
  await page.focus(sel('KeyIn(5)'));
  await page.keyboard.press('Enter');
  await pause(200);
  assert.deepEqual(await heard(), ['Lock level 26.61'], 'the level stayed: nothing more is said');
  await release('KeyIn(0)', 'right');
  await pause(200);
  assert.equal((await heard()).at(-1), 'Lock level 53.22');
});

test('the live region waits in the page, empty, before its first announcement', async () => {
  // Screen readers watch a live region that is already there; one added with
  // its words in it is commonly not read at all.
  await open();
  const live = await page.evaluate(() => {
    const e = document.getElementById('Announcement');
    return e && {live: e.getAttribute('aria-live'), words: e.textContent};
  });
  assert.deepEqual(live, {live: 'polite', words: ''});
});

test('during an acquisition the names and the FID graph\'s words follow the time, and few announcements come', async () => {
  await open();
  await listen();
  await page.click('#Restart');
  await page.waitForFunction(() => Number(document.querySelector('#TimeLabel .caption').textContent) >= 3, {timeout: 10000});
  const early = await spoken();
  await page.waitForFunction(() => Number(document.querySelector('#TimeLabel .caption').textContent) >= 20, {timeout: 30000});
  const said = await heard();
  await page.click('#Restart');

  assert.ok(said.length >= 2 && said.length <= 5, `${said.length} announcements in 20 s: ${said.join(' | ')}`);
  for (const words of said) assert.match(words, /^FID \d+\.\d s, Mx -?\d\.\d\d$/);

  assert.ok(node(early, 'button', 'Abort acquisition'));
  assert.ok(node(early, 'StaticText', 'Graph title, FID'));
  assert.ok(node(early, 'image', 'Acquired spectrum'));
  const time = node(early, 'StaticText', /^Acquisition time, \d+\.\d s$/);
  assert.ok(time, 'the time is read with its unit');
  const t = time.name.match(/(\d+\.\d)/)[1];
  // The spoken time follows the caption some thirty times a second: at most
  // a tenth behind the 3.0 s just shown.
  assert.ok(Number(t) >= 2.9, `the time is read as ${t} s`);
  const fid = node(early, 'image', 'FID graph');
  assert.ok(fid, 'the lower right picture is named as the FID it shows');
  // The graph's words follow a few times a second, the time's name every tick.
  const words = fid.description.match(/^FID: (\d+\.\d) s of 30 s acquired, Mx -?\d\.\d\d, (not yet decayed|decayed to \d+% of its start)\.$/);
  assert.ok(words, fid.description);
  const lag = Number(t) - Number(words[1]);
  assert.ok(lag >= 0 && lag <= 1, `${fid.description} at ${t} s`);
});

// A screen reader may read the page at any moment between two ticks: what
// it finds is what one frame showed, the graph's words with the read-outs.
test('while acquiring, the FID graph\'s words are never ahead of the spoken time', async () => {
  await open();
  await page.click('#Restart');
  const ahead = await page.evaluate(() => new Promise((resolve) => {
    const seen = [];
    const seconds = (words, pattern) => Number((words ?? '').match(pattern)?.[1]);
    const watch = setInterval(() => {
      const spoken = seconds(document.querySelector('#TimeLabel .spoken').textContent, /^Acquisition time, (\d+\.\d) s$/);
      const graph = seconds(document.getElementById('PlotFID').getAttribute('aria-description'), /^FID: (\d+\.\d) s/);
      if (graph > spoken) seen.push(`the graph at ${graph} s, the time at ${spoken} s`);
    }, 1);
    setTimeout(() => {
      clearInterval(watch);
      resolve(seen);
    }, 3000);
  }));
  await page.click('#Restart');
  assert.deepEqual(ahead, []);
});

test('a message box is an alert dialog named by its title, described by its text, with OK in focus', async () => {
  await open();
  await page.click('#Help');
  await page.waitForSelector('#MessageBox[open]');
  const box = await page.$eval('#MessageBox', (e) => [e.getAttribute('role'), e.getAttribute('aria-describedby')]);
  assert.deepEqual(box, ['alertdialog', 'MessageText']);
  const dialog = node(await spoken(), 'alertdialog', 'Orvane Help');
  assert.ok(dialog, 'an alert dialog named Orvane Help');
  assert.ok(dialog.description.startsWith('Simulates Nuclear Magnetic Resonance Lock and Data Acquisition'), dialog.description);
  assert.equal(await focused(), 'MessageOK');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#MessageBox:not([open])');
});

// ---------------------------------------------------------------------------
// Touch

// Fingers on the screen for a while, then all lifted, as a touch screen sends them.
async function touch(points, holdMs) {
  const cdp = await page.createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: points.map((p, id) => ({...p, id}))});
  await pause(holdMs);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}

async function middleOf(id) {
  const box = await (await page.$(sel(id))).boundingBox();
  return {x: box.x + box.width / 2, y: box.y + box.height / 2};
}

test('on a touch screen a two-finger tap, a tap and a long press on a setting button are a middle, a left and a right release', async () => {
  await open({hasTouch: true, isMobile: false});
  await acquire();  // a middle release shows itself by stopping it
  const {x, y} = await middleOf('KeyIn(0)');
  // Z0 is 50; its label shows the form's design caption, 51, until the
  // labels are first written.
  const gestures = [
    {name: 'a two-finger tap', points: [{x: x - 12, y}, {x: x + 12, y}], holdMs: 50, want: '50'},
    {name: 'a tap', points: [{x, y}], holdMs: 50, want: '49'},
    {name: 'a press held 600 ms', points: [{x, y}], holdMs: 600, want: '50'},
    {name: 'another press held 600 ms', points: [{x, y}], holdMs: 600, want: '51'},
  ];
  for (const {name, points, holdMs, want} of gestures) {
    await touch(points, holdMs);
    assert.equal(await text('ShimLabel(0)'), want, name);
    if (name === 'a two-finger tap') {
      assert.equal(await text('Info'), '53.22', 'the setting stayed');
      assert.equal(await text('LockFID'), 'Lock', 'the two-finger tap drew the shim and lock again');
      assert.ok(await standsStill(), 'the two-finger tap stopped the acquisition');
    }
  }
  assert.equal(await text('Info'), '53.22');
  assert.equal(await text('ShimLabel(7)'), '140');
});

test('a long press on the form opens no menu and selects no text', async () => {
  await open({hasTouch: true, isMobile: false});
  await page.evaluate(() => {
    window.menus = [];
    window.addEventListener('contextmenu', (e) => { if (!e.defaultPrevented) window.menus.push(e.target.id || e.target.tagName); });
  });
  for (const id of ['KeyIn(0)', 'Label13', 'Info', 'ParametersListBox']) {
    await touch([await middleOf(id)], 900);
    await pause(50);
    assert.deepEqual(await page.evaluate(() => window.menus), [], `no menu after a long press on ${id}`);
    assert.equal(await page.evaluate(() => window.getSelection().toString()), '', `no text selected on ${id}`);
  }
});

// ---------------------------------------------------------------------------
// One challenge for the class

// Each student and the teacher in a browser profile of their own (an
// incognito context): nothing is shared between them but the link.
let profiles = [];
afterEach(async () => {
  for (const profile of profiles) await profile.close();
  profiles = [];
});

// A page in a new profile. It records what the form tells the page from the
// start (window.told), and its clock can be set ahead (window.clockAhead, ms)
// to make a challenge last minutes without waiting for them.
async function visit(url, viewport = {}) {
  const profile = await served.chromium.browser.createBrowserContext();
  profiles.push(profile);
  const visitor = await profile.newPage();
  errors = errors ?? [];
  visitor.on('pageerror', (e) => errors.push(e.message));
  await visitor.setViewport({...windowAt100, deviceScaleFactor: 1, ...viewport});
  await visitor.evaluateOnNewDocument(() => {
    window.told = [];
    for (const name of ['challenge', 'challengeRefused', 'challengeStarted', 'challengeAnswered']) {
      window.addEventListener('orvane:' + name, (e) => window.told.push({name, ...e.detail}));
    }
    const realNow = Date.now;
    window.clockAhead = 0;
    Date.now = () => realNow.call(Date) + window.clockAhead;
  });
  await visitor.goto(url);
  return visitor;
}

async function student(link, viewport) {
  const visitor = await visit(link, viewport);
  await visitor.waitForFunction(() => /^[0-9.]+$/.test(document.querySelector('#Info .caption')?.textContent ?? ''));
  return visitor;
}

const caption = (visitor, id) => visitor.$eval(sel(id), (e) => (e.querySelector('.caption') ?? e).textContent);
const settingsOf = (visitor) => Promise.all(Array.from({length: 8}, (_, i) => caption(visitor, `ShimLabel(${i})`)));
const lineOf = (visitor) => visitor.evaluate(() => document.getElementById('ClassChallenge')?.textContent ?? null);
const told = (visitor, name) => visitor.evaluate((name) => window.told.filter((t) => t.name === name), name);
const scrambleOf = {easy: 'ScrambleEasy', normal: 'Scramble', hard: 'ScrambleHard'};

// The teacher's page with a new link at the level; {teacher, link, code}.
async function teacherLink(level) {
  const teacher = await visit(new URL('teacher.html', served.server.url).href, {height: 900});
  await teacher.click(`input[name="level"][value="${level}"]`);
  const [link, code] = await Promise.all([teacher.$eval('#ChallengeLink', (e) => e.value),
                                          teacher.$eval('#ChallengeCode', (e) => e.textContent)]);
  return {teacher, link, code};
}

// The scramble of the link's level, the settings it drew for gain and power,
// then Answer: the settings that cancel the hidden errors.
async function scrambleAndAnswer(visitor, level) {
  await visitor.click(sel(scrambleOf[level]));
  const drawn = await settingsOf(visitor);
  await visitor.click('#Walkup');
  const box = await answerMessage(visitor);
  return {drawn: drawn.slice(5, 7), answers: await settingsOf(visitor), box};
}

// A real release of a mouse button over a setting button.
async function releaseOn(visitor, id, button) {
  const box = await (await visitor.$(sel(id))).boundingBox();
  await visitor.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await visitor.mouse.down({button});
  await visitor.mouse.up({button});
}

const firstScrambleToday = ['47', '-3', '-3', '0', '0', '20', '20', '140'];  // Scramble, then Answer, after start-up
const failure = 'The answers will be shown when you click OK. Did you try adjusting Z0 and setting lockpower and lockgain to 20?';

test('two students on one challenge link shim the same hidden errors, and a new link hides others', async () => {
  errors = [];
  const {teacher, link, code} = await teacherLink('hard');
  assert.match(code, /^H[0-9A-HJKMNP-TV-Z]{6}$/);
  const [first, second] = [await student(link), await student(link)];
  for (const visitor of [first, second]) {
    assert.deepEqual(await told(visitor, 'challenge'), [{name: 'challenge', code, level: 'hard'}],
                     'the program read the page\'s code as its own');
    assert.equal(await lineOf(visitor), `Class challenge ${code}: Scramble Hard. Click Scramble Hard to start.`);
  }
  // The second student does something else first: a scramble of another level
  // draws as always and leaves the class's challenge waiting.
  await second.click('#Scramble');
  assert.equal(await lineOf(second), `Class challenge ${code}: Scramble Hard. Click Scramble Hard to start.`);

  const one = await scrambleAndAnswer(first, 'hard'), two = await scrambleAndAnswer(second, 'hard');
  assert.deepEqual(two, one, 'the same gain and power drawn, the same answers');
  assert.notDeepEqual(one.answers, ['47', '-3', '-3', '8', '-3', '20', '20', '-20'], 'not the first hard scramble of any run');

  await teacher.click('#NewChallenge');
  const other = await teacher.$eval('#ChallengeLink', (e) => e.value);
  assert.notEqual(other, link);
  const third = await scrambleAndAnswer(await student(other), 'hard');
  assert.notDeepEqual(third.answers, one.answers, 'another link, other hidden errors');
  page = teacher;
});

test('a solved class challenge shows its time and result code over the form, and the teacher\'s page ranks it with that time', async () => {
  errors = [];
  const {teacher, link, code} = await teacherLink('easy');
  // A classmate's answers are this student's targets: the same hidden errors.
  const {answers} = await scrambleAndAnswer(await student(link), 'easy');
  const visitor = await student(link);
  await visitor.click('#ScrambleEasy');
  assert.equal(await lineOf(visitor), `Class challenge ${code} is on: bring the lock level above 53 with lock gain and ` +
                                      'lock power at 20, then click Answer.');
  // Z0 from 50 up to 51, then Z1 and Z2 step by step to the answers.
  await releaseOn(visitor, 'KeyIn(0)', 'right');
  for (const k of [1, 2]) {
    const target = Number(answers[k]);
    for (let n = 0; n < Math.abs(target); ++n) await releaseOn(visitor, `KeyIn(${k})`, target < 0 ? 'left' : 'right');
  }
  assert.deepEqual(await settingsOf(visitor), answers);
  assert.ok(Number(await caption(visitor, 'Info')) > 53);

  await visitor.evaluate(() => { window.clockAhead = 192000; });
  await visitor.click('#Walkup');
  const box = await answerMessage(visitor);
  assert.match(box.lines[0], /^You got it in 3(\.\d)? minutes!!!$/, 'the message box as it always was');
  const [answered] = await told(visitor, 'challengeAnswered');
  assert.equal(answered.solved, true);
  const seconds = answered.seconds, result = answered.resultCode;
  assert.ok(seconds >= 192 && seconds < 252, `${seconds} s`);
  assert.ok(result.startsWith(code + '-'), result);
  assert.equal(await lineOf(visitor), `Solved in 3 min ${seconds - 180} s. Your result code: ${result} Copy`);

  // One click selects the whole code; the button copies it.
  await visitor.click('#ClassChallenge .result-code');
  assert.equal(await visitor.evaluate(() => window.getSelection().toString()), result);
  await visitor.browserContext().overridePermissions(served.server.url, ['clipboard-read', 'clipboard-write',
                                                                         'clipboard-sanitized-write']);
  await visitor.click('#ClassChallenge button');
  await visitor.waitForFunction(() => document.querySelector('#ClassChallenge button').textContent === 'Copied');
  assert.equal(await visitor.evaluate(() => navigator.clipboard.readText()), result);

  // A scramble after it leaves the code to hand in on the line.
  await visitor.click('#ScrambleEasy');
  assert.match(await lineOf(visitor), new RegExp(`Your result code: ${result}`));

  await teacher.type('#ResultCodes', `  ${result.toLowerCase()}  \n`);
  const ranked = await teacher.$$eval('#Ranking section.challenge', (sections) => sections.map((s) => ({
    challenge: s.dataset.challenge, heading: s.querySelector('h3').textContent,
    rows: Array.from(s.querySelectorAll('tbody tr'), (r) => Array.from(r.cells, (c) => c.textContent)),
  })));
  const time = `3:${String(seconds - 180).padStart(2, '0')}`;
  assert.deepEqual(ranked, [{challenge: code, heading: `Challenge ${code} (easy), this link`, rows: [['1', time, result]]}]);
  page = teacher;
});

test('the teacher\'s page ranks result codes per challenge, fastest first, and lists what it cannot read apart as mistyped', async () => {
  errors = [];
  const {teacher, code} = await teacherLink('normal');
  const other = 'E00001G';  // a code of another link, easy
  const make = (challenge, s) => teacher.evaluate((c, s) => OrvaneCodes.resultCode(c, s), challenge, s);
  const slow = await make(code, 200), fast = await make(code, 75), elsewhere = await make(other, 3599);
  const typo = fast.slice(0, -2) + (fast.at(-2) === '7' ? '8' : '7') + fast.at(-1);
  const lines = [slow, '', `\t${fast.toLowerCase().replace('-', ' - ')}`, elsewhere, typo, fast, 'hello', code];
  await teacher.type('#ResultCodes', lines.join('\n'));
  const ranking = await teacher.$eval('#Ranking', (r) => ({
    challenges: Array.from(r.querySelectorAll('section.challenge'), (s) => ({
      heading: s.querySelector('h3').textContent,
      rows: Array.from(s.querySelectorAll('tbody tr'), (row) => Array.from(row.cells, (c) => c.textContent)),
    })),
    mistyped: Array.from(r.querySelectorAll('section.mistyped li'), (li) => li.textContent),
    mistypedHeading: r.querySelector('section.mistyped h3')?.textContent,
  }));
  assert.deepEqual(ranking.challenges, [
    {heading: `Challenge ${code} (normal), this link`, rows: [['1', '1:15', fast], ['1', '1:15', fast], ['3', '3:20', slow]]},
    {heading: `Challenge ${other} (easy), another link`, rows: [['1', '59:59', elsewhere]]},
  ]);
  assert.equal(ranking.mistypedHeading, 'Mistyped');
  assert.deepEqual(ranking.mistyped, [typo, 'hello', code]);
  assert.match(await teacher.$eval('.note', (e) => e.textContent), /catches typing mistakes, not cheating/);
  page = teacher;
});

test('the teacher\'s link is absolute, in the page\'s folder, copied by its button, read from its QR code, and kept over a reload', async () => {
  errors = [];
  const {teacher, link, code} = await teacherLink('easy');
  assert.equal(link, new URL(`index.html?challenge=${code}`, served.server.url).href);
  assert.match(code, /^E/);

  // The QR code as a camera sees it: scaled up without blurring, read by an
  // independent reader.
  const image = await teacher.evaluate(() => {
    const qr = document.getElementById('QRCode');
    const big = document.createElement('canvas');
    big.width = big.height = qr.width * 8;
    const g = big.getContext('2d');
    g.imageSmoothingEnabled = false;
    g.drawImage(qr, 0, 0, big.width, big.height);
    return {size: big.width, data: Array.from(g.getImageData(0, 0, big.width, big.height).data)};
  });
  const read = jsQR(Uint8ClampedArray.from(image.data), image.size, image.size);
  assert.equal(read?.data, link);
  const shown = await teacher.$eval('#QRCode', (c) => c.getBoundingClientRect().width);
  assert.ok(shown >= 300, `the QR code is ${shown} pixels wide`);

  await teacher.browserContext().overridePermissions(served.server.url, ['clipboard-read', 'clipboard-write',
                                                                         'clipboard-sanitized-write']);
  await teacher.click('#CopyLink');
  await teacher.waitForFunction(() => document.getElementById('CopyStatus').textContent === 'Copied.');
  assert.equal(await teacher.evaluate(() => navigator.clipboard.readText()), link);

  await teacher.reload();
  assert.equal(await teacher.$eval('#ChallengeLink', (e) => e.value), link, 'the class\'s link survives a reload');
  assert.equal(await teacher.$eval('input[name="level"]:checked', (e) => e.value), 'easy');
  page = teacher;
});

const plainVisits = [
  {name: 'without a code', query: '', line: null, refused: []},
  {name: 'with a mistyped code', query: '?challenge=N7K2QM7',
   line: '"N7K2QM7" is not a challenge code: a character is mistyped. Copy the code again. Orvane runs without a class challenge.',
   refused: ['"N7K2QM7" is not a challenge code: a character is mistyped. Copy the code again.']},
  {name: 'with a text that is no code', query: '?challenge=hello',
   line: '"hello" is not a challenge code: a code has 7 letters and digits, such as N7K2QM6. Orvane runs without a class challenge.',
   refused: ['"hello" is not a challenge code: a code has 7 letters and digits, such as N7K2QM6.']},
];

for (const row of plainVisits) {
  test(`${row.name}, the page runs as it always has: the first scramble is today's`, async () => {
    errors = [];
    const visitor = await student(new URL('index.html' + row.query, served.server.url).href);
    assert.equal(await lineOf(visitor), row.line);
    assert.deepEqual(await told(visitor, 'challenge'), []);
    assert.deepEqual((await told(visitor, 'challengeRefused')).map((t) => t.why), row.refused);
    const {answers, box} = await scrambleAndAnswer(visitor, 'normal');
    assert.deepEqual(answers, firstScrambleToday);
    assert.deepEqual(box.lines, [failure]);
    assert.equal(await lineOf(visitor), row.line, 'the line says nothing of a scramble that is not the class\'s');
    page = visitor;
  });
}

// The line over the form takes its room from the form's fit, as the footer
// does: windows whose height limits the form, and one so narrow that the line
// wraps.
const lineWindows = [
  {name: 'a wide laptop window', viewport: {width: 1366, height: 657}},
  {name: 'the form\'s own size', viewport: {width: 1118, height: 622}},
  {name: 'a narrow window in which the line wraps', viewport: {width: 420, height: 500}},
];

for (const row of lineWindows) {
  test(`in ${row.name} the class's line sits over the form and covers none of it`, async () => {
    errors = [];
    const visitor = await student(new URL('index.html?challenge=E00001G', served.server.url).href, row.viewport);
    await visitor.click('#ScrambleEasy');
    const at = await visitor.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect();
      const line = box('ClassChallenge'), form = box('Form'), stage = box('Stage'), footer = box('About');
      const root = document.documentElement;
      return {line: [line.top, line.bottom, line.height], form: [form.top, Math.min(form.bottom, stage.bottom), form.width],
              footer: footer.top, scroll: [root.scrollWidth - innerWidth, root.scrollHeight - innerHeight]};
    });
    const {width, height} = row.viewport;
    const fit = Math.min(width / 1118, (height - footerHeight - at.line[2]) / 622);
    assert.ok(Math.abs(at.form[2] / 1118 - fit) < 1e-3, `zoom ${at.form[2] / 1118}, not ${fit}`);
    assert.ok(at.line[1] <= at.form[0] + 0.5, `the line ends at ${at.line[1]}, the form starts at ${at.form[0]}`);
    assert.ok(at.footer >= at.form[1] - 0.5, 'the footer is still under the form');
    assert.deepEqual(at.scroll, [0, 0], 'nothing needs scrolling');
    if (width < 500) assert.ok(at.line[2] > 30, `the line wraps: ${at.line[2]} pixels high`);
    page = visitor;
  });
}

test('the class\'s line is said in the student\'s language and follows a change of it', async () => {
  errors = [];
  const english = 'Class challenge N000019: Scramble (normal). Click Scramble to start.';
  const visitor = await student(new URL('index.html?lang=en-XA&challenge=N000019', served.server.url).href);
  const pseudo = await lineOf(visitor);
  assert.notEqual(pseudo, english);
  assert.ok(pseudo.includes('N000019') && pseudo.startsWith('['), pseudo);
  await visitor.select('#Language', 'en');
  assert.equal(await lineOf(visitor), english);
  page = visitor;
});
