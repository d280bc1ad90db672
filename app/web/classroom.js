// SPDX-License-Identifier: GPL-3.0-or-later
// A class's challenge on the student's page (index.html?challenge=CODE): a
// line over the form says which challenge the link holds and, once it is
// solved, the time and the result code to hand in. It follows the form
// through the events the form tells the page (orvane:*), and its words come
// from the program's catalogue, in the language the student chose. Without
// a code in the address it makes nothing at all.
(function () {
  'use strict';

  // What the line says, kept to be said again when the language changes:
  // waiting for the scramble of the level, running, solved, not solved,
  // replaced by another scramble, or the code refused.
  const now = {kind: '', code: '', level: '', seconds: 0, result: '', why: ''};
  let line = null;

  const tr = function (text) { return Orvane.tr(text); };
  // The catalogue's places %1, %2... filled in one pass.
  const fill = function (text, values) {
    return text.replace(/%(\d)/g, function (place, n) { return n >= 1 && n <= values.length ? values[n - 1] : place; });
  };

  function waitingWords(level) {
    if (level === 'easy') return tr('Class challenge %1: Scramble Easy. Click Scramble Easy to start.');
    if (level === 'hard') return tr('Class challenge %1: Scramble Hard. Click Scramble Hard to start.');
    return tr('Class challenge %1: Scramble (normal). Click Scramble to start.');
  }

  // The result code as text to select whole with one click, and a button
  // that copies it.
  function resultCode() {
    const code = document.createElement('span');
    code.className = 'result-code';
    code.textContent = now.result;
    const copy = document.createElement('button');
    copy.type = 'button';
    copy.textContent = tr('Copy');
    copy.addEventListener('click', function () {
      const chosen = window.getSelection();
      chosen.selectAllChildren(code);
      const copied = function () { copy.textContent = tr('Copied'); };
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(now.result).then(copied, function () {
          // Refused by the browser: the code stays selected for Ctrl+C.
        });
      } else if (document.execCommand && document.execCommand('copy')) {
        copied();
      }
    });
    return [code, document.createTextNode(' '), copy];
  }

  function render() {
    if (!line) {
      line = document.createElement('p');
      line.id = 'ClassChallenge';
      line.setAttribute('role', 'status');
      const stage = document.getElementById('Stage');
      document.body.insertBefore(line, stage || document.body.firstChild);
    }
    const before = line.getBoundingClientRect().height;
    let words = '', parts = null;
    switch (now.kind) {
      case 'waiting': words = fill(waitingWords(now.level), [now.code]); break;
      case 'running':
        words = fill(tr('Class challenge %1 is on: bring the lock level above 53 with lock gain and lock power at 20, ' +
                        'then click Answer.'), [now.code]);
        break;
      case 'solved': {
        const template = fill(tr('Solved in %1 min %2 s. Your result code: %3'),
                              [String(Math.floor(now.seconds / 60)), String(now.seconds % 60), '%3']);
        const at = template.indexOf('%3');
        parts = at < 0 ? [template, ' '].concat(resultCode())
                       : [template.slice(0, at)].concat(resultCode(), [template.slice(at + 2)]);
        break;
      }
      case 'unsolved':
        words = fill(tr('Class challenge %1 is not solved: the lock level was not above 53 with lock gain and lock ' +
                        'power at 20. Open the link again to try once more.'), [now.code]);
        break;
      case 'replaced':
        words = fill(tr('Class challenge %1 was replaced by a new scramble. Open the link again to start it afresh.'),
                     [now.code]);
        break;
      case 'refused': words = now.why + ' ' + tr('Orvane runs without a class challenge.'); break;
    }
    line.textContent = '';
    (parts || [words]).forEach(function (part) {
      line.appendChild(typeof part === 'string' ? document.createTextNode(part) : part);
    });
    line.dataset.state = now.kind;
    // The form fits the window less this line (face.js): fit it again when
    // the line came or its height changed.
    if (line.getBoundingClientRect().height !== before && typeof Orvane !== 'undefined' && Orvane.applyZoom) {
      Orvane.applyZoom();
    }
  }

  function on(name, handle) {
    window.addEventListener('orvane:' + name, function (e) { handle(e.detail || {}); });
  }

  on('challenge', function (d) {
    Object.assign(now, {kind: 'waiting', code: d.code, level: d.level});
    render();
  });
  on('challengeRefused', function (d) {
    Object.assign(now, {kind: 'refused', why: d.why || ''});
    render();
  });
  // The class's challenge is the next scramble of its level; any scramble
  // after it draws other errors, and the class's is spent.
  on('challengeStarted', function (d) {
    if (now.kind === 'waiting' && d.level === now.level) now.kind = 'running';
    else if (now.kind === 'running') now.kind = 'replaced';
    else return;
    render();
  });
  // A solved class challenge stays on the line whatever comes after: the
  // code is the student's to hand in.
  on('challengeAnswered', function (d) {
    if (now.kind !== 'running') return;
    if (d.resultCode) Object.assign(now, {kind: 'solved', seconds: d.seconds, result: d.resultCode});
    else now.kind = 'unsolved';
    render();
  });

  // The student chose another language: the page's lang changes with it.
  new MutationObserver(function () {
    if (line) render();
  }).observe(document.documentElement, {attributes: true, attributeFilter: ['lang']});
})();
