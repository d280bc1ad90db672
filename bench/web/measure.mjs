// SPDX-License-Identifier: GPL-3.0-or-later
// Measures Orvane's web page in headless Chromium: time to the first redraw,
// the size of the page's files, CPU while acquiring (side by side with a bare
// baseline page on the same 10 ms timer) and memory over a long scan.
//
//   node bench/web/measure.mjs [--seconds 20] [--loads 10] [--memory-seconds 60]
//                              [--sample 5] [--profile 0] [--site DIR] [--chromium PATH]
//
// See README.md beside this file for what each figure means.

import {contentTypes} from '../../tools/serve.mjs';
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {createRequire} from 'node:module';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
// The one copy of puppeteer-core, installed for the page's end-to-end tests.
const puppeteer = createRequire(path.join(repo, 'tests', 'web', 'package.json'))('puppeteer-core');

// ---------------------------------------------------------------- options

const defaults = {
  seconds: 20,          // CPU window of each of the four acquisition runs
  loads: 10,            // fresh page loads for the time to the first redraw
  'memory-seconds': 60, // length of the long scan watched for memory
  sample: 5,            // seconds between memory samples
  profile: 0,           // if > 0: seconds of trace of each page acquiring
  site: path.join(repo, 'build-web', 'site'),
  chromium: '/usr/bin/chromium',
};

function parseOptions(argv) {
  const o = {...defaults};
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    if (arg === '--help' || arg === '-h') {
      console.log('usage: node bench/web/measure.mjs ' +
                  Object.keys(defaults).map(k => `[--${k} ${defaults[k]}]`).join(' '));
      process.exit(0);
    }
    const m = /^--([a-z-]+)(?:=(.*))?$/.exec(arg);
    if (!m || !(m[1] in defaults)) throw new Error(`unknown option ${arg}`);
    const value = m[2] !== undefined ? m[2] : argv[++i];
    if (value === undefined) throw new Error(`${arg} needs a value`);
    o[m[1]] = typeof defaults[m[1]] === 'number' ? Number(value) : value;
    if (Number.isNaN(o[m[1]])) throw new Error(`${arg} needs a number`);
  }
  return o;
}

const opt = parseOptions(process.argv.slice(2));

// ---------------------------------------------------------------- server


