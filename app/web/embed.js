// SPDX-License-Identifier: GPL-3.0-or-later
// Orvane in another page's frame: the page around it hears, by postMessage,
// that a scramble began, that the student answered, that a scan started and
// that the sample was revealed, and may ask what the simulator is doing.
// The messages say only that much: never a result code, a hidden error or a
// sample's values, so they go to any parent ("*"). A page shown on its own
// sends nothing.
(function () {
  'use strict';
  const parent = window.parent;
  if (!parent || parent === window) return;

  function tell(message) {
    message.source = 'orvane';
    try {
      parent.postMessage(message, '*');
    } catch (e) {
      // A parent gone while the frame closes hears nothing.
    }
  }

  // A challenge runs from a scramble to the answer.
  let running = null;  // its level while it runs

  window.addEventListener('orvane:challengeStarted', function (event) {
    running = String(event.detail.level);
    tell({type: 'challengeStarted', level: running});
  });
  window.addEventListener('orvane:challengeAnswered', function (event) {
    running = null;
    tell({type: 'challengeAnswered', seconds: Number(event.detail.seconds), solved: event.detail.solved === true});
  });
  window.addEventListener('orvane:scanStarted', function () {
    tell({type: 'scanStarted'});
  });
  window.addEventListener('orvane:sampleRevealed', function () {
    tell({type: 'sampleRevealed'});
  });

  // Whether an acquisition runs: the form knows; null until it is built.
  function scanning() {
    try {
      if (typeof _orvane_scanning !== 'function') return null;
      const answer = _orvane_scanning();
      return answer < 0 ? null : answer === 1;
    } catch (e) {
      return null;
    }
  }

  window.addEventListener('message', function (event) {
    const asked = event.data;
    if (event.source !== parent || !asked || asked.source !== 'orvane-parent' || asked.type !== 'getState') return;
    const now = scanning();
    const state = {
      source: 'orvane',
      type: 'state',
      ready: now !== null,
      challengeRunning: running !== null,
      level: running,
      scanning: now === true,
      language: document.documentElement.lang,
    };
    // A parent of no origin (a sandboxed frame, a file) can only be answered
    // with "*"; the state is no secret.
    event.source.postMessage(state, event.origin && event.origin !== 'null' ? event.origin : '*');
  });
})();
