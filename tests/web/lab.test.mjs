// SPDX-License-Identifier: GPL-3.0-or-later
// The Lab's panel in the page, in the system's Chromium: opened by #lab or
// F2 under the form, its command line, an experiment run in slices, wft and
// fit, its refusals, and the main window left as it was.
import {test, beforeEach, afterEach} from 'node:test';
import assert from 'node:assert/strict';
import {servedPage, windowAt100} from './site.mjs';

let page, errors;

const served = servedPage();

async function open(address) {
  await page.goto(address);
  await page.waitForFunction(() => /^[0-9.]+$/.test(document.querySelector('#Info .caption')?.textContent ?? ''));
}

beforeEach(async () => {
  page = await served.chromium.browser.newPage();
  errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport({...windowAt100, deviceScaleFactor: 1});
});

afterEach(async () => {
  await page.close();
  assert.deepEqual(errors, [], 'the page threw no error');
});

const sel = (id) => `[id="${id}"]`;
const caption = (id) => page.$eval(sel(id), (e) => (e.querySelector('.caption') ?? e).textContent);
const lines = (id) => page.$$eval(`${sel(id)} li`, (items) => items.map((i) => i.textContent));

// A line typed into the Lab's command box and Enter.
async function command(line) {
  await page.click(sel('LabCommand'), {clickCount: 3});
  await page.keyboard.type(line);
  await page.keyboard.press('Enter');
}

// The Lab's message once it says what `pattern` matches.
async function messageLike(pattern) {
  await page.waitForFunction((source) => new RegExp(source).test(
    document.querySelector('[id="LabMessage"] .caption')?.textContent ?? ''), {timeout: 60000}, pattern.source);
  return caption('LabMessage');
}

test('#lab shows the Lab under the form with its parameters, and the form as it was', async () => {
  await open(served.server.url + '#lab');
  await page.waitForSelector('#LabPanel:not([hidden])');
  assert.equal(await caption('Info'), '53.22');
  const parameters = await lines('LabParameters');
  assert.ok(parameters[0].startsWith('seq'), parameters[0]);
  assert.ok(parameters.some((l) => /^gain +40$/.test(l)), parameters.join('|'));
  const form = await page.$eval('#Form', (e) => e.getBoundingClientRect().top);
  const lab = await page.$eval('#LabForm', (e) => e.getBoundingClientRect().top);
  assert.ok(lab > form, 'the Lab lies under the form');
});

test('without #lab the Lab is hidden until F2, and the graphs keep their three items until then', async () => {
  await open(served.server.url);
  assert.equal(await page.$eval('#LabPanel', (e) => e.hidden), true);
  const items = async () => {
    await page.click(sel('PlotFID'), {button: 'right'});
    await page.waitForSelector('#GraphMenu');
    const texts = await page.$$eval('#GraphMenu [role="menuitem"]', (all) => all.map((i) => i.textContent));
    await page.keyboard.press('Escape');
    await page.waitForSelector('#GraphMenu', {hidden: true});
    return texts;
  };
  assert.deepEqual(await items(), ['Copy Image', 'Save Image As\u2026', 'Save Data As\u2026']);
  await page.keyboard.press('F2');
  await page.waitForSelector('#LabPanel:not([hidden])');
  assert.deepEqual(await items(), ['Copy Image', 'Save Image As\u2026', 'Save Data As\u2026', 'Open the Lab']);
});

test('an experiment runs in slices, and wft reads water\'s line at 4.70 ppm', async () => {
  await open(served.server.url + '#lab');
  await command('np=1024');
  await command('go');
  assert.match(await messageLike(/^Experiment finished/), /^Experiment finished: 1 scan, experiment time/);
  await page.click(sel('LabProcess'));
  await page.waitForFunction(() => document.querySelectorAll('[id="LabResult"] li').length > 0);
  const [peak] = await lines('LabResult');
  assert.match(peak, /^peak 4\.70 ppm, height [0-9.]+, width [0-9.]+ Hz, S\/N [0-9]+$/);
  assert.match(await caption('LabProgress'), /^scan 1 of 1, experiment time /);
});

test('a refused line says why, stays in the box and changes nothing', async () => {
  await open(served.server.url + '#lab');
  const before = await lines('LabParameters');
  await command('gain=99');
  assert.match(await messageLike(/gain/), /0 to 60/);
  assert.equal(await page.$eval(sel('LabCommand'), (e) => e.value), 'gain=99');
  await command('fit');
  const refusal = await messageLike(/./);
  assert.doesNotMatch(refusal, /NaN|Infinity/);
  assert.deepEqual(await lines('LabParameters'), before);
});

test('T1 typed into the main window is found by inversion recovery', async () => {
  await open(served.server.url + '#lab');
  await page.click(sel('T1Value'), {clickCount: 3});
  await page.keyboard.type('2');
  for (const line of ['seq=ir', 'np=512', 'd1=12', 'array d2=0.1,0.4,0.8,1.4,2,3,5,8', 'go']) await command(line);
  await messageLike(/^Experiment finished: 8 scans/);
  await command('fit');
  await page.waitForFunction(() => [...document.querySelectorAll('[id="LabResult"] li')].some((l) => l.textContent.startsWith('T1')));
  const result = (await lines('LabResult')).find((l) => l.startsWith('T1'));
  const t1 = Number(result.match(/^T1 = ([0-9.]+) ± [0-9.]+ s$/)[1]);
  assert.ok(Math.abs(t1 - 2) < 0.06, result);
  assert.equal(await caption('Info'), '53.22', 'the main window is as it was');
});