// The site at /, and the baseline page beside it on the same origin, so that
// both pages get the same process model and the same server.
function serve(site) {
  const server = http.createServer((req, res) => {
    const urlPath = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    let file;
    if (urlPath === '/baseline.html') file = path.join(here, 'baseline.html');
    else file = path.join(site, urlPath.endsWith('/') ? urlPath + 'index.html' : urlPath);
    if (file !== path.join(here, 'baseline.html') && !file.startsWith(path.resolve(site) + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
        return;
      }
      res.writeHead(200, {
        'Content-Type': contentTypes[path.extname(file)] || 'application/octet-stream',
        'Content-Length': data.length,
        'Cache-Control': 'no-cache',
      });
      res.end(data);
    });
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---------------------------------------------------------------- helpers

const sleep = ms => new Promise(r => setTimeout(r, ms));
const median = xs => {
  const s = [...xs].sort((a, b) => a - b);
  const n = s.length;
  return n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
};
const mean = xs => xs.reduce((a, b) => a + b, 0) / xs.length;
const kb = n => (n / 1024).toFixed(1) + ' KiB';
const mib = n => (n / 1048576).toFixed(2) + ' MiB';
const pad = (s, n) => String(s).padStart(n);
const padEnd = (s, n) => String(s).padEnd(n);

function table(header, rows) {
  const all = [header, ...rows].map(r => r.map(String));
  const widths = header.map((_, i) => Math.max(...all.map(r => r[i].length)));
  const line = r => r.map((c, i) => (i === 0 ? padEnd(c, widths[i]) : pad(c, widths[i]))).join('  ');
  console.log(line(all[0]));
  console.log(widths.map(w => '-'.repeat(w)).join('  '));
  all.slice(1).forEach(r => console.log(line(r)));
}

const viewport = {width: 1280, height: 800, deviceScaleFactor: 1};
const numberText = '/^[0-9.]+$/';

// Every page, Orvane or baseline, runs with the same flags in the same browser,
// in a fresh browser context of its own, with the same viewport, alone.
async function openPage(browser, url, beforeLoad) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  const session = await page.createCDPSession();
  await session.send('Performance.enable', {timeDomain: 'timeTicks'});
  // Counts the callbacks of every 10 ms interval timer, the same on both pages,
  // to show that both timers ran at the same rate.
  await page.evaluateOnNewDocument(() => {
    window.__ticks = 0;
    const original = window.setInterval;
    window.setInterval = function (fn, ms, ...rest) {
      if (ms !== 10 || typeof fn !== 'function') return original.call(this, fn, ms, ...rest);
      return original.call(this, function () { window.__ticks++; return fn.apply(this, arguments); }, ms, ...rest);
    };
  });
  if (beforeLoad) await beforeLoad(page);
  await page.goto(url, {waitUntil: 'load'});
  return {context, page, session,
          close: async () => { await session.detach().catch(() => {}); await context.close(); }};
}

async function metrics(session) {
  const {metrics: list} = await session.send('Performance.getMetrics');
  return Object.fromEntries(list.map(m => [m.name, m.value]));
}

async function processCpu(browserSession) {
  const {processInfo} = await browserSession.send('SystemInfo.getProcessInfo');
  return new Map(processInfo.map(p => [p.id, {type: p.type, cpu: p.cpuTime}]));
}

// CPU seconds by process type between two snapshots, over the processes that
// live through both.
function cpuByType(before, after) {
  const sums = {};
  for (const [id, b] of before) {
    const a = after.get(id);
    if (!a) continue;
    sums[b.type] = (sums[b.type] || 0) + (a.cpu - b.cpu);
  }
  return sums;
}

async function waitForInfo(page, timeout = 30000) {
  await page.waitForFunction(re => new RegExp(re.slice(1, -1)).test(
      (document.querySelector('#Info .caption') || {}).textContent || ''), {timeout, polling: 'raf'}, numberText);
}

async function startAcquisition(page) {
  await page.click('#Restart');
  await page.waitForFunction(() => document.getElementById('Restart').textContent.trim() === 'Abort',
                             {timeout: 10000});
}

// What a control shows: a label's caption (beside it are the words a screen
// reader says), a button's text.
const text = (page, id) => page.evaluate(i => {
  const el = document.getElementById(i);
  return el ? (el.querySelector('.caption') || el).textContent : undefined;
}, id);

// ---------------------------------------------------------------- 1. first redraw

async function firstRedraw(browser, base) {
  const rows = [];
  for (let i = 0; i < opt.loads; i++) {
    const p = await openPage(browser, base + '/', page => page.evaluateOnNewDocument(() => {
      // The moment #Info first shows a number, and the frame after it.
      const re = /^[0-9.]+$/;
      const observer = new MutationObserver(() => {
        const el = document.querySelector('#Info .caption');
        if (!el || !re.test(el.textContent)) return;
        observer.disconnect();
        window.__infoShown = performance.now();
        requestAnimationFrame(() => { window.__infoFrame = performance.now(); });
      });
      observer.observe(document, {subtree: true, childList: true, characterData: true});
    }));
    // Polled at every frame, as a student sees it; performance.now() counts
    // from the start of the navigation.
    const polled = await p.page.waitForFunction(() => {
      const el = document.querySelector('#Info .caption');
      return el && /^[0-9.]+$/.test(el.textContent) ? performance.now() : false;
    }, {timeout: 30000, polling: 'raf'}).then(h => h.jsonValue());
    const r = await p.page.evaluate(() => ({
      shown: window.__infoShown, frame: window.__infoFrame, info: document.querySelector('#Info .caption').textContent,
      load: performance.getEntriesByType('navigation')[0].loadEventEnd,
    }));
    rows.push({...r, polled});
    await p.close();
  }
  return rows;
}

// ---------------------------------------------------------------- 3. CPU

// Orvane acquiring; then, on either page, the pointer rests on the same empty
// spot of the page, as a student's would (with the pointer over a page, Blink
// hit-tests it again after every layout, so both pages must have it there).
async function settle(page, kind) {
  if (kind === 'orvane') {
    await waitForInfo(page);
    await startAcquisition(page);
  }
  await page.mouse.move(viewport.width - 10, viewport.height - 10);
}

async function cpuRun(browser, browserSession, base, kind) {
  const p = await openPage(browser, kind === 'orvane' ? base + '/' : base + '/baseline.html');
  await settle(p.page, kind);
  await sleep(2000);  // past start-up and the first frames
  const m0 = await metrics(p.session), c0 = await processCpu(browserSession);
  const ticks0 = await p.page.evaluate(() => window.__ticks);
  const t0 = process.hrtime.bigint();
  await sleep(opt.seconds * 1000);
  const m1 = await metrics(p.session), c1 = await processCpu(browserSession);
  const ticks1 = await p.page.evaluate(() => window.__ticks);
  const wall = Number(process.hrtime.bigint() - t0) / 1e9;
  const still = kind === 'orvane' ? (await text(p.page, 'Restart')).trim() === 'Abort' : true;
  await p.close();
  const cpu = cpuByType(c0, c1);
  const d = k => (m1[k] || 0) - (m0[k] || 0);
  return {
    kind, wall, still,
    ticks: (ticks1 - ticks0) / wall,
    task: d('TaskDuration') / wall, script: d('ScriptDuration') / wall,
    layout: (d('LayoutDuration') + d('RecalcStyleDuration')) / wall,
    renderer: (cpu.renderer || 0) / wall, gpu: (cpu.GPU || cpu.gpu || 0) / wall,
    browser: (cpu.browser || 0) / wall,
    total: Object.values(cpu).reduce((a, b) => a + b, 0) / wall,
  };
}

// ---------------------------------------------------------------- 4. memory

async function memoryRun(browser, base) {
  const p = await openPage(browser, base + '/');
  await waitForInfo(p.page);
  await p.page.type('#KeyboardInput', 'at=99999');
  await p.page.keyboard.press('Enter');
  await sleep(200);
  await startAcquisition(p.page);
  await p.page.mouse.move(viewport.width - 10, viewport.height - 10);
  const samples = [];
  const t0 = Date.now();
  for (;;) {
    const elapsed = (Date.now() - t0) / 1000;
    await p.session.send('HeapProfiler.collectGarbage');
    const m = await metrics(p.session);
    const page = await p.page.evaluate(() => ({
      wasm: Module.HEAPU8.length,
      time: (document.querySelector('#TimeLabel .caption') || {}).textContent,
      restart: document.getElementById('Restart').textContent.trim(),
    }));
    samples.push({t: elapsed, heap: m.JSHeapUsedSize, heapTotal: m.JSHeapTotalSize, nodes: m.Nodes,
                  listeners: m.JSEventListeners, ...page});
    if (elapsed >= opt['memory-seconds']) break;
    await sleep(Math.min(opt.sample * 1000, Math.max(0, opt['memory-seconds'] * 1000 - (Date.now() - t0))));
  }
  await p.close();
  return samples;
}

// ---------------------------------------------------------------- profile

// Where the renderer's main thread spends its time: a trace of each page, the
// self time of each kind of event, summed. Durations are wall time.
async function traceRun(browser, base, kind) {
  const p = await openPage(browser, kind === 'orvane' ? base + '/' : base + '/baseline.html');
  await settle(p.page, kind);
  await sleep(2000);
  await p.page.tracing.start({categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink',
                                           'cc', 'v8']});
  await sleep(opt.profile * 1000);
  const trace = JSON.parse(Buffer.from(await p.page.tracing.stop()).toString());
  await p.close();
  const names = {};
  for (const e of trace.traceEvents) if (e.ph === 'M' && e.name === 'thread_name') names[`${e.pid}:${e.tid}`] = e.args.name;
  const threads = {};
  for (const e of trace.traceEvents) {
    if (e.ph !== 'X' || e.dur === undefined) continue;
    const key = `${e.pid}:${e.tid}`;
    if (names[key] === 'CrRendererMain') (threads[key] ||= []).push(e);
  }
  // The busiest renderer main thread is the page's.
  let best = null;
  for (const list of Object.values(threads)) {
    list.sort((a, b) => a.ts - b.ts || b.dur - a.dur);
    const self = new Map(), count = new Map(), stack = [];
    let busy = 0;
    for (const e of list) {
      while (stack.length && stack[stack.length - 1].ts + stack[stack.length - 1].dur <= e.ts) stack.pop();
      if (stack.length) {
        const parent = stack[stack.length - 1];
        self.set(parent.name, self.get(parent.name) - Math.min(e.dur, parent.ts + parent.dur - e.ts));
      } else {
        busy += e.dur;
      }
      self.set(e.name, (self.get(e.name) || 0) + e.dur);
      count.set(e.name, (count.get(e.name) || 0) + 1);
      stack.push(e);
    }
    if (!best || busy > best.busy) best = {busy, self, count};
  }
  return best;
}

