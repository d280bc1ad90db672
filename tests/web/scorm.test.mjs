// SPDX-License-Identifier: GPL-3.0-or-later
// Orvane's SCORM 1.2 package in a learning platform: unpacked beside a host
// page that embeds scorm-again's SCORM 1.2 runtime as platforms do
// (window.API), and launched in a frame of that page.
import {test, before, after, afterEach} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';
import {close, launch, serve} from './site.mjs';
import {answersOf, easyChallenge, formShown, solve} from './challenge.mjs';

const site = process.env.ORVANE_SITE;
const packagePath = process.env.ORVANE_SCORM_PACKAGE || path.join(site ?? '', '..', 'orvane-scorm12.zip');

// The host page: a platform's frame around the content. Each launch makes a
// fresh runtime, optionally holding what an earlier session left, and keeps
// a log of what the content asked of it.
const hostPage = `<!DOCTYPE html>
<!-- SPDX-License-Identifier: GPL-3.0-or-later -->
<html><head><meta charset="utf-8"><title>A learning platform</title><link rel="icon" href="data:,">
<script src="scorm12.js"></script>
<script>
function launchCourse(earlier, query) {
  window.calls = [];
  window.API = new Scorm12API({});
  if (earlier) API.loadFromJSON(earlier);
  for (const name of ['LMSInitialize', 'LMSCommit', 'LMSFinish']) API.on(name, () => calls.push(name));
  API.on('LMSSetValue.cmi.*', (element, value) => calls.push(element + '=' + value));
  document.getElementById('course').src = 'course/index.html' + (query || '');
}
// What the runtime holds, as it would send it to the platform.
function held() {
  return JSON.parse(JSON.stringify(API.cmi)).core;
}
</script></head>
<body><iframe id="course" width="1118" height="640"></iframe></body></html>
`;

// A platform's frame within its frame: the course two levels down.
const nestPage = `<!DOCTYPE html>
<!-- SPDX-License-Identifier: GPL-3.0-or-later -->
<html><head><meta charset="utf-8"><title>A player</title><link rel="icon" href="data:,"></head>
<body><iframe id="player" src="course/index.html" width="1118" height="640"></iframe></body></html>
`;

let host, served, chromium, page, errors;

before(async () => {
  assert.ok(site, 'ORVANE_SITE names the built page\'s folder');
  assert.ok(fs.existsSync(packagePath), `the package is built: ${packagePath}`);
  host = fs.mkdtempSync(path.join(os.tmpdir(), 'orvane-platform-'));
  const course = path.join(host, 'course');
  fs.mkdirSync(course);
  execFileSync('cmake', ['-E', 'tar', 'xf', path.resolve(packagePath)], {cwd: course});
  fs.copyFileSync(createRequire(import.meta.url).resolve('scorm-again/scorm12'), path.join(host, 'scorm12.js'));
  fs.writeFileSync(path.join(host, 'host.html'), hostPage);
  fs.writeFileSync(path.join(host, 'nest.html'), nestPage);
  served = await serve(host);
  chromium = await launch();
});

after(async () => {
  if (chromium) await close(chromium);
  await served?.close();
  if (host) fs.rmSync(host, {recursive: true, force: true});
});

afterEach(async () => {
  if (!page) return;
  await page.close();
  page = undefined;
  assert.deepEqual(errors, [], 'no error in the console of the platform or the course');
});

// A fresh page on the platform, with every error and warning of its frames
// collected.
async function platform() {
  page = await chromium.browser.newPage();
  errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warn') errors.push(`${m.type()}: ${m.text()} ${m.location()?.url ?? ''}`);
  });
  await page.goto(`${served.url}host.html`);
  return page;
}

// The course launched in the platform's frame; resolves to the frame once
// the form shows.
async function start(earlier = null, query = '') {
  await page.evaluate((earlier, query) => launchCourse(earlier, query), earlier, query);
  const frame = await (await page.waitForSelector('#course')).contentFrame();
  await frame.waitForFunction(() => document.readyState === 'complete');
  await formShown(frame);
  return frame;
}

// The platform takes the course away, as it does when the student leaves it.
async function leave() {
  await page.evaluate(() => { document.getElementById('course').src = 'about:blank'; });
  await page.waitForFunction(() => calls.includes('LMSFinish'));
}

const held = () => page.evaluate(() => held());
const calls = () => page.evaluate(() => calls);

