// SPDX-License-Identifier: GPL-3.0-or-later
// Before the program loads: from a web server, the page keeps an offline copy
// of itself (sw.js); opened from a file, it says why it cannot run.
(function () {
  if (location.protocol === 'file:') {
    // A page opened from a file may fetch nothing beside it, neither the
    // program's WebAssembly nor its fonts: the program is told not to try,
    // and the student reads what to do instead of a blank page. The
    // catalogues live in the WebAssembly, so this sentence stays in English.
    window.Module = window.Module || {};
    window.Module.instantiateWasm = function () { return {}; };
    const note = document.createElement('p');
    note.id = 'ServedOnly';
    note.setAttribute('role', 'alert');
    note.textContent = 'Browsers run Orvane only when a web server sends it, not from a file opened on the disk. ' +
        'In Orvane\'s source folder, ./orvane.sh web builds the page and serves it at http://127.0.0.1:8000/; ' +
        'any static web server that serves this folder will do as well.';
    document.body.prepend(note);
    return;
  }
  // Browsers offer service workers over https and on this machine
  // (localhost, 127.0.0.1) only; elsewhere the page runs online as before.
  if (!/^https?:$/.test(location.protocol) || !('serviceWorker' in navigator)) return;
  // After the page's own loading, so the copy does not slow the first visit.
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').then(function () {
      return navigator.serviceWorker.ready;
    }).then(function (registration) {
      // On the first visit the page loads before the worker is there: what
      // it fetched past the worker, then or while the worker took it in (a
      // language's font), the worker fetches again to keep.
      new PerformanceObserver(function (list) {
        const missed = list.getEntries().filter(function (entry) { return entry.workerStart === 0; })
            .map(function (entry) { return entry.name; });
        if (missed.length > 0) registration.active.postMessage({keep: missed});
      }).observe({type: 'resource', buffered: true});
    }).catch(function (e) {
      console.warn('Orvane keeps no offline copy: ' + e.message);
    });
  });
})();