// ---------------------------------------------------------------- main

const started = Date.now();
const server = await serve(opt.site);
const base = `http://127.0.0.1:${server.address().port}`;
const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'orvane-measure-'));
const browser = await puppeteer.launch({
  executablePath: opt.chromium,
  headless: true,
  userDataDir,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync',
         // Nothing in the way of either page's 10 ms timer.
         '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
         '--disable-backgrounding-occluded-windows'],
});

try {
  const browserSession = await browser.target().createCDPSession();
  console.log(`Orvane web page, measured in ${await browser.version()} (headless), ` +
              `${os.cpus().length} CPUs, load average ${os.loadavg().map(x => x.toFixed(2)).join(' ')}`);
  console.log(`site: ${opt.site}`);

  // 1.
  console.log(`\n1. Navigation start to the first redraw (#Info shows a number), ${opt.loads} fresh loads, ms`);
  const loads = await firstRedraw(browser, base);
  const stat = k => {
    const xs = loads.map(r => r[k]);
    return [median(xs).toFixed(1), Math.min(...xs).toFixed(1), Math.max(...xs).toFixed(1)];
  };
  table(['', 'median', 'min', 'max'], [
    ['load event', ...stat('load')],
    ['#Info text set', ...stat('shown')],
    ['first frame after it', ...stat('frame')],
    ['seen by waitForFunction (raf)', ...stat('polled')],
  ]);
  console.log(`#Info reads "${loads[0].info}"`);

  // 2.
  console.log('\n2. Size of the files');
  const size = f => fs.statSync(path.join(opt.site, f)).size;
  const gz = f => zlib.gzipSync(fs.readFileSync(path.join(opt.site, f)), {level: 9}).length;
  const pageFiles = ['index.html', 'orvane.js', 'orvane.wasm', 'orvane.css'];
  const fonts = fs.readdirSync(path.join(opt.site, 'fonts')).sort().map(f => path.join('fonts', f));
  const rows = pageFiles.map(f => [f, size(f), kb(size(f)), kb(gz(f))]);
  const sum = (fs_, g) => fs_.reduce((a, f) => a + g(f), 0);
  rows.push(['page together', sum(pageFiles, size), kb(sum(pageFiles, size)), kb(sum(pageFiles, gz))]);
  fonts.forEach(f => rows.push([f, size(f), kb(size(f)), kb(gz(f))]));
  rows.push(['fonts together', sum(fonts, size), kb(sum(fonts, size)), kb(sum(fonts, gz))]);
  table(['file', 'bytes', 'size', 'gzip -9'], rows);

  // 3.
  console.log(`\n3. CPU while acquiring, ${opt.seconds} s per run, alternating; ` +
              'share of one core (1.00 = one core busy)');
  const runs = [];
  for (const kind of ['baseline', 'orvane', 'baseline', 'orvane']) runs.push(await cpuRun(browser, browserSession, base, kind));
  const f2 = x => x.toFixed(3);
  table(['run', 'ticks/s', 'main task', 'script', 'style+layout', 'renderer proc', 'GPU proc', 'browser proc',
         'all procs'],
        runs.map((r, i) => [`${i + 1} ${r.kind}${r.still ? '' : ' (scan ended!)'}`, r.ticks.toFixed(1), f2(r.task),
                            f2(r.script), f2(r.layout), f2(r.renderer), f2(r.gpu), f2(r.browser), f2(r.total)]));
  const avg = (kind, k) => mean(runs.filter(r => r.kind === kind).map(r => r[k]));
  table(['mean', 'main task', 'renderer proc', 'all procs'], [
    ['baseline', f2(avg('baseline', 'task')), f2(avg('baseline', 'renderer')), f2(avg('baseline', 'total'))],
    ['orvane', f2(avg('orvane', 'task')), f2(avg('orvane', 'renderer')), f2(avg('orvane', 'total'))],
    ['ratio orvane / baseline', (avg('orvane', 'task') / avg('baseline', 'task')).toFixed(2),
     (avg('orvane', 'renderer') / avg('baseline', 'renderer')).toFixed(2),
     (avg('orvane', 'total') / avg('baseline', 'total')).toFixed(2)],
  ]);

  // 4.
  console.log(`\n4. Memory over a long scan (at=99999), ${opt['memory-seconds']} s, ` +
              `sampled every ${opt.sample} s after a forced garbage collection`);
  const samples = await memoryRun(browser, base);
  table(['t (s)', 'JS heap used', 'JS heap total', 'wasm memory', 'DOM nodes', 'listeners', 'TimeLabel', 'Restart'],
        samples.map(s => [s.t.toFixed(1), mib(s.heap), mib(s.heapTotal), mib(s.wasm), s.nodes, s.listeners,
                          s.time, s.restart]));
  const first = samples[0], last = samples[samples.length - 1];
  const heapGrowth = last.heap - first.heap, wasmGrowth = last.wasm - first.wasm;
  const flat = Math.abs(heapGrowth) < Math.max(256 * 1024, 0.05 * first.heap) && wasmGrowth === 0 &&
               last.nodes - first.nodes <= 0;
  console.log(`first -> last: JS heap ${mib(first.heap)} -> ${mib(last.heap)} (${heapGrowth >= 0 ? '+' : ''}` +
              `${kb(heapGrowth)}), wasm ${mib(first.wasm)} -> ${mib(last.wasm)}, DOM nodes ${first.nodes} -> ` +
              `${last.nodes}: ${flat ? 'flat' : 'GROWS'}`);

  if (opt.profile > 0) {
    console.log(`\nWhere the main thread goes: a ${opt.profile} s trace of each page acquiring, ` +
                'self time in ms per second of wall time (calls per second)');
    const b = await traceRun(browser, base, 'baseline'), o = await traceRun(browser, base, 'orvane');
    const names = [...new Set([...b.self.keys(), ...o.self.keys()])]
        .sort((x, y) => (o.self.get(y) || 0) - (o.self.get(x) || 0)).slice(0, 20);
    const cell = (r, n) => `${((r.self.get(n) || 0) / 1000 / opt.profile).toFixed(1)} (${
        ((r.count.get(n) || 0) / opt.profile).toFixed(0)})`;
    table(['event', 'baseline', 'orvane'], [
      ['main thread busy', (b.busy / 1000 / opt.profile).toFixed(1), (o.busy / 1000 / opt.profile).toFixed(1)],
      ...names.map(n => [n, cell(b, n), cell(o, n)])]);
  }
  console.log(`\n(measured in ${((Date.now() - started) / 1000).toFixed(0)} s)`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(userDataDir, {recursive: true, force: true});
}
