// SPDX-License-Identifier: GPL-3.0-or-later
// The page in the student's language, in the system's Chromium: every text
// through the catalogue, Arabic read right to left on the form's own layout,
// each script's font fetched only for its language, every caption inside its
// control, and the language menu that changes all of it at once.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {servedPage, windowAt100} from './site.mjs';

const served = servedPage();

// The languages of the menu, and the subset of Noto each script needs.
const languages = [
  {code: 'en'},
  {code: 'de'},
  {code: 'es'},
  {code: 'fr'},
  {code: 'pt_BR'},
  {code: 'zh_CN', font: 'NotoSansSC-Orvane.woff2', family: 'Orvane Noto SC', glyphs: /^Noto Sans (CJK )?SC/},
  {code: 'ja', font: 'NotoSansJP-Orvane.woff2', family: 'Orvane Noto JP', glyphs: /^Noto Sans (CJK )?JP/},
  {code: 'ar', font: 'NotoSansArabic-Orvane.woff2', family: 'Orvane Noto Arabic', glyphs: /^Noto Sans Arabic/},
];
const scriptFonts = languages.filter((l) => l.font).map((l) => l.font);
const tag = (code) => code.replace('_', '-');

// What a catalogue says for an English text, read from its .po file.
function catalogued(code, english) {
  const po = fs.readFileSync(new URL(`../../po/${code}.po`, import.meta.url), 'utf8');
  const quoted = JSON.stringify(english);
  const entry = po.split(/\n\s*\n/).find((e) => e.split('\n').some((line) => line === `msgid ${quoted}`));
  assert.ok(entry, `${code}.po has ${quoted}`);
  return JSON.parse(/^msgstr (".*")$/m.exec(entry)[1]);
}

