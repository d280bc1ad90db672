// SPDX-License-Identifier: GPL-3.0-or-later
// Orvane in a learning platform (SCORM 1.2): launched by the platform, the
// page reports to the platform's runtime that the lesson is under way, that it
// is passed once a shimming challenge is solved, with a score from the time
// the student took, and how long the session lasted. Launched any other way
// it does nothing at all.
(function () {
  'use strict';

  // The score of a solved challenge: full marks within two minutes, then
  // falling in a straight line to a tenth of them at thirty minutes, and no
  // lower: a challenge solved, however slowly, is still worth something.
  const fullMarksSeconds = 2 * 60;
  const lowestMarksSeconds = 30 * 60;
  const fullMarks = 100;
  const lowestMarks = 10;

  function scoreFor(seconds) {
    if (!(seconds > fullMarksSeconds)) return fullMarks;  // also a clock that went back
    if (seconds >= lowestMarksSeconds) return lowestMarks;
    const fraction = (seconds - fullMarksSeconds) / (lowestMarksSeconds - fullMarksSeconds);
    return Math.round(fullMarks - fraction * (fullMarks - lowestMarks));
  }

  // A window's runtime object, or null; a window of another origin cannot be
  // looked into and has none for us.
  function apiOf(win) {
    try {
      const api = win.API;
      return api && typeof api.LMSInitialize === 'function' ? api : null;
    } catch (e) {
      return null;
    }
  }

  // The search every SCORM 1.2 content makes: this window and its parents, a
  // few levels up (platforms nest the content in frames), then the same from
  // the window that opened this one.
  const deepestNesting = 7;
  function findFrom(win) {
    for (let level = 0; win && level <= deepestNesting; ++level) {
      const api = apiOf(win);
      if (api) return api;
      let parent;
      try {
        parent = win.parent;
      } catch (e) {
        return null;
      }
      if (!parent || parent === win) return null;
      win = parent;
    }
    return null;
  }
  function findApi() {
    const api = findFrom(window);
    if (api) return api;
    let opener = null;
    try {
      opener = window.opener;
    } catch (e) {
      return null;
    }
    return opener ? findFrom(opener) : null;
  }

  const api = findApi();
  if (!api) return;

  // The runtime answers with strings; a platform that misbehaves (throws, or
  // answers nothing) must not stop the simulator.
  function call(name, ...args) {
    try {
      return String(api[name](...args));
    } catch (e) {
      return 'false';
    }
  }
  const get = (element) => call('LMSGetValue', element);
  const set = (element, value) => call('LMSSetValue', element, String(value)) === 'true';
  const commit = () => call('LMSCommit', '');

  if (call('LMSInitialize', '') !== 'true') return;
  const started = performance.now();
  let finished = false;

  // A student who passed in an earlier session stays passed.
  if (get('cmi.core.lesson_status') !== 'passed') set('cmi.core.lesson_status', 'incomplete');
  commit();

  // The best score counts: a slower solution later, in this session or
  // another, does not lower it.
  window.addEventListener('orvane:challengeAnswered', function (event) {
    if (finished || !event.detail || event.detail.solved !== true) return;
    const score = scoreFor(Number(event.detail.seconds));
    const earlier = Number.parseFloat(get('cmi.core.score.raw'));
    set('cmi.core.lesson_status', 'passed');
    if (!(earlier >= score)) {
      set('cmi.core.score.min', 0);
      set('cmi.core.score.max', fullMarks);
      set('cmi.core.score.raw', score);
    }
    commit();
  });

  // SCORM 1.2 writes a span of time as HHHH:MM:SS.
  const longestSession = 9999 * 3600 + 59 * 60 + 59;
  function sessionTime(seconds) {
    const whole = Math.min(Math.max(Math.floor(seconds), 0), longestSession);
    const two = (n) => String(n).padStart(2, '0');
    return String(Math.floor(whole / 3600)).padStart(4, '0') + ':' + two(Math.floor(whole / 60) % 60) + ':' +
           two(whole % 60);
  }

  window.addEventListener('pagehide', function () {
    if (finished) return;
    finished = true;
    set('cmi.core.session_time', sessionTime((performance.now() - started) / 1000));
    commit();
    call('LMSFinish', '');
  });
})();
