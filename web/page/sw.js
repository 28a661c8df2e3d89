// SPDX-License-Identifier: GPL-3.0-or-later
// The site's service worker: keeps one version of the whole site (page, game, game
// folder, synthesiser, soundfont) so the game plays with no network. scripts/web.sh
// writes the version and its files (self.d2Precache) at the top of the served copy, so
// any change to the site is a new worker, which waits until the player takes it.

const precache = self.d2Precache || { version: 'unbuilt', files: [] };
const cacheName = `dravick2-${precache.version}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) =>
        cache.addAll(precache.files.map((f) => new Request(f, { cache: 'reload' }))),
      ),
  );
});

// The old versions go once this one is taken; the pages open now come under it.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((n) => n.startsWith('dravick2-') && n !== cacheName)
            .map((n) => caches.delete(n)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// The page asks for the waiting version when the player says so.
self.addEventListener('message', (event) => {
  if (event.data === 'take-new-version') self.skipWaiting();
});

// The site's own files from this version's cache, whatever their query (links carry
// ?replay=); everything else, a replay on another server among them, from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches
      .open(cacheName)
      .then((cache) =>
        cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request)),
      ),
  );
});
