// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page and the program agree on challenge and result codes:
// codes the program makes read back on the page as the same challenge and
// time, challenge codes the page makes read back in the program as the same
// level and seed, and any text, a typo or not, is a code to both or to
// neither. The program's side is compiled for Node (ORVANE_CHALLENGE_SAMPLES
// names it); the page's is app/web/challenge-codes.js, loaded as the page
// loads it.
import {test, before} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import vm from 'node:vm';

const script = new URL('../../app/web/challenge-codes.js', import.meta.url);
const digits = '0123456789ABCDEFGHJKMNPQRSTVWXYZ';
let codes, made;

// What the program reads in each text: [{challenge: {code, level, seed} | null,
// result: {challenge, seconds} | null}], in the order given.
function programReads(texts) {
  return program('read', ...texts);
}

// Runs the program, which writes its JSON into a file of a fresh folder.
function program(...args) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'orvane-codes-'));
  try {
    const file = path.join(folder, 'codes.json');
    execFileSync(process.execPath, ['--no-experimental-fetch', process.env.ORVANE_CHALLENGE_SAMPLES, file, ...args]);
    return JSON.parse(fs.readFileSync(file, 'utf8'));
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// What the page reads in the same texts, in the program's terms.
function pageReads(texts) {
  return texts.map((text) => {
    const c = codes.readChallengeCode(text), r = codes.readResultCode(text);
    return {challenge: c && {code: c.code, level: c.level, seed: c.seed},
            result: r && {challenge: r.challenge, seconds: r.seconds}};
  });
}

before(() => {
  assert.ok(process.env.ORVANE_CHALLENGE_SAMPLES, 'ORVANE_CHALLENGE_SAMPLES names the program that makes codes');
  // As a classic script in the page: its OrvaneCodes is a global.
  vm.runInThisContext(fs.readFileSync(script, 'utf8'), {filename: script.pathname});
  codes = globalThis.OrvaneCodes;
  made = program();
});

test('the program\'s challenge codes read on the page as their level and seed, and the page writes them alike', () => {
  assert.ok(made.challenges.length > 300);
  for (const {code, level, seed} of made.challenges) {
    assert.deepEqual(codes.readChallengeCode(code), {code, level, seed}, code);
    assert.equal(codes.challengeCode(level, seed), code, `${level} ${seed}`);
  }
});

test('the program\'s result codes read on the page as their challenge and seconds, up to the longest a code holds', () => {
  const seconds = new Set();
  for (const {code, challenge, seconds: s} of made.results) {
    const read = codes.readResultCode(code);
    assert.ok(read, `${code} is read`);
    assert.deepEqual([read.challenge, read.seconds, read.code], [challenge, s, code], code);
    assert.equal(codes.resultCode(challenge, s), code, `${challenge} in ${s} s`);
    seconds.add(s);
  }
  for (const s of [0, 31, 32, 192, 32 ** 4 - 1]) assert.ok(seconds.has(s), `a result of ${s} s is among them`);
});

test('challenge codes drawn on the page read in the program as their level and seed', () => {
  const drawn = [];
  for (const level of codes.levels) {
    for (let i = 0; i < 100; ++i) drawn.push(codes.newChallengeCode(level));
    drawn.push(codes.challengeCode(level, 0), codes.challengeCode(level, 2 ** 25 - 1));
  }
  assert.ok(new Set(drawn).size > drawn.length - 10, 'the page draws new seeds each time');
  const program = programReads(drawn);
  drawn.forEach((code, i) => {
    const page = codes.readChallengeCode(code);
    assert.ok(page && page.seed >= 0 && page.seed < 2 ** 25, code);
    assert.deepEqual(program[i].challenge, {code, level: page.level, seed: page.seed}, code);
  });
});

// Typed as a student or a teacher might: another case, the letters a code
// never holds, blanks around it, one character changed, two neighbours
// swapped, one character too many or too few.
function variants(code) {
  const out = [code, code.toLowerCase(), `  ${code}\t`, code.replace(/0/g, 'O').replace(/1/g, 'l'), code.replace(/1/g, 'I'),
               code.slice(0, -1), code + '7', code.replace('-', ''), code.replace('-', '--'), 'X' + code.slice(1)];
  for (let at = 0; at < code.length; ++at) {
    if (code[at] === '-') continue;
    for (const d of digits) if (d !== code[at]) out.push(code.slice(0, at) + d + code.slice(at + 1));
    if (at + 1 < code.length && code[at + 1] !== code[at]) {
      out.push(code.slice(0, at) + code[at + 1] + code[at] + code.slice(at + 2));
    }
  }
  return out;
}

test('a code, a typo of one or a text that is none reads the same to the page and the program', () => {
  const samples = [made.challenges[0].code, made.challenges[5].code, made.challenges.at(-1).code,
                   made.results[6].code, made.results[12].code, made.results.at(-2).code];
  const texts = samples.flatMap(variants).concat(['', '-', 'N', 'hello', 'N7K2QM6-', 'E00000-00000000']);
  const program = programReads(texts), page = pageReads(texts);
  assert.equal(program.length, texts.length);
  let refused = 0;
  texts.forEach((text, i) => {
    assert.deepEqual(page[i], {challenge: program[i].challenge, result: program[i].result}, JSON.stringify(text));
    refused += !page[i].challenge && !page[i].result;
  });
  assert.ok(refused > texts.length * 0.9, `${refused} of ${texts.length} refused`);
});

test('on the page a pasted code may have blanks inside and a word processor\'s dash', () => {
  const {code, challenge, seconds} = made.results[6];
  const [head, tail] = code.split('-');
  for (const pasted of [`${head.slice(0, 3)} ${head.slice(3)} - ${tail}`, `${head}\u2013${tail}`, ` ${code.toLowerCase()} `]) {
    const read = codes.readResultCode(pasted);
    assert.deepEqual(read && [read.challenge, read.seconds], [challenge, seconds], pasted);
  }
});
