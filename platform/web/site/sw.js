// Offline play: every file of one build is kept in one cache and served from there first, so after
// one visit the game starts without a network. platform/web/make-site.py stamps the build and each
// file's size and hash; nothing that differs from them is ever kept, so a file cut short or damaged
// on its way cannot break later starts. A new build is a new worker, which fills its own cache, takes
// over at once and deletes the older ones. A page asks for its files with its build (?v=), so it is
// never served another build's file.
'use strict';

const BUILD = '@BUILD@';
// Each file of the site: its size and SHA-256 as the build wrote them.
const FILES = {"@FILES@": 0};
// The game's caches, apart from any other game's on the same origin.
const NAME = '@NAME@';
const PREFIX = `${NAME}-`;
const CACHE = `${PREFIX}${BUILD}`;

// What is wrong with `response` as `file` of this build, or null when it is just what was built.
async function problem(file, response) {
  if (!response.ok) return `HTTP ${response.status}`;
  const [size, sum] = FILES[file];
  const bytes = await response.arrayBuffer();
  if (bytes.byteLength !== size) return `${bytes.byteLength} bytes of ${size}`;
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  const hex = Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
  return hex === sum ? null : 'contents differ from the build\'s';
}

// The site's file a request asks for, relative to the worker's scope ('' is the page).
function fileOf(request) {
  if (request.mode === 'navigate') return 'index.html';
  const path = new URL(request.url).pathname.slice(new URL(self.registration.scope).pathname.length);
  return path === '' ? 'index.html' : decodeURIComponent(path);
}

// A file by the address the page itself asks for it by, so the browser's cache of the page's own
// fetches can answer: the page at the scope, its scripts and program by build.
function asked(file) {
  if (file === 'index.html') return './';
  return /\.(js|wasm|data|woff2)$/.test(file) ? `${file}?v=${BUILD}` : file;
}

// Keeps what the page already fetched and kept (loader.js puts the program's files here on a first
// visit), and fetches the rest: the browser's cache may answer, and anything not as built is fetched
// again past it.
async function fill(cache) {
  await Promise.all(Object.keys(FILES).map(async (file) => {
    const kept = await cache.match(file);
    if (kept && !(await problem(file, kept))) return;
    let why = '';
    for (const mode of ['no-cache', 'reload']) {
      const response = await fetch(new Request(asked(file), { cache: mode }));
      why = await problem(file, response.clone());
      if (!why) {
        await cache.put(file, response);
        return;
      }
    }
    throw new Error(`${file} is not as built (${why}); offline play waits for the next start`);
  }));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      await fill(cache);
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
  const file = fileOf(request);
  if (!(file in FILES)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // A retry asks past every cache, for a file that was not as built.
    const cached = request.cache === 'reload' ? null : await cache.match(file);
    if (cached) return cached;
    const response = await fetch(request);
    // Kept only once it has all arrived as built.
    const checked = response.clone(), kept = response.clone();
    event.waitUntil(problem(file, checked).then((why) => (why ? null : cache.put(file, kept))).catch(() => {}));
    return response;
  })());
});
