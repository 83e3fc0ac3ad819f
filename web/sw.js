// The page's service worker: keeps every file of one build in a cache named after the
// build, so that after one visit the game starts with no network at all.
//
// A new build (a changed sw.js: its build id) installs beside the one in use, fetching all
// of its files into its own cache, and then waits: the page shows "A new version is ready"
// and asks it to take over only when the player taps "Reload", so no game ever runs on
// files of two builds. Once it is in use, the caches of older builds are deleted.
'use strict';

const BUILD = '@BUILD_ID@';
const CACHE_PREFIX = 'quorvane-';
const CACHE = CACHE_PREFIX + BUILD;
// Relative to this script: the page's address itself ('./') and every file of the site.
const FILES = @BUILD_FILES@;

self.addEventListener('install', (event) => {
  // 'no-cache': the browser's HTTP cache may answer only what the server confirms is current,
  // never an older build's file it still holds.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's Reload: this build takes over from the one in use.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

// A file of this build comes from its cache. Anything else goes to the network untouched
// and is not kept: without a connection it fails as it would without this worker.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: request.mode === 'navigate' }))
    .then((cached) => cached || fetch(request)));
});
