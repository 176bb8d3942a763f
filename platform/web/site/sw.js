// Offline play: every file of one build is kept in one cache and served from there first, so after
// one visit the game starts without a network. platform/web/make-site.py stamps the build and its files;
// a new build is a new worker, which fills its own cache, takes over at once and deletes the older
// ones. A page asks for its files with its build (?v=), so it is never served another build's file.
'use strict';

const BUILD = '@BUILD@';
const FILES = ['@FILES@'];
// The game's caches, apart from any other game's on the same origin.
const NAME = '@NAME@';
const PREFIX = `${NAME}-`;
const CACHE = `${PREFIX}${BUILD}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      // Past the browser's HTTP cache, which may still hold an older build's files.
      await cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })));
    } catch (error) {
      await caches.delete(CACHE);
      throw error;
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const version = url.searchParams.get('v');
  if (version !== null && version !== BUILD) return;  // another build's page: the network answers
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // Every page of the site is the game's page.
    const key = request.mode === 'navigate' ? 'index.html' : request;
    const cached = await cache.match(key, { ignoreSearch: true });
    return cached || fetch(request);
  })());
});
