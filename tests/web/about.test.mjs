// SPDX-License-Identifier: GPL-3.0-or-later
// The page's licence line under the form: it names the licence, its link
// serves the licence's text from the same folder, and at any window size it
// stays clear of the form, which fits the window less that line.
import {test, afterEach} from 'node:test';
import assert from 'node:assert/strict';
import {servedPage, windowAt100} from './site.mjs';

let page, errors;

const served = servedPage();

afterEach(async () => {
  if (!page) return;
  await page.close();
  page = undefined;
  assert.deepEqual(errors, [], 'the page threw no error');
});

async function open(viewport) {
  page = await served.chromium.browser.newPage();
  errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport({deviceScaleFactor: 1, ...viewport});
  await page.goto(served.server.url);
  await page.waitForFunction(() => /^[0-9.]+$/.test(document.querySelector('#Info .caption')?.textContent ?? ''));
}

// The form's and the footer's boxes in page coordinates, and how far the
// page scrolls. The form shows as far as its stage, which clips a fraction
// of a pixel at some zooms.
const layout = () => page.evaluate(() => {
  const box = (e) => {
    const r = e.getBoundingClientRect();
    return {left: r.left + scrollX, top: r.top + scrollY, right: r.right + scrollX, bottom: r.bottom + scrollY,
            height: r.height};
  };
  const root = document.documentElement;
  const form = box(document.getElementById('Form')), stage = box(document.getElementById('Stage'));
  form.bottom = Math.min(form.bottom, stage.bottom);
  return {form, footer: box(document.getElementById('About')),
          scroll: [root.scrollWidth - innerWidth, root.scrollHeight - innerHeight]};
});

test('the footer names the licence and links to its text, which the page\'s folder serves', async () => {
  await open(windowAt100);
  const footer = await page.$eval('#About', (f) => ({
    text: f.textContent.replace(/\s+/g, ' '),
    inForm: document.getElementById('Form').contains(f),
    links: Array.from(f.querySelectorAll('a'), (a) => ({words: a.textContent, href: a.href})),
  }));
  assert.match(footer.text, /^Orvane \d+\.\d+ · free software under the GNU GPL version 3 or later · licence · source$/);
  assert.equal(footer.inForm, false, 'the footer is no part of the form');

  const licence = footer.links.find((l) => l.words === 'licence');
  assert.equal(licence?.href, new URL('LICENSE.txt', served.server.url).href, 'the licence is beside the page');
  const licenceFile = await page.evaluate(async (href) => {
    const response = await fetch(href);
    return {status: response.status, type: response.headers.get('content-type'), text: await response.text()};
  }, licence.href);
  assert.equal(licenceFile.status, 200);
  assert.match(licenceFile.type, /^text\/plain/, 'a browser shows it rather than downloading it');
  assert.match(licenceFile.text, /^\s*GNU GENERAL PUBLIC LICENSE\s+Version 3, 29 June 2007/);
  assert.match(licenceFile.text, /END OF TERMS AND CONDITIONS/, 'the whole text');

  const source = footer.links.find((l) => l.words === 'source');
  assert.match(source?.href ?? '', /^https?:\/\//, 'the source is linked where it is published');

  // At the start of the footer's line, beside its words, a link leads
  // teachers to their page for a class's challenge.
  const teachers = await page.$eval('#AboutTeachers', (a) => {
    const line = document.getElementById('About').getBoundingClientRect(), r = a.getBoundingClientRect();
    return {words: a.textContent, href: a.href, inLine: r.top >= line.top - 1 && r.bottom <= line.bottom + 1,
            inForm: document.getElementById('Form').contains(a)};
  });
  assert.equal(teachers.words, 'for teachers');
  assert.equal(teachers.inLine, true, 'in the footer\'s line');
  assert.equal(teachers.inForm, false);
  assert.equal(teachers?.href, new URL('teacher.html', served.server.url).href, 'the teachers\' page is beside the page');
  const teacherPage = await page.evaluate(async (href) => {
    const response = await fetch(href);
    return {status: response.status, text: await response.text()};
  }, teachers.href);
  assert.equal(teacherPage.status, 200);
  assert.match(teacherPage.text, /<h1>One challenge for the class<\/h1>/);
});

// Windows wider and narrower than the form's proportions, larger and
// smaller than the form, and the form zoomed past the window.
const windows = [
  {name: 'the form at 100 %', viewport: windowAt100},
  {name: 'the form\'s own size, no room to spare', viewport: {width: 1118, height: 622}},
  {name: 'a wide laptop window: the height limits', viewport: {width: 1366, height: 657}},
  {name: 'a tall window: the width limits', viewport: {width: 1280, height: 1000}},
  {name: 'a small window', viewport: {width: 800, height: 450}},
  {name: 'a projector at twice the density', viewport: {width: 1920, height: 1080, deviceScaleFactor: 2}},
  {name: 'the form zoomed past the window', viewport: {width: 900, height: 500}, plus: 3},
];

for (const row of windows) {
  test(`in ${row.name} the footer is in sight under the form and covers none of it`, async () => {
    await open(row.viewport);
    for (let i = 0; i < (row.plus ?? 0); ++i) {
      await page.keyboard.down('Control');
      await page.keyboard.press('+');
      await page.keyboard.up('Control');
    }
    const {form, footer, scroll} = await layout();
    assert.ok(footer.height >= 12, `the footer is ${footer.height} pixels high`);
    assert.ok(footer.top >= form.bottom, `the footer's top ${footer.top} is under the form's bottom ${form.bottom}`);
    if (row.plus) {
      // A zoom chosen past the window scrolls the page; the footer follows the form.
      assert.ok(scroll[1] > 0, 'the zoomed form scrolls');
    } else {
      assert.deepEqual(scroll, [0, 0], 'the fitted form and the footer need no scrolling');
      const height = row.viewport.height;
      assert.ok(footer.bottom <= height, `the footer ends at ${footer.bottom}, inside the window's ${height}`);
    }
  });
}
