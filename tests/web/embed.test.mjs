// SPDX-License-Identifier: GPL-3.0-or-later
// Orvane in a frame of another site's page: the page around it hears what the
// student does through postMessage, each message with exactly its fields, and
// gets the simulator's state when it asks.
import {test, before, after, afterEach} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {answerMessage, serve, servedPage} from './site.mjs';
import {answersOf, easyChallenge, formShown, solve} from './challenge.mjs';

// The parent: another origin than Orvane's. It keeps every message from the
// frame with the origin it came from, and asks for the state.
const parentPage = `<!DOCTYPE html>
<!-- SPDX-License-Identifier: GPL-3.0-or-later -->
<html><head><meta charset="utf-8"><title>A course page</title><link rel="icon" href="data:,">
<script>
window.heard = [];
window.addEventListener('message', (event) => {
  if (event.source === document.getElementById('orvane').contentWindow) heard.push({origin: event.origin, data: event.data});
});
function askState() {
  return new Promise((resolve) => {
    const count = heard.length;
    const wait = setInterval(() => {
      const answer = heard.slice(count).find((m) => m.data && m.data.type === 'state');
      if (!answer) return;
      clearInterval(wait);
      resolve(answer);
    }, 10);
    document.getElementById('orvane').contentWindow.postMessage({source: 'orvane-parent', type: 'getState'}, '*');
  });
}
</script></head>
<body><iframe id="orvane" width="1118" height="640"></iframe></body></html>
`;

const served = servedPage();
let parentFolder, parentServer, page, errors;

before(async () => {
  parentFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'orvane-parent-'));
  fs.writeFileSync(path.join(parentFolder, 'index.html'), parentPage);
  parentServer = await serve(parentFolder);
});

after(async () => {
  await parentServer?.close();
  if (parentFolder) fs.rmSync(parentFolder, {recursive: true, force: true});
});

afterEach(async () => {
  if (!page) return;
  await page.close();
  page = undefined;
  assert.deepEqual(errors, [], 'no error in the console of the parent or the frame');
});

function watch(p) {
  page = p;
  errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warn') errors.push(`${m.type()}: ${m.text()} ${m.location()?.url ?? ''}`);
  });
}

// The parent page with Orvane in its frame; resolves to the frame once the
// form shows.
async function framed(query = '') {
  watch(await served.chromium.browser.newPage());
  await page.goto(parentServer.url);
  await page.evaluate((src) => { document.getElementById('orvane').src = src; }, served.server.url + query);
  const frame = await (await page.$('#orvane')).contentFrame();
  await formShown(frame);
  return frame;
}

const orvaneOrigin = () => served.server.url.replace(/\/$/, '');
// What the parent heard, from the frame's origin, since the last look.
let seen = 0;
async function heardSince() {
  const all = await page.evaluate(() => heard);
  const fresh = all.slice(seen);
  seen = all.length;
  for (const m of fresh) assert.equal(m.origin, orvaneOrigin(), 'every message comes from Orvane\'s origin');
  return fresh.map((m) => m.data);
}
// Waits for the parent to have heard `count` more messages than it had.
const waitHeard = (count) => page.waitForFunction((n) => heard.length >= n, {}, seen + count);

