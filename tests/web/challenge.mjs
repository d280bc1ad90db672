// SPDX-License-Identifier: GPL-3.0-or-later
// A class's easy challenge solved the way a student who knows the answers
// would: Scramble Easy, Z0 to Z2 stepped to the answers with clicks, Answer.
// The answers come from a first run of the same challenge code, answered
// at once: its message box shows the right settings.
import assert from 'node:assert/strict';
import {answerMessage} from './site.mjs';

// E (easy), the seed 0SC0R and its check character.
export const easyChallenge = 'E0SC0RG';

const sel = (id) => `[id="${id}"]`;
const caption = (frame, id) => frame.$eval(sel(id), (e) => (e.querySelector('.caption') ?? e).textContent);

// Resolves once the form in the page or frame shows its first values.
export async function formShown(frame) {
  await frame.waitForFunction(() => /^[0-9.]+$/.test(document.querySelector('#Info .caption')?.textContent ?? ''));
}

// The settings of Z0, Z1 and Z2 that cancel the easy challenge's hidden
// errors (Z0 at its standard value), from a page of its own at the site's
// address.
export async function answersOf(browser, siteUrl) {
  const page = await browser.newPage();
  try {
    await page.goto(`${siteUrl}?challenge=${easyChallenge}`);
    await formShown(page);
    await page.click('#ScrambleEasy');
    await page.click('#Walkup');
    await answerMessage(page);
    const answers = [];
    for (const index of [0, 1, 2]) answers.push(Number(await caption(page, `ShimLabel(${index})`)));
    return answers;
  } finally {
    await page.close();
  }
}

// In a page or frame opened with the easy challenge's code: the scramble,
// the three shims set with left and right clicks, and Answer; resolves to
// the message the student reads.
export async function solve(frame, answers) {
  await frame.click('#ScrambleEasy');
  // A middle click changes nothing but writes every label: Z0's shows its
  // design caption until then.
  await frame.click(sel('KeyIn(0)'), {button: 'middle'});
  for (const [index, want] of answers.entries()) {
    let now = Number(await caption(frame, `ShimLabel(${index})`));
    while (now !== want) {
      await frame.click(sel(`KeyIn(${index})`), {button: want < now ? 'left' : 'right'});
      const next = Number(await caption(frame, `ShimLabel(${index})`));
      assert.equal(Math.abs(next - now), 1, `Z${index} steps by one`);
      now = next;
    }
  }
  await frame.click('#Walkup');
  const box = await answerMessage(frame);
  assert.match(box.lines[0], /^You got it in/, 'the challenge is solved');
  return box;
}
