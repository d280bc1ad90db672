// SPDX-License-Identifier: GPL-3.0-or-later
// Challenge and result codes on the teacher's page, made and read exactly as
// the program makes and reads them (shims/ChallengeCode.cpp):
//
//   challenge  E|N|H + 5 characters of seed + check        "N7K2QM6"
//   result     challenge "-" seconds (1 to 4 characters) + check
//
// Crockford's base 32 (no I, L, O or U; read without regard to case, O as 0,
// I and L as 1) and a Luhn mod 32 check character, which catches every
// mistyped character and nearly every swap of two neighbours. It catches
// typing mistakes, not cheating: anyone who knows the rule can make a code.
// A classic script: the page and the tests under Node read OrvaneCodes.
var OrvaneCodes = (function () {
  'use strict';
  const digits = '0123456789ABCDEFGHJKMNPQRSTVWXYZ';
  const base = 32;
  const seedCharacters = 5;
  const longestSeconds = 4;
  const seeds = 1 << 25;
  const levels = {E: 'easy', N: 'normal', H: 'hard'};
  const letters = {easy: 'E', normal: 'N', hard: 'H'};

  function valueOf(c) {
    let upper = c.toUpperCase();
    if (upper === 'O') upper = '0';
    if (upper === 'I' || upper === 'L') upper = '1';
    const at = upper.length === 1 ? digits.indexOf(upper) : -1;
    return at < 0 ? null : at;
  }

  // From the right, every second value doubled and its base-32 digits added;
  // the check makes the sum a multiple of 32. The dash counts for nothing.
  function checkCharacter(text) {
    let sum = 0, doubled = true;
    for (let i = text.length - 1; i >= 0; --i) {
      const value = valueOf(text[i]);
      if (value === null) continue;
      let v = value * (doubled ? 2 : 1);
      v = Math.floor(v / base) + (v % base);
      sum += v;
      doubled = !doubled;
    }
    return digits[(base - (sum % base)) % base];
  }

  function inBase32(value, width) {
    let text = '';
    for (let i = 0; i < width; ++i) {
      text = digits[value % base] + text;
      value = Math.floor(value / base);
    }
    return text;
  }

  // A line as pasted, as a code is compared: without blanks anywhere in it
  // (a code pasted with spaces, or split over a tab), in capitals, O as 0 and
  // I or L as 1, and the dashes a word processor makes as the plain dash.
  function canonical(text) {
    let out = '';
    for (const c of String(text).replace(/\s+/g, '').replace(/[\u2010-\u2015\u2212]/g, '-')) {
      const value = valueOf(c);
      out += value === null ? c : digits[value];
    }
    return out;
  }

  function challengeCode(level, seed) {
    const letter = letters[level];
    if (!letter) throw new RangeError('a level is easy, normal or hard, not ' + level);
    const text = letter + inBase32(((seed % seeds) + seeds) % seeds, seedCharacters);
    return text + checkCharacter(text);
  }

  // A challenge drawn from the browser's cryptographic generator: 25 bits of
  // seed, so that codes of one class hardly ever meet.
  function newChallengeCode(level) {
    const words = new Uint32Array(1);
    crypto.getRandomValues(words);
    return challengeCode(level, words[0] >>> 7);
  }

  // The code a student hands in for a challenge solved in so many seconds,
  // capped at the longest a code holds; the program makes it, the page only
  // for showing how a table of them reads.
  function resultCode(challenge, seconds) {
    const whole = Math.min(Math.max(Math.round(seconds), 0), Math.pow(base, longestSeconds) - 1);
    const text = challenge + '-' + inBase32(whole, longestSeconds).replace(/^0+(?=.)/, '');
    return text + checkCharacter(text);
  }

  // {code, level, seed}, or null when the text is no challenge code.
  function readChallengeCode(typed) {
    const text = canonical(typed);
    if (text.length !== 2 + seedCharacters || !levels[text[0]]) return null;
    let seed = 0;
    for (let i = 1; i < text.length; ++i) {
      const value = valueOf(text[i]);
      if (value === null) return null;
      if (i <= seedCharacters) seed = seed * base + value;
    }
    if (checkCharacter(text.slice(0, -1)) !== text[text.length - 1]) return null;
    return {code: text, level: levels[text[0]], seed: seed};
  }

  // {code, challenge, level, seconds}, or null when the text is no result
  // code or a character of it is mistyped.
  function readResultCode(typed) {
    const text = canonical(typed);
    const dash = text.indexOf('-');
    const challengeLength = 2 + seedCharacters;
    if (dash !== challengeLength || text.length < dash + 3 || text.length > dash + 2 + longestSeconds) return null;
    let seconds = 0;
    for (let i = dash + 1; i < text.length; ++i) {
      const value = valueOf(text[i]);
      if (value === null) return null;
      if (i + 1 < text.length) seconds = seconds * base + value;
    }
    if (checkCharacter(text.slice(0, -1)) !== text[text.length - 1]) return null;
    const challenge = readChallengeCode(text.slice(0, dash));
    if (!challenge) return null;
    return {code: text, challenge: challenge.code, level: challenge.level, seconds: seconds};
  }

  return {
    levels: ['easy', 'normal', 'hard'],
    challengeCode: challengeCode,
    resultCode: resultCode,
    newChallengeCode: newChallengeCode,
    readChallengeCode: readChallengeCode,
    readResultCode: readResultCode,
  };
})();