test('the parent hears each scramble, answer, scan and revealed sample with exactly its fields, and nothing else', async () => {
  const answers = await answersOf(served.chromium.browser, served.server.url);
  const frame = await framed(`?challenge=${easyChallenge}`);
  seen = 0;
  assert.deepEqual(await heardSince(), [], 'nothing is said before the student does something');

  // The class's challenge solved: the result code the form tells the page
  // stays in the frame.
  await frame.evaluate(() => window.addEventListener('orvane:challengeAnswered', (e) => { window.told = e.detail; }));
  await solve(frame, answers);
  assert.match(await frame.evaluate(() => window.told.resultCode), new RegExp(`^${easyChallenge}-`));
  await waitHeard(2);
  const [started, answered] = await heardSince();
  assert.deepEqual(started, {source: 'orvane', type: 'challengeStarted', level: 'easy'});
  assert.deepEqual(Object.keys(answered).sort(), ['seconds', 'solved', 'source', 'type']);
  assert.equal(answered.type, 'challengeAnswered');
  assert.equal(answered.solved, true);
  assert.ok(Number.isInteger(answered.seconds) && answered.seconds >= 0 && answered.seconds < 60, `${answered.seconds} s`);

  const actions = [
    {name: 'Scramble Hard', act: () => frame.click('#ScrambleHard'),
     want: [{source: 'orvane', type: 'challengeStarted', level: 'hard'}]},
    {name: 'GA', act: () => frame.click('#Restart'), want: [{source: 'orvane', type: 'scanStarted'}]},
    {name: 'ga typed', act: async () => {
      await frame.click('#Restart');  // Abort says nothing
      await frame.type('#KeyboardInput', 'ga');
      await (await frame.$('#KeyboardInput')).press('Enter');
    }, want: [{source: 'orvane', type: 'scanStarted'}]},
    {name: 'Answer missed', act: async () => {
      await frame.click('#Walkup');
      await answerMessage(frame);
    }, want: [{source: 'orvane', type: 'challengeAnswered', seconds: 0, solved: false}], seconds: true},
    {name: 'Scramble Sample twice', act: async () => {
      await frame.click('#SampleScramble');
      await frame.click('#SampleScramble');
    }, want: [{source: 'orvane', type: 'sampleRevealed'}]},
  ];
  for (const {name, act, want, seconds} of actions) {
    await act();
    await waitHeard(want.length);
    await new Promise((r) => setTimeout(r, 100));  // time for a message too many to arrive
    const got = await heardSince();
    if (seconds) got.forEach((m, k) => { want[k].seconds = m.seconds; });
    assert.deepEqual(got, want, name);
  }
});

test('the parent asking for the state is answered at its own origin with the simulator\'s plain state', async () => {
  const frame = await framed();
  const ask = async () => {
    const {origin, data} = await page.evaluate(() => askState());
    assert.equal(origin, orvaneOrigin());
    return data;
  };
  const state = (fields) => ({source: 'orvane', type: 'state', ready: true, challengeRunning: false, level: null,
                              scanning: false, language: 'en', ...fields});
  const steps = [
    {name: 'at start', act: async () => {}, want: state({})},
    {name: 'after Scramble', act: () => frame.click('#Scramble'), want: state({challengeRunning: true, level: 'normal'})},
    {name: 'during a scan', act: () => frame.click('#Restart'),
     want: state({challengeRunning: true, level: 'normal', scanning: true})},
    {name: 'after a shim step, which ends the scan', act: () => frame.click('[id="KeyIn(1)"]'),
     want: state({challengeRunning: true, level: 'normal'})},
    {name: 'after Answer', act: async () => {
      await frame.click('#Walkup');
      await answerMessage(frame);
    }, want: state({})},
  ];
  for (const {name, act, want} of steps) {
    await act();
    assert.deepEqual(await ask(), want, name);
  }
  const answers = await page.evaluate(() => heard.filter((m) => m.data.type === 'state').length);
  assert.equal(answers, steps.length, 'one answer to each question');
});

test('messages that are not a parent\'s question get no answer', async () => {
  const frame = await framed();
  seen = 0;
  await page.evaluate(() => {
    const orvane = document.getElementById('orvane').contentWindow;
    for (const message of [{source: 'orvane-parent', type: 'setState'}, {source: 'someone', type: 'getState'},
                           'getState', null, {type: 'getState'}]) {
      orvane.postMessage(message, '*');
    }
  });
  // A question from inside the frame itself is not the parent's.
  await frame.evaluate(() => window.postMessage({source: 'orvane-parent', type: 'getState'}, '*'));
  await new Promise((r) => setTimeout(r, 300));
  assert.deepEqual(await heardSince(), []);
});

test('a page on its own posts nothing', async () => {
  // On its own: window.parent is the page itself, and would hear any post.
  watch(await served.chromium.browser.newPage());
  await page.goto(served.server.url);
  await page.evaluate(() => {
    window.posted = [];
    window.addEventListener('message', (e) => posted.push(e.data));
  });
  await formShown(page);
  await page.click('#ScrambleEasy');
  await page.click('#Restart');
  await new Promise((r) => setTimeout(r, 300));
  assert.deepEqual(await page.evaluate(() => posted), []);
  assert.equal(await page.$eval('#Restart', (e) => (e.querySelector('.caption') ?? e).textContent), 'Abort',
               'the scan runs');
});
