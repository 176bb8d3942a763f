// The page's start: fetches every file the game needs at once (the wasm compiling as it arrives),
// shows the bytes on the loading screen, then runs the game. Any file that fails — missing, cut short,
// broken off, stalled, damaged — ends loading with a message naming it and what was wrong, and a
// retry button: the game never starts without a file it needs, the cipher above all, without which
// nothing would ever be saved. Loaded after host.js; the site's build stamps @BUILD@, which keeps
// every file of one build together, and each file's size and hash, so the bar knows the whole from
// the start and what arrived is checked against what was built.
'use strict';

(function () {
  const BUILD = '@BUILD@';
  // Each file of the program: its size and SHA-256 as the build wrote them (make-site.py).
  const CHECKS = {"@CHECKS@": 0};
  // A download that receives nothing for this long has failed, rather than loading forever.
  const STALL_MS = (window.orvexTestHooks && window.orvexTestHooks.stallMs) || 20000;
  // The loading screen's fade into the game's first frame (its opacity transition in index.html).
  const HANDOVER_MS = 250;
  // The game's name, which its files are named after, and its title (the site maker writes them in).
  const NAME = '@NAME@';
  const TITLE = '@TITLE@';
  const FONT_FAMILY = NAME;
  const FILES = {
    crypto: `${NAME}-crypto.js`,
    game: `${NAME}.js`,
    wasm: `${NAME}.wasm`,
    data: `${NAME}.data`,
    font: `fonts/${NAME}.woff2`,
  };
  // The offline cache of this build (sw.js keeps the same one).
  const CACHE = `${NAME}-${BUILD}`;
  // Set by a retry: this start fetches past the browser's cache.
  const REFETCH = `${NAME}-refetch`;

  const screen = document.getElementById('loading');
  const fill = screen.querySelector('.fill');
  const message = screen.querySelector('.message');
  const retry = screen.querySelector('.retry');

  let failed = false;
  const aborter = new AbortController();
  const refetch = (() => {
    try {
      const asked = sessionStorage.getItem(REFETCH) !== null;
      sessionStorage.removeItem(REFETCH);
      return asked;
    } catch (error) {
      return false;
    }
  })();

  function versioned(file) {
    return BUILD.startsWith('@') ? file : `${file}?v=${BUILD}`;
  }

  // Shows what failed and offers to start again; the first failure is the one shown (the page's own
  // fallback may have shown one already).
  function fail(text) {
    if (failed || (window.OrvexPage && window.OrvexPage.failed)) return;
    failed = true;
    aborter.abort();
    console.error(`${NAME}: ${text}`);
    screen.hidden = false;
    screen.classList.remove('handed-over');
    screen.classList.add('failed');
    message.textContent = `${TITLE} could not start: ${text}`;
    retry.hidden = false;
    retry.focus();
  }

  // A retry never gets a bad copy back: the files that failed leave the offline cache, and the next
  // start fetches every file past the browser's cache. Bounded, so a broken cache cannot hold it up.
  const bad = new Set();
  async function again() {
    try {
      sessionStorage.setItem(REFETCH, [...bad].join(' '));
      const drop = (async () => {
        for (const name of await caches.keys()) {
          if (!name.startsWith(`${NAME}-`)) continue;
          const cache = await caches.open(name);
          for (const file of bad) await cache.delete(file, { ignoreSearch: true });
        }
      })();
      await Promise.race([drop, new Promise((resolve) => setTimeout(resolve, 2000))]);
    } catch (error) {
      // No storage: nothing kept to drop.
    }
    location.reload();
  }
  retry.addEventListener('click', again);

  class LoadError extends Error {
    constructor(file, text) {
      super(`${file} ${text}`);
      bad.add(file);
    }
  }

  // "0.6 of 1.2 MB", or in KB for a smaller file.
  function amount(bytes, whole) {
    if (whole >= 1048576) return `${(bytes / 1048576).toFixed(1)} of ${(whole / 1048576).toFixed(1)} MB`;
    const kb = (value) => Math.round(value / 1024);
    return `${kb(bytes)} of ${Math.max(1, kb(whole))} KB`;
  }

  // Bytes per file as they arrive, for the bar.
  const progress = new Map(Object.values(FILES).map((file) => [file, { loaded: 0, total: expected(file) }]));
  function expected(file) {
    return CHECKS[file] ? CHECKS[file][0] : 0;
  }
  let shown = false;
  function showProgress() {
    if (shown || failed) return;
    shown = true;
    requestAnimationFrame(() => {
      shown = false;
      if (failed) return;
      let loaded = 0, total = 0, known = true;
      for (const file of progress.values()) {
        loaded += file.loaded;
        total += file.total;
        if (!file.total) known = false;
      }
      const megabytes = (bytes) => (bytes / 1048576).toFixed(1);
      if (known && total > 0) {
        fill.style.width = `${Math.min(100, (100 * loaded) / total).toFixed(1)}%`;
        message.textContent = `Loading… ${megabytes(loaded)} of ${megabytes(total)} MB`;
      } else {
        message.textContent = `Loading… ${megabytes(loaded)} MB`;
      }
    });
  }

  // `promise`, or a stall of `file` when it has not settled after STALL_MS.
  function unlessStalled(promise, file, what) {
    let timer = 0;
    const stalled = new Promise((resolve, reject) => {
      timer = setTimeout(() => reject(new LoadError(file, `stopped downloading: ${what()}`)), STALL_MS);
    });
    return Promise.race([promise, stalled]).finally(() => clearTimeout(timer));
  }

  // The body of `file` as a stream that counts its bytes, fails when it stalls or breaks off, and ends
  // with an error when fewer or more bytes came than the build wrote.
  async function open(file) {
    let response;
    const own = new AbortController();
    aborter.signal.addEventListener('abort', () => own.abort());
    try {
      response = await unlessStalled(fetch(versioned(file), { signal: own.signal, cache: refetch ? 'reload' : 'default' }),
        file, () => `no answer for ${STALL_MS / 1000} s`);
    } catch (error) {
      own.abort();
      if (failed || error instanceof LoadError) throw error;
      throw new LoadError(file, 'could not be downloaded (no network?)');
    }
    if (!response.ok) throw new LoadError(file, `could not be downloaded (HTTP ${response.status})`);
    const entry = progress.get(file);
    entry.total = entry.total || Number(response.headers.get('Content-Length')) || 0;
    showProgress();
    const reader = response.body.getReader();
    const whole = expected(file);
    // A stream's reader sees its error as a bare "Failed to fetch": the stream keeps its own.
    let stream = null;
    const error = (controller, failure) => {
      stream.failure = failure;
      controller.error(failure);
    };
    stream = new ReadableStream({
      async pull(controller) {
        let chunk;
        try {
          chunk = await unlessStalled(reader.read(), file,
            () => `nothing arrived for ${STALL_MS / 1000} s (${amount(entry.loaded, whole || entry.total)})`);
        } catch (failure) {
          reader.cancel().catch(() => {});
          own.abort();
          error(controller, failure instanceof LoadError ? failure
            : new LoadError(file, `broke off while downloading (${amount(entry.loaded, whole || entry.total)} arrived)`));
          return;
        }
        if (chunk.done) {
          if (whole && entry.loaded < whole) error(controller, new LoadError(file, `arrived cut short: ${amount(entry.loaded, whole)}`));
          else if (whole && entry.loaded > whole) error(controller, new LoadError(file, `arrived too long: ${amount(entry.loaded, whole)}`));
          else controller.close();
          return;
        }
        entry.loaded += chunk.value.byteLength;
        if (entry.loaded > entry.total) entry.total = 0;
        showProgress();
        controller.enqueue(chunk.value);
      },
      cancel(reason) { return reader.cancel(reason); },
    });
    return stream;
  }

  // The whole of a stream from open(), failing with the stream's own error.
  async function whole(stream) {
    try {
      return await new Response(stream).arrayBuffer();
    } catch (error) {
      throw stream.failure || error;
    }
  }

  // Holds a whole file against its hash (where the page can hash: a secure context), and keeps it for
  // offline play on a first visit, so the worker need not fetch it again.
  const kept = [];
  async function check(file, bytes) {
    const sum = CHECKS[file] && CHECKS[file][1];
    if (sum && window.crypto && crypto.subtle) {
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
      const hex = Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
      if (hex !== sum) throw new LoadError(file, 'arrived damaged: its contents differ from the build\'s');
    }
    if (offlinePlay() && !navigator.serviceWorker.controller) {
      kept.push(caches.open(CACHE).then((cache) => cache.put(file, new Response(bytes.slice(0),
        { headers: { 'Content-Type': contentType(file), 'Content-Length': String(bytes.byteLength) } })))
        .catch((error) => console.warn(`${NAME}: ${file} was not kept for offline play:`, error)));
    }
    return bytes;
  }

  function contentType(file) {
    if (file.endsWith('.wasm')) return 'application/wasm';
    if (file.endsWith('.js')) return 'text/javascript';
    if (file.endsWith('.woff2')) return 'font/woff2';
    return 'application/octet-stream';
  }

  async function download(file) {
    return check(file, await whole(await open(file)));
  }

  // The wasm compiles while it downloads; a second branch of the same bytes is checked.
  async function compileWasm() {
    const stream = await open(FILES.wasm);
    const [body, copy] = stream.tee();
    copy.failure = null;
    const checked = whole(copy).catch((error) => { throw stream.failure || error; })
      .then((bytes) => check(FILES.wasm, bytes));
    checked.catch(() => {});
    const response = new Response(body, { headers: { 'Content-Type': 'application/wasm' } });
    let module;
    try {
      module = WebAssembly.compileStreaming ? await WebAssembly.compileStreaming(response)
        : await WebAssembly.compile(await response.arrayBuffer());
    } catch (error) {
      await checked;  // a download's own failure names it best
      if (error instanceof LoadError) throw error;
      throw new LoadError(FILES.wasm, `is damaged (${error.message})`);
    }
    await checked;
    return module;
  }

  function runScript(file, source) {
    const script = document.createElement('script');
    script.textContent = `${source}\n//# sourceURL=${file}`;
    document.head.appendChild(script);
  }

  async function loadFont(bytes) {
    try {
      const face = new FontFace(FONT_FAMILY, bytes, { weight: 'bold' });
      document.fonts.add(await face.load());
    } catch (error) {
      throw new LoadError(FILES.font, `is not a font the browser can read (${error.message})`);
    }
  }

  async function start() {
    if (location.protocol === 'file:') {
      throw new LoadError('the page', 'was opened as a file. Serve its folder over http and open it from there '
        + '(python3 -m http.server --directory FOLDER)');
    }
    const textOf = (bytes) => new TextDecoder('utf-8').decode(bytes);
    // All at once; each failure is reported as soon as it happens.
    const wasm = compileWasm();
    const downloads = [FILES.crypto, FILES.game, FILES.data, FILES.font].map(download);
    for (const pending of [wasm, ...downloads]) pending.catch(report);
    const [cipher, game, data, font] = await Promise.all(downloads);

    runScript(FILES.crypto, textOf(cipher));
    const crypto = window.OrvexCrypto;
    if (!crypto || typeof crypto.pbkdf2Sha1 !== 'function' || typeof crypto.aes256CbcEncrypt !== 'function') {
      throw new LoadError(FILES.crypto, 'did not set up the cipher; without it nothing could be saved');
    }
    // Warmed while loading: the cipher's first call builds its tables and compiles, which the first
    // save, inside a frame, would otherwise wait for.
    const block = new Uint8Array(16);
    crypto.aes256CbcDecrypt(new Uint8Array(32), block, crypto.aes256CbcEncrypt(new Uint8Array(32), block, block));
    await loadFont(font);

    Object.assign(window.Module, {
      // The content, already here: the packager's own download is skipped.
      getPreloadedPackage: () => data,
      instantiateWasm(imports, receive) {
        wasm.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
          .catch((error) => report(error instanceof LoadError ? error
            : new LoadError(FILES.wasm, `does not fit ${FILES.game} (${error.message})`)));
        return {};
      },
    });
    if (failed) return;
    runScript(FILES.game, textOf(game));
  }

  function report(error) {
    fail(error instanceof LoadError ? error.message : `an error while loading: ${error && error.message || error}`);
  }

  // The page after its first frame: the loading screen fades into the game (which draws its first
  // frames where the page's screen stood), and the files are kept for offline play.
  function started() {
    if (failed) return;
    screen.classList.add('handed-over');
    setTimeout(() => {
      if (!failed) screen.hidden = true;
    }, HANDOVER_MS);
    // The first visit's worker, once the game is up and its files are kept: it then fetches only the
    // page's small files the loader did not fetch itself.
    if (offlinePlay() && !navigator.serviceWorker.controller) {
      Promise.race([Promise.all(kept), new Promise((resolve) => setTimeout(resolve, STALL_MS))])
        .then(() => navigator.serviceWorker.register('sw.js'))
        .catch((error) => {
          console.warn(`${NAME}: offline play is off, the service worker did not register:`, error);
        });
    }
  }

  function offlinePlay() {
    return 'serviceWorker' in navigator && window.isSecureContext && !BUILD.startsWith('@');
  }

  // A worker registered on an earlier visit looks for a new build at every start, before the game
  // runs; a new one fills its cache while this start plays and serves the next. Offline the look
  // fails and the cache serves as before.
  if (offlinePlay()) {
    navigator.serviceWorker.getRegistration().then((registration) => registration && registration.update())
      .catch(() => {});
  }

  window.OrvexLoader = { build: BUILD, fail, started, get failed() { return failed; } };
  if (!window.OrvexHost) {
    // The page's fallback, when there is one, says what became of host.js.
    if (!window.OrvexPage) fail('host.js did not load');
    return;
  }
  // The loading screen is painted before the downloads start: its title is the page's first and
  // largest paint, which a download going on at the same time would only hold back. A tab loaded in
  // the background paints no frame, so a short timer starts them there.
  const painted = new Promise((resolve) => {
    requestAnimationFrame(() => setTimeout(resolve, 0));
    setTimeout(resolve, 100);
  });
  painted.then(start).catch(report);
  // While the files download: the sound's context, which the first touch then only has to resume.
  try {
    window.OrvexHost.audio.prepareContext();
  } catch (error) {
    console.error(`${NAME}: sound is off:`, error);
  }
}());