test('the package is the site and a SCORM 1.2 manifest naming index.html as its one SCO and listing every file', async () => {
  const course = path.join(host, 'course');
  const walk = (folder) => fs.readdirSync(folder, {withFileTypes: true}).flatMap((e) => {
    const full = path.join(folder, e.name);
    return e.isDirectory() ? walk(full) : [path.relative(course, full).split(path.sep).join('/')];
  });
  const packed = walk(course).sort();
  const siteFiles = (function list(folder, under) {
    return fs.readdirSync(folder, {withFileTypes: true}).flatMap((e) =>
      e.isDirectory() ? list(path.join(folder, e.name), `${under}${e.name}/`) : [`${under}${e.name}`]);
  })(site, '').sort();
  assert.deepEqual(packed, [...siteFiles, 'imsmanifest.xml'].sort(), 'the site, and the manifest beside index.html');

  await platform();
  const manifest = await page.evaluate((xml) => {
    const doc = new DOMParser().parseFromString(xml, 'application/xml');
    if (doc.querySelector('parsererror')) return {error: doc.querySelector('parsererror').textContent};
    const cp = 'http://www.imsproject.org/xsd/imscp_rootv1p1p2';
    const adlcp = 'http://www.adlnet.org/xsd/adlcp_rootv1p2';
    const all = (name) => Array.from(doc.getElementsByTagNameNS(cp, name));
    const organizations = all('organizations')[0];
    const organization = all('organization').find((o) => o.getAttribute('identifier') === organizations.getAttribute('default'));
    const items = Array.from(organization?.getElementsByTagNameNS(cp, 'item') ?? []);
    const resources = all('resource');
    const resource = resources.find((r) => r.getAttribute('identifier') === items[0]?.getAttribute('identifierref'));
    return {
      root: doc.documentElement.namespaceURI + ' ' + doc.documentElement.localName,
      schema: all('schema')[0]?.textContent,
      version: all('schemaversion')[0]?.textContent,
      items: items.length,
      resources: resources.length,
      type: resource?.getAttribute('type'),
      scormType: resource?.getAttributeNS(adlcp, 'scormtype'),
      href: resource?.getAttribute('href'),
      files: Array.from(resource?.getElementsByTagNameNS(cp, 'file') ?? []).map((f) => f.getAttribute('href')).sort(),
    };
  }, fs.readFileSync(path.join(course, 'imsmanifest.xml'), 'utf8'));
  assert.deepEqual(manifest, {
    root: 'http://www.imsproject.org/xsd/imscp_rootv1p1p2 manifest', schema: 'ADL SCORM', version: '1.2', items: 1,
    resources: 1, type: 'webcontent', scormType: 'sco', href: 'index.html', files: siteFiles,
  });
});

test('launched by the platform the course is incomplete, passed with a score once the challenge is solved, and ends its session with the time it lasted', async () => {
  const answers = await answersOf(chromium.browser, `${served.url}course/index.html`);
  await platform();
  const launched = Date.now();
  const frame = await start(null, `?challenge=${easyChallenge}`);
  assert.deepEqual(await calls(), ['LMSInitialize', 'cmi.core.lesson_status=incomplete', 'LMSCommit']);
  assert.equal((await held()).lesson_status, 'incomplete');

  await solve(frame, answers);
  assert.deepEqual((await calls()).slice(3),
                   ['cmi.core.lesson_status=passed', 'cmi.core.score.min=0', 'cmi.core.score.max=100',
                    'cmi.core.score.raw=100', 'LMSCommit'],
                   'solved within two minutes: full marks, committed at once');
  const core = await held();
  assert.equal(core.lesson_status, 'passed');
  assert.deepEqual(core.score, {raw: '100', min: '0', max: '100'});

  await new Promise((r) => setTimeout(r, 1500));  // a session of a whole second at least
  await leave();
  const lasted = (Date.now() - launched) / 1000;
  const log = await calls();
  assert.deepEqual(log.slice(-3).map((c) => c.replace(/=.*/, '')), ['cmi.core.session_time', 'LMSCommit', 'LMSFinish']);
  assert.equal(log.filter((c) => c === 'LMSFinish').length, 1);
  const time = log.at(-3).match(/^cmi\.core\.session_time=(\d{4}):(\d\d):(\d\d)$/);
  assert.ok(time, `the session's time is HHHH:MM:SS: ${log.at(-3)}`);
  const seconds = 3600 * Number(time[1]) + 60 * Number(time[2]) + Number(time[3]);
  assert.ok(seconds >= 1 && seconds <= lasted, `${seconds} s of a session of ${lasted} s`);
  assert.equal((await held()).lesson_status, 'passed', 'the platform keeps the pass');
});

