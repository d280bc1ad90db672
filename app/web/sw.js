// SPDX-License-Identifier: GPL-3.0-or-later
// The page's offline copy. The build writes its version (a hash of the site's
// files) and the files it holds into this script, so every build is a new
// script to the browser: it installs the new copy beside the old one and
// swaps them whole, never a mix of two builds (orvane.js and orvane.wasm only
// run with each other).
//
// When the swap happens: a page keeps the build it was loaded with until it
// is closed, whatever the server publishes meanwhile; a student halfway
// through a challenge is never reloaded under their hands. The browser looks
// for a new build at each visit and installs it in the background; the next
// load of the page, when no other tab of it is open, is answered with an
// immediate reload that the new build serves. So a new build shows at the
// second load after it is published, and at once to a page opened offline
// after it was installed.
const version = '@ORVANE_SITE_VERSION@';
const precache = @ORVANE_PRECACHE@;

// Caches belong to the whole origin: the name carries this copy's folder, so
// two Orvanes published side by side on one server keep their own.
const prefix = 'orvane ' + self.registration.scope + ' ';
const current = prefix + version;
const takeOver = 'orvane: take over';

// Past the HTTP cache to the server: a copy made of stale files would carry
// the new version's name.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(current).then((cache) =>
    cache.addAll(precache.map((name) => new Request(name, {cache: 'no-cache'})))));
});

// Older copies of this folder go once this one serves; the page that first
// installed the worker is taken in at once, so the fonts it fetches later
// (each language's glyphs on first use) are kept too.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(prefix) && name !== current) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === takeOver) self.skipWaiting();
  else if (Array.isArray(event.data?.keep)) event.waitUntil(keep(event.data.keep));
});

// The file a request stands for: the address's query (?challenge=, ?lang=)
// is read by the page, not the server, and the folder is its index.html.
function fileOf(address) {
  const url = new URL(address);
  url.search = '';
  url.hash = '';
  if (url.pathname.endsWith('/')) url.pathname += 'index.html';
  return url.href;
}

async function answer(event) {
  const request = event.request;
  if (request.mode === 'navigate' && self.registration.waiting &&
      (await self.clients.matchAll({type: 'window'})).length < 2) {
    // The one page of the old build is being replaced: let the new build in
    // and load again, from it.
    self.registration.waiting.postMessage(takeOver);
    return new Response('', {headers: {'Refresh': '0'}});
  }
  const cache = await caches.open(current);
  const file = fileOf(request.url);
  const kept = await cache.match(file);
  if (kept) return kept;
  // A file not in the copy (a language's font): from the server, and kept
  // for the next time with this build.
  const response = await fetch(request);
  if (response.status === 200 && response.type === 'basic') event.waitUntil(cache.put(file, response.clone()));
  return response;
}

// What the page that installed the worker fetched before the worker took it
// in (its language's font): kept as if it had passed through. Offline, it is
// kept on its next use instead.
async function keep(addresses) {
  const cache = await caches.open(current);
  for (const address of addresses) {
    if (typeof address !== 'string' || !address.startsWith(self.registration.scope)) continue;
    const file = fileOf(address);
    if (await cache.match(file)) continue;
    try {
      const response = await fetch(file);
      if (response.status === 200 && response.type === 'basic') await cache.put(file, response);
    } catch {
      // Not kept this time.
    }
  }
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || !event.request.url.startsWith(self.registration.scope)) return;
  event.respondWith(answer(event));
});
