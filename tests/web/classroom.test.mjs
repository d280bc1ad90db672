// SPDX-License-Identifier: GPL-3.0-or-later
// The page in a classroom: the form zoomed for a projector, driven from the
// keyboard, heard through a screen reader and touched on a tablet.
import {test, afterEach} from 'node:test';
import assert from 'node:assert/strict';
import {footerHeight, servedPage, windowAt100} from './site.mjs';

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
