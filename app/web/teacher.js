// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page: a new challenge link for the class at the level chosen,
// as text to copy and as a QR code for the projector, and the result codes
// the students hand in, ranked per challenge by their time. The current
// challenge stays in the page's address (teacher.html#N7K2QM6), so a reload
// keeps the link the class already has.
(function () {
  'use strict';
  const byId = function (id) { return document.getElementById(id); };
  let current = null;  // {code, level, seed}

  // The student's page in the same folder, as an absolute address.
  function linkFor(code) {
    return new URL('index.html?challenge=' + code, location.href).href;
  }

  // One canvas pixel a module, with the four modules of white around it that
  // a reader needs; the style scales it without blurring.
  function drawQRCode(text) {
    const qr = qrcode(0, 'M');
    qr.addData(text);
    qr.make();
    const quiet = 4, modules = qr.getModuleCount(), size = modules + 2 * quiet;
    const canvas = byId('QRCode');
    canvas.width = size;
    canvas.height = size;
    const g = canvas.getContext('2d');
    g.fillStyle = '#fff';
    g.fillRect(0, 0, size, size);
    g.fillStyle = '#000';
    for (let row = 0; row < modules; ++row) {
      for (let column = 0; column < modules; ++column) {
        if (qr.isDark(row, column)) g.fillRect(quiet + column, quiet + row, 1, 1);
      }
    }
    canvas.setAttribute('aria-label', 'QR code of the challenge link ' + text);
  }

  function show(challenge) {
    current = challenge;
    byId('ChallengeCode').textContent = challenge.code;
    document.querySelector('input[name="level"][value="' + challenge.level + '"]').checked = true;
    const link = linkFor(challenge.code);
    byId('ChallengeLink').value = link;
    byId('CopyStatus').textContent = '';
    drawQRCode(link);
    history.replaceState(null, '', '#' + challenge.code);
    rank();
  }

  function chosenLevel() {
    const chosen = document.querySelector('input[name="level"]:checked');
    return chosen ? chosen.value : 'normal';
  }

  function newChallenge() {
    show(OrvaneCodes.readChallengeCode(OrvaneCodes.newChallengeCode(chosenLevel())));
  }

  function copyLink() {
    const field = byId('ChallengeLink'), status = byId('CopyStatus');
    field.select();
    const said = function (words) { return function () { status.textContent = words; }; };
    // The asynchronous clipboard is there only on https and on this machine;
    // elsewhere the selected text is copied the older way.
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(field.value).then(said('Copied.'), said('Selected: press Ctrl+C to copy.'));
    } else {
      said(document.execCommand('copy') ? 'Copied.' : 'Selected: press Ctrl+C to copy.')();
    }
  }

  function minutesAndSeconds(seconds) {
    return Math.floor(seconds / 60) + ':' + String(seconds % 60).padStart(2, '0');
  }

  function element(tag, text, className) {
    const e = document.createElement(tag);
    if (text !== undefined) e.textContent = text;
    if (className) e.className = className;
    return e;
  }

  // One table a challenge, fastest first; equal times share a rank. The
  // current challenge comes first, the others in the order they were pasted.
  function rank() {
    const groups = new Map(), mistyped = [];
    if (current) groups.set(current.code, {code: current.code, level: current.level, results: []});
    byId('ResultCodes').value.split(/\r\n|\r|\n/).forEach(function (line) {
      if (!line.trim()) return;
      const result = OrvaneCodes.readResultCode(line);
      if (!result) {
        mistyped.push(line.trim());
        return;
      }
      if (!groups.has(result.challenge)) {
        groups.set(result.challenge, {code: result.challenge, level: result.level, results: []});
      }
      groups.get(result.challenge).results.push(result);
    });

    const ranking = byId('Ranking');
    ranking.textContent = '';
    groups.forEach(function (group) {
      if (group.results.length === 0) return;
      group.results.sort(function (a, b) { return a.seconds - b.seconds || (a.code < b.code ? -1 : a.code > b.code ? 1 : 0); });
      const section = element('section', undefined, 'challenge');
      section.dataset.challenge = group.code;
      const heading = 'Challenge ' + group.code + ' (' + group.level + ')' +
                      (current && group.code === current.code ? ', this link' : ', another link');
      section.appendChild(element('h3', heading));
      const table = element('table');
      const head = table.createTHead().insertRow();
      ['Rank', 'Time', 'Result code'].forEach(function (name) { head.appendChild(element('th', name)); });
      const body = table.createTBody();
      group.results.forEach(function (result, i) {
        const row = body.insertRow();
        const place = i > 0 && result.seconds === group.results[i - 1].seconds ? body.rows[i - 1].cells[0].textContent
                                                                                  : String(i + 1);
        row.appendChild(element('td', place));
        row.appendChild(element('td', minutesAndSeconds(result.seconds)));
        row.appendChild(element('td', result.code, 'code'));
      });
      section.appendChild(table);
      ranking.appendChild(section);
    });
    if (mistyped.length > 0) {
      const section = element('section', undefined, 'mistyped');
      section.appendChild(element('h3', 'Mistyped'));
      section.appendChild(element('p', 'These lines are no result code: a character is wrong, missing or one too ' +
                                       'many. Ask the student to read the code on the page again.'));
      const list = element('ul');
      mistyped.forEach(function (line) { list.appendChild(element('li', line, 'code')); });
      section.appendChild(list);
      ranking.appendChild(section);
    }
  }

  function fullScreen() {
    const figure = byId('QRFigure');
    if (document.fullscreenElement) document.exitFullscreen();
    else if (figure.requestFullscreen) figure.requestFullscreen();
  }

  document.querySelectorAll('input[name="level"]').forEach(function (radio) {
    radio.addEventListener('change', newChallenge);
  });
  byId('NewChallenge').addEventListener('click', newChallenge);
  byId('CopyLink').addEventListener('click', copyLink);
  byId('QRFullScreen').addEventListener('click', fullScreen);
  byId('ResultCodes').addEventListener('input', rank);
  // Codes the browser put back into the box after a reload.
  window.addEventListener('pageshow', rank);

  const kept = OrvaneCodes.readChallengeCode(decodeURIComponent(location.hash.slice(1)));
  if (kept) show(kept);
  else newChallenge();
})();