// A page of its own at the form's size, with its errors and the fonts it
// fetched; the cache is off, so a fetch shows whatever was loaded before.
async function openPage(context, address, {browserLanguages} = {}) {
  const page = await context.newPage();
  const opened = {page, errors: [], fonts: []};
  page.on('pageerror', (e) => opened.errors.push(e.message));
  page.on('request', (r) => {
    const font = /\/fonts\/([^/?#]+)$/.exec(r.url());
    if (font) opened.fonts.push(font[1]);
  });
  await page.setCacheEnabled(false);
  await page.setViewport({...windowAt100, deviceScaleFactor: 1});
  if (browserLanguages) {
    await page.setExtraHTTPHeaders({'Accept-Language': browserLanguages.join(',')});
    await page.evaluateOnNewDocument((wanted) => {
      Object.defineProperty(navigator, 'languages', {get: () => wanted});
      Object.defineProperty(navigator, 'language', {get: () => wanted[0]});
    }, browserLanguages);
  }
  await page.goto(address);
  await started(page);
  return opened;
}

const started = (page) => page.waitForFunction(
  () => /^[0-9.]+$/.test(document.querySelector('#Info .caption')?.textContent ?? ''));

async function closePage({page, errors}) {
  await page.close();
  assert.deepEqual(errors, [], 'the page threw no error');
}

const sel = (id) => `[id="${id}"]`;
const caption = (page, id) => page.$eval(sel(id), (e) => (e.querySelector('.caption') ?? e).textContent);

// A press and release of one mouse button over the middle of a control.
async function release(page, id, button) {
  const box = await (await page.$(sel(id))).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down({button});
  await page.mouse.up({button});
}

// The fonts Chromium drew an element's text with, as the DevTools see them.
async function fontsDrawing(page, selector) {
  const cdp = await page.createCDPSession();
  try {
    await cdp.send('DOM.enable');
    await cdp.send('CSS.enable');
    const {root} = await cdp.send('DOM.getDocument');
    const {nodeId} = await cdp.send('DOM.querySelector', {nodeId: root.nodeId, selector});
    const {fonts} = await cdp.send('CSS.getPlatformFontsForNode', {nodeId});
    return fonts;
  } finally {
    await cdp.detach();
  }
}

// Everything the form shows of its controls, in the page: where each stands,
// each caption's box, font, glyphs and direction. A label holds its caption
// in a span the size of its text, so a label is measured on the label.
function formInPage() {
  const box = (r) => ({left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height});
  const glyphs = (node, from, to) => {
    const range = document.createRange();
    if (from === undefined) range.selectNodeContents(node);
    else {
      range.setStart(node.firstChild, from);
      range.setEnd(node.firstChild, to);
    }
    return box(range.getBoundingClientRect());
  };
  const controls = [];
  for (const el of document.getElementById('Form').children) {
    const id = el.id || el.querySelector('[id]')?.id;
    const style = getComputedStyle(el);
    const kind = el.matches('.label') ? 'label' : el.tagName === 'BUTTON' ? 'button' : el.tagName.toLowerCase();
    const control = {id, kind, box: box(el.getBoundingClientRect()), direction: style.direction};
    if (el.matches('.label, button') && !el.hidden) {
      const holder = el.querySelector('.caption') ?? el;
      const border = (side) => parseFloat(style[`border${side}Width`]);
      const edge = (side) => border(side) + parseFloat(style[`padding${side}`]);
      const b = control.box;
      control.caption = holder.textContent;
      control.fontSize = style.fontSize;
      control.scroll = {width: el.scrollWidth, clientWidth: el.clientWidth, height: el.scrollHeight,
                        clientHeight: el.clientHeight};
      control.glyphs = glyphs(holder);
      // Where a translation must stand, clear of a button's padding; and
      // what the control shows, inside its border.
      control.inside = {left: b.left + edge('Left'), right: b.right - edge('Right'), top: b.top + edge('Top'),
                        bottom: b.bottom - edge('Bottom')};
      control.shows = {left: b.left + border('Left'), right: b.right - border('Right'), top: b.top + border('Top'),
                       bottom: b.bottom - border('Bottom')};
      // A caption that starts with a minus: which way its first two glyphs stand.
      if (holder.textContent.startsWith('-')) {
        control.minusFirst = glyphs(holder, 0, 1).left < glyphs(holder, 1, 2).left;
      }
    }
    controls.push(control);
  }
  return {lang: document.documentElement.lang, dir: document.documentElement.dir, controls,
          footer: document.getElementById('About').textContent.replace(/\s+/g, ' ')};
}

// One visit of the page in each language, measured once the language's
// fonts have come, with a setting stepped below zero; the tests share them.
const visits = new Map();
function visit(code) {
  if (!visits.has(code)) visits.set(code, measure(code));
  return visits.get(code);
}

async function measure(code) {
  const opened = await openPage(served.chromium.browser, `${served.server.url}?lang=${code}`);
  const {page} = opened;
  try {
    await release(page, 'KeyIn(1)', 'left');
    assert.equal(await caption(page, 'ShimLabel(1)'), '-1');
    await page.evaluate(() => document.fonts.ready);
    const shown = await page.evaluate(formInPage);
    const row = languages.find((l) => l.code === code);
    shown.fontFaces = await page.evaluate(() => Array.from(document.fonts, (f) => ({
      family: f.family.replace(/"/g, ''), status: f.status})));
    shown.drawing = await fontsDrawing(page, '#Help');
    if (row?.family) {
      shown.loaded = await page.evaluate(
        (family) => document.fonts.check(`11px "${family}"`, document.getElementById('Help').textContent), row.family);
    }
    shown.fetched = [...opened.fonts];
    return shown;
  } finally {
    await closePage(opened);
  }
}

// Texts that no language translates; everything else a student reads or
// hears comes through the catalogue.
const keptEverywhere = [
  {what: 'a number', pattern: /^-?[0-9]*\.?[0-9]+(E[-+][0-9]+)?$/},
  {what: 'a shim', pattern: /^Z[0-4]$/},
  {what: 'an axis', pattern: /^-?[XYZB]$/},
  {what: 'the transverse magnetization', pattern: /^Mx$/},
  {what: 'a lock setting', pattern: /^Lock(Gain|Power|Phase)$/},
  {what: 'the standard shim set', pattern: /^DAZ EDUDA3$/},
  {what: 'the command GA', pattern: /^GA$/},
  {what: 'the Lab\'s command wft', pattern: /^wft$/},
  {what: 'the program', pattern: /^Orvane$/},
  {what: 'a design placeholder', pattern: /^Label[0-9]+$/},
];

// The lines of a text that did not pass through the pseudo-language's
// catalogue, which puts each line of a text it holds in brackets.
function uncatalogued(text) {
  return text.split(/[\r\n]/).map((line) => line.trim()).filter((line) => {
    if (!line || (line.startsWith('[') && line.endsWith(']'))) return false;
    return !keptEverywhere.some((k) => k.pattern.test(line));
  });
}

// Each text a student reads or hears in a part of the page: captions and
// the words a screen reader says of them, buttons, headings, links, menu
// items, tooltips, names and descriptions. Not what the text boxes hold nor
// the lines of the parameter and result lists: values the student typed or
// the program computed.
function textsInPage(selectors) {
  const texts = [];
  const add = (where, text) => { if (text) texts.push({where, text}); };
  for (const selector of selectors) {
    for (const root of document.querySelectorAll(selector)) {
      for (const el of [root, ...root.querySelectorAll('*')]) {
        const where = el.id || `${el.parentElement?.id || el.parentElement?.tagName} ${el.tagName}`;
        for (const attribute of ['title', 'aria-label', 'aria-description']) {
          add(`${where} ${attribute}`, el.getAttribute(attribute));
        }
        if (el.matches('input, ul[role="listbox"], ul[role="listbox"] *, svg, svg *, select, option')) continue;
        const own = Array.from(el.childNodes, (n) => (n.nodeType === Node.TEXT_NODE ? n.textContent : '')).join('');
        add(where, own);
      }
    }
  }
  return texts;
}

test('in the pseudo-language every text a student reads or hears came through the catalogue', async () => {
  const opened = await openPage(served.chromium.browser, `${served.server.url}?lang=en-XA`);
  const {page} = opened;
  const found = [];
  const check = (part, texts) => {
    assert.ok(texts.length > 0, `${part} has texts`);
    for (const {where, text} of texts) {
      for (const line of uncatalogued(text)) found.push(`${part}: ${where}: ${JSON.stringify(line)}`);
    }
  };
  try {
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en-XA');
    check('the form', await page.evaluate(textsInPage, ['#Form']));
    check('the page around it', await page.evaluate(textsInPage, ['#AboutFree', '#AboutLicence', '#AboutSource',
                                                                   '#Language']));
    // The window's title: the program's name, then a catalogued line.
    const title = await page.title();
    assert.match(title, /^Orvane /);
    check('the title', [{where: 'title', text: title.slice('Orvane '.length)}]);

    // A setting stepped: the lock level's change is said aloud.
    await release(page, 'KeyIn(0)', 'left');
    await page.waitForFunction(() => document.getElementById('Announcement').textContent !== '');
    check('what was said aloud', await page.evaluate(textsInPage, ['#Announcement']));

    await page.click(sel('PlotFID'), {button: 'right'});
    await page.waitForSelector('#GraphMenu');
    check('the graph menu', await page.evaluate(textsInPage, ['#GraphMenu']));
    await page.keyboard.press('Escape');
    await page.waitForSelector('#GraphMenu', {hidden: true});

    await page.click('#Help');
    await page.waitForSelector('#MessageBox[open]');
    check('the help', await page.evaluate(textsInPage, ['#MessageBox']));
    await page.click('#MessageOK');
    await page.waitForSelector('#MessageBox:not([open])');

    await page.keyboard.press('F2');
    await page.waitForSelector('#LabPanel:not([hidden])');
    check('the Lab', await page.evaluate(textsInPage, ['#LabHeading', '#LabForm']));
    check('the Lab\'s title', [{where: 'title', text: await page.title()}]);
    assert.deepEqual(found, [], 'every text is bracketed or kept in every language');
  } finally {
    await closePage(opened);
  }
});

test('in Arabic the captions read right to left and every control stands where it stands in English', async () => {
  const english = await visit('en'), arabic = await visit('ar');
  assert.deepEqual([arabic.lang, arabic.dir], ['ar', 'rtl']);
  assert.deepEqual([english.lang, english.dir], ['en', 'ltr']);
  const captioned = arabic.controls.filter((c) => c.kind === 'label' || c.kind === 'button');
  assert.ok(['Help', 'Label5', 'ShimLabel(0)', 'KeyIn(0)'].every((id) => captioned.some((c) => c.id === id)));
  for (const c of captioned) assert.equal(c.direction, 'rtl', c.id);
  // What the student types and the parameter list read as in English.
  for (const id of ['KeyboardInput', 'ParametersListBox', 'PW90Value', 'T1Value', 'T2Value']) {
    assert.equal(arabic.controls.find((c) => c.id === id).direction, 'ltr', id);
  }
  // An axis name or a number keeps its minus in front in either direction.
  for (const id of ['Label0', 'Label2', 'ShimLabel(1)']) {
    for (const shown of [english, arabic]) {
      assert.equal(shown.controls.find((c) => c.id === id).minusFirst, true, `${id} in ${shown.lang}`);
    }
  }
  // The layout does not mirror: the same place and size, to the pixel.
  const places = (shown) => shown.controls.map((c) => ({id: c.id, box: c.box}));
  assert.deepEqual(places(arabic), places(english));
});

test('a script\'s font is fetched only in its language, and its captions are drawn with it', async () => {
  for (const row of languages) {
    const shown = await visit(row.code);
    const fetched = shown.fetched.filter((f) => scriptFonts.includes(f));
    assert.deepEqual(fetched, row.font ? [row.font] : [], `the fonts fetched in ${row.code}`);
    const drawing = shown.drawing.map((f) => f.familyName);
    if (row.font) {
      assert.equal(shown.loaded, true, `${row.family} is loaded`);
      assert.ok(shown.drawing.some((f) => f.isCustomFont && row.glyphs.test(f.familyName)),
                `Help is drawn in ${row.family}: ${drawing.join(', ')}`);
    } else {
      assert.deepEqual(drawing, ['Liberation Sans'], `Help in ${row.code}`);
    }
  }
});

// Whether the glyphs stay inside an area, give or take a pixel.
const within = (glyphs, area) => glyphs.left >= area.left - 1 && glyphs.right <= area.right + 1 &&
                                 glyphs.top >= area.top - 1 && glyphs.bottom <= area.bottom + 1;

test('in every language each caption fits its label or button, once the fonts have come', async () => {
  const english = await visit('en');
  const inEnglish = new Map(english.controls.map((c) => [c.id, c]));
  const faults = [];
  for (const row of languages) {
    const shown = await visit(row.code);
    for (const c of shown.controls.filter((c) => c.caption !== undefined)) {
      const at = `${row.code} ${c.id} ${JSON.stringify(c.caption)} at ${c.fontSize}`;
      const s = c.scroll;
      if (c.caption !== inEnglish.get(c.id).caption) {
        // A translation: inside the control, clear of a button's padding.
        if (s.width > s.clientWidth + 1 || s.height > s.clientHeight + 1) {
          faults.push(`${at}: ${s.width} x ${s.height} in ${s.clientWidth} x ${s.clientHeight}`);
        } else if (!within(c.glyphs, c.inside)) {
          faults.push(`${at}: the glyphs ${JSON.stringify(c.glyphs)} leave ${JSON.stringify(c.inside)}`);
        }
        continue;
      }
      // Kept as in English, in English's font, and shown whole: inside the
      // control, or, a single word of a label, spilling past it about its
      // alignment as the design lets it (an axis name in a narrow box).
      const englishSize = inEnglish.get(c.id).fontSize;
      if (c.fontSize !== englishSize) faults.push(`${at}: English has ${englishSize}`);
      if (!within(c.glyphs, c.shows) && (c.kind !== 'label' || c.caption.includes(' '))) {
        faults.push(`${at}: the glyphs ${JSON.stringify(c.glyphs)} leave ${JSON.stringify(c.shows)}`);
      }
    }
  }
  assert.deepEqual(faults, [], 'nothing is cut or overlaps');
});

test('English is as it always was: the footer\'s words, and no script font', async () => {
  const english = await visit('en');
  assert.match(english.footer, /^Orvane \d+\.\d+ · free software under the GNU GPL version 3 or later · licence · source$/);
  assert.deepEqual(english.fetched.filter((f) => f.startsWith('Noto')), []);
  assert.ok(english.fontFaces.filter((f) => f.family.startsWith('Orvane Noto')).every((f) => f.status === 'unloaded'));
  const captions = Object.fromEntries(english.controls.filter((c) => c.caption !== undefined)
    .map((c) => [c.id, [c.caption, c.fontSize]]));
  for (const [id, want] of Object.entries({Help: ['Help', '11px'], Label5: ['Sample Properties', '16px'],
                                           Simulator: ['Non-Rotating', '11px'], LockFID: ['Lock', '16px']})) {
    assert.deepEqual(captions[id], want, id);
  }
});

test('the language menu changes the page at once, is kept, yields to the address and else follows the browser',
     async () => {
  // A context of its own: what the menu keeps stays out of the other tests.
  const context = await served.chromium.browser.createBrowserContext();
  try {
    const opened = await openPage(context, served.server.url, {browserLanguages: ['en-GB', 'en']});
    const {page} = opened;
    const place = await page.$eval('#Language', (menu) => ({inForm: document.getElementById('Form').contains(menu),
                                                            inFooter: document.getElementById('About').contains(menu)}));
    assert.deepEqual(place, {inForm: false, inFooter: false}, 'the menu is beside the form and the footer\'s words');
    assert.equal(await caption(page, 'Help'), 'Help');
    await release(page, 'KeyIn(5)', 'right');
    assert.equal(await caption(page, 'ShimLabel(5)'), '21');
    await page.evaluate(() => { window.sameVisit = true; });

    const deutsch = await page.$$eval('#Language option', (all) => all.find((o) => o.textContent === 'Deutsch').value);
    await page.select('#Language', deutsch);
    const help = catalogued('de', 'Help');
    assert.notEqual(help, 'Help');
    assert.equal(await caption(page, 'Help'), help);
    assert.equal(await page.evaluate(() => Orvane.tr('Help')), help);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
    assert.equal(await caption(page, 'ShimLabel(5)'), '21', 'the stepped setting stays');
    assert.equal(await page.evaluate(() => window.sameVisit), true, 'the page was not loaded again');

    await page.reload();
    await started(page);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'de', 'kept for the next visit');
    assert.equal(await caption(page, 'Help'), help);
    assert.equal(await page.$eval('#Language', (m) => m.value), 'de');

    await page.goto(`${served.server.url}?lang=fr`);
    await started(page);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'fr', 'the address wins for its visit');
    assert.equal(await caption(page, 'Help'), catalogued('fr', 'Help'));

    await page.goto(served.server.url);
    await started(page);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'de', 'and the kept choice comes back');
    await closePage(opened);
  } finally {
    await context.close();
  }

  const fresh = await served.chromium.browser.createBrowserContext();
  try {
    const opened = await openPage(fresh, served.server.url, {browserLanguages: ['es-MX', 'es', 'en']});
    assert.equal(await opened.page.evaluate(() => document.documentElement.lang), 'es', 'the browser\'s language');
    assert.equal(await caption(opened.page, 'Help'), catalogued('es', 'Help'));
    await closePage(opened);
  } finally {
    await fresh.close();
  }
});