// Scores from the solving time, and what earlier sessions left: the course
// hears of a solved challenge as the form tells it, after the given seconds.
const scoreRows = [
  {name: 'within two minutes', seconds: 120, status: 'passed', raw: '100'},
  {name: 'half way to thirty minutes', seconds: 960, status: 'passed', raw: '55'},
  {name: 'at thirty minutes', seconds: 1800, status: 'passed', raw: '10'},
  {name: 'after two hours', seconds: 7200, status: 'passed', raw: '10'},
  {name: 'a clock that went back', seconds: -5, status: 'passed', raw: '100'},
  {name: 'a missed answer', seconds: 60, solved: false, status: 'incomplete', raw: ''},
  {name: 'a pass kept from an earlier session', seconds: 60, solved: false, status: 'passed', raw: '80',
   earlier: {core: {lesson_status: 'passed', score: {raw: '80', min: '0', max: '100'}}}, first: []},
  {name: 'a better score than an earlier one', seconds: 60, status: 'passed', raw: '100',
   earlier: {core: {lesson_status: 'passed', score: {raw: '80', min: '0', max: '100'}}}, first: []},
  {name: 'a worse score than an earlier one', seconds: 1800, status: 'passed', raw: '80',
   earlier: {core: {lesson_status: 'passed', score: {raw: '80', min: '0', max: '100'}}}, first: []},
];

test('the score falls from 100 within two minutes to 10 at thirty, the best score counts, and a pass stays', async () => {
  await platform();
  for (const row of scoreRows) {
    const frame = await start(row.earlier);
    const first = row.first ?? ['cmi.core.lesson_status=incomplete'];
    assert.deepEqual(await calls(), ['LMSInitialize', ...first, 'LMSCommit'], row.name);
    await frame.evaluate((seconds, solved) => {
      window.dispatchEvent(new CustomEvent('orvane:challengeAnswered', {detail: {seconds, solved}}));
    }, row.seconds, row.solved ?? true);
    const core = await held();
    assert.equal(core.lesson_status, row.status, row.name);
    assert.equal(core.score.raw, row.raw, row.name);
    await leave();
  }
});

test('a runtime that refuses to start is asked nothing more, and the simulator runs on', async () => {
  await platform();
  // A session the platform has already finished refuses a second start.
  await page.evaluate(() => {
    launchCourse();
    document.getElementById('course').removeAttribute('src');
    API.LMSInitialize('');
    API.LMSFinish('');
    window.asked = [];
    for (const name of ['LMSInitialize', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSFinish']) {
      const runtime = API[name].bind(API);
      API[name] = (...args) => {
        asked.push(name);
        return runtime(...args);
      };
    }
    document.getElementById('course').src = 'course/index.html';
  });
  const frame = await (await page.$('#course')).contentFrame();
  await formShown(frame);
  await frame.click('#Restart');
  await frame.waitForFunction(() => Number(document.querySelector('#TimeLabel .caption').textContent) > 0);
  await page.evaluate(() => { document.getElementById('course').src = 'about:blank'; });
  await page.waitForFunction(() => document.getElementById('course').contentDocument?.URL === 'about:blank');
  assert.deepEqual(await page.evaluate(() => asked), ['LMSInitialize']);
  // The runtime's own report of the refused start is the only error.
  assert.ok(errors.length > 0 && errors.every((e) => e.includes('101')), errors.join('\n'));
  errors.length = 0;
});

// Platforms nest the content in frames of their player, or open it in a
// window of its own: the runtime is found up the frames, then from the
// opener. The session ends when the frame is taken out or the window closed.
const placements = [
  {name: 'two frames under the runtime', open: () => {
    launchCourse();
    document.getElementById('course').src = 'nest.html';
  }, course: async () => (await (await page.waitForSelector('#course')).contentFrame()).childFrames()[0],
  close: () => document.getElementById('course').remove()},
  {name: 'a window the platform opened', open: () => {
    launchCourse();
    document.getElementById('course').removeAttribute('src');
    window.player = window.open('course/index.html', 'player', 'width=1118,height=640');
  }, course: async () => (await popup).mainFrame(),
  close: () => window.player.close()},
];
let popup;

for (const row of placements) {
  test(`the course finds the runtime from ${row.name}`, async () => {
    await platform();
    popup = new Promise((resolve) => page.once('popup', resolve));
    await page.evaluate(row.open);
    const course = await row.course();
    await course.waitForFunction(() => document.readyState === 'complete');
    await formShown(course);
    assert.deepEqual(await calls(), ['LMSInitialize', 'cmi.core.lesson_status=incomplete', 'LMSCommit']);
    await page.evaluate(row.close);
    await page.waitForFunction(() => calls.includes('LMSFinish'));
    assert.equal((await calls()).at(-1), 'LMSFinish');
  });
}
