// Written into the page itself (make-site.py), so that it runs when loader.js cannot: a host.js or
// loader.js that is missing, cut short, damaged (its integrity fails), broken or stalled still ends on
// the loading screen's message and retry. Once loader.js runs, it takes over.
(function () {
  'use strict';
  const NAME = '@NAME@';
  const BUILD = '@BUILD@';
  const SIZES = { 'host.js': Number('@SIZE:host.js@'), 'loader.js': Number('@SIZE:loader.js@') };
  const STALL_MS = (window.orvexTestHooks && window.orvexTestHooks.stallMs) || 20000;
  const DIAGNOSE_MS = 5000;
  let failed = false;
  let diagnosing = false;
  let stallTimer = 0;

  const kb = (bytes) => Math.round(bytes / 1024);

  // What a second look at the file finds: what the script element cannot say.
  async function diagnose(file) {
    const aborter = new AbortController();
    const timer = setTimeout(() => aborter.abort(), DIAGNOSE_MS);
    try {
      const response = await fetch(`${file}?v=${BUILD}`, { signal: aborter.signal });
      if (!response.ok) return `${file} could not be downloaded (HTTP ${response.status})`;
      let bytes;
      try {
        bytes = (await response.arrayBuffer()).byteLength;
      } catch (error) {
        if (aborter.signal.aborted) throw error;
        return `${file} broke off while downloading`;
      }
      if (bytes < SIZES[file]) return `${file} arrived cut short: ${kb(bytes)} of ${Math.max(1, kb(SIZES[file]))} KB`;
      return `${file} arrived damaged: its contents differ from the build's`;
    } catch (error) {
      return aborter.signal.aborted ? `${file} stopped downloading (nothing arrived for ${DIAGNOSE_MS / 1000} s)`
        : `${file} could not be downloaded (no network, or the connection broke off)`;
    } finally {
      clearTimeout(timer);
    }
  }

  function show(text) {
    if (failed || (window.OrvexLoader && window.OrvexLoader.failed)) return;
    failed = true;
    if (stallTimer) clearTimeout(stallTimer);
    console.error(`${NAME}: ${text}`);
    const screen = document.getElementById('loading');
    screen.hidden = false;
    screen.classList.add('failed');
    screen.querySelector('.message').textContent = `${document.title} could not start: ${text}`;
    const retry = screen.querySelector('.retry');
    retry.hidden = false;
    retry.onclick = () => again();
    retry.focus();
  }

  // A retry never gets the bad copy back: it leaves the offline cache, and the next start fetches past
  // the browser's cache.
  async function again() {
    try {
      sessionStorage.setItem(`${NAME}-refetch`, 'all');
      const drop = (async () => {
        for (const cache of await caches.keys()) {
          if (!cache.startsWith(`${NAME}-`)) continue;
          const opened = await caches.open(cache);
          for (const file of Object.keys(SIZES)) await opened.delete(file, { ignoreSearch: true });
        }
      })();
      await Promise.race([drop, new Promise((resolve) => setTimeout(resolve, 2000))]);
    } catch (error) {
      // No cache or no storage: nothing kept to drop.
    }
    location.reload();
  }

  function scriptFailed(file) {
    if (failed || diagnosing) return;
    diagnosing = true;
    diagnose(file).then(show);
  }

  // Over file: the scripts' integrity cannot be checked, and nothing else would work either.
  if (location.protocol === 'file:') {
    show('the page was opened as a file. Serve its folder over http and open it from there '
      + '(python3 -m http.server --directory FOLDER)');
  }
  window.addEventListener('error', (event) => {
    const file = Object.keys(SIZES).find((name) => event.filename && event.filename.includes(`/${name}`));
    if (file && !window.OrvexLoader) show(`${file} did not run (${event.message})`);
  });
  stallTimer = setTimeout(() => {
    if (window.OrvexLoader || diagnosing) return;
    const missing = window.OrvexHost ? 'loader.js' : 'host.js';
    show(`${missing} stopped downloading (it had not run after ${STALL_MS / 1000} s)`);
  }, STALL_MS);
  window.addEventListener('load', () => {
    if (!window.OrvexLoader && !diagnosing) show(`${window.OrvexHost ? 'loader.js' : 'host.js'} did not start`);
  });

  window.OrvexPage = { scriptFailed, show, get failed() { return failed; } };
}());
