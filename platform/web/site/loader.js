// The page's start: fetches every file the game needs at once (the wasm compiling as it arrives),
// shows the bytes on the loading screen, then runs the game. Any file that fails ends loading with a
// message naming it and a retry button: the game never starts without a file it needs, the cipher
// above all, without which nothing would ever be saved. Loaded after host.js; the site's build stamps
// @BUILD@ (scripts/web-build.sh), which keeps every file of one build together, and the files' sizes,
// so the bar knows the whole from the start.
'use strict';

(function () {
  const BUILD = '@BUILD@';
  const SIZES = {"@SIZES@": 0};
  // A download that receives nothing for this long has failed, rather than loading forever.
  const STALL_MS = 20000;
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

  const screen = document.getElementById('loading');
  const fill = screen.querySelector('.fill');
  const message = screen.querySelector('.message');
  const retry = screen.querySelector('.retry');

  let failed = false;
  const aborter = new AbortController();

  function versioned(file) {
    return BUILD.startsWith('@') ? file : `${file}?v=${BUILD}`;
  }

  // Shows what failed and offers to start again; the first failure is the one shown.
  function fail(text) {
    if (failed) return;
    failed = true;
    aborter.abort();
    console.error(`${NAME}: ${text}`);
    screen.hidden = false;
    screen.classList.add('failed');
    message.textContent = `${TITLE} could not start: ${text}`;
    retry.hidden = false;
    retry.focus();
  }
  retry.addEventListener('click', () => location.reload());

  class LoadError extends Error {}

  // Bytes per file as they arrive, for the bar.
  const progress = new Map(Object.values(FILES).map((file) => [file, { loaded: 0, total: SIZES[file] || 0 }]));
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

  // The body of `file` as a stream that counts its bytes and fails when it stalls.
  async function open(file) {
    let response;
    try {
      response = await fetch(versioned(file), { signal: aborter.signal });
    } catch (error) {
      if (failed) throw error;
      throw new LoadError(`${file} could not be downloaded (no network?)`);
    }
    if (!response.ok) throw new LoadError(`${file} could not be downloaded (HTTP ${response.status})`);
    const entry = progress.get(file);
    entry.total = entry.total || Number(response.headers.get('Content-Length')) || 0;
    showProgress();
    const reader = response.body.getReader();
    let timer = 0;
    const stalled = () => new LoadError(`${file} stopped downloading (nothing arrived for ${STALL_MS / 1000} s)`);
    return new ReadableStream({
      async pull(controller) {
        let chunk;
        try {
          chunk = await Promise.race([
            reader.read(),
            new Promise((resolve, reject) => { timer = setTimeout(() => reject(stalled()), STALL_MS); }),
          ]);
        } catch (error) {
          reader.cancel().catch(() => {});
          controller.error(error instanceof LoadError ? error : new LoadError(`${file} broke off while downloading`));
          return;
        } finally {
          clearTimeout(timer);
        }
        if (chunk.done) {
          controller.close();
          return;
        }
        entry.loaded += chunk.value.byteLength;
        if (entry.loaded > entry.total) entry.total = 0;
        showProgress();
        controller.enqueue(chunk.value);
      },
      cancel(reason) { return reader.cancel(reason); },
    });
  }

  async function download(file) {
    return new Response(await open(file)).arrayBuffer();
  }

  // The wasm compiles while it downloads.
  async function compileWasm() {
    const body = await open(FILES.wasm);
    const response = new Response(body, { headers: { 'Content-Type': 'application/wasm' } });
    try {
      if (WebAssembly.compileStreaming) return await WebAssembly.compileStreaming(response);
      return await WebAssembly.compile(await response.arrayBuffer());
    } catch (error) {
      if (error instanceof LoadError) throw error;
      throw new LoadError(`${FILES.wasm} is damaged (${error.message})`);
    }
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
      throw new LoadError(`${FILES.font} is not a font the browser can read (${error.message})`);
    }
  }

  async function start() {
    if (location.protocol === 'file:') {
      throw new LoadError('the page was opened as a file. Serve its folder over http and open it from there '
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
      throw new LoadError(`${FILES.crypto} did not set up the cipher; without it nothing could be saved`);
    }
    await loadFont(font);

    Object.assign(window.Module, {
      // The content, already here: the packager's own download is skipped.
      getPreloadedPackage: () => data,
      instantiateWasm(imports, receive) {
        wasm.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
          .catch((error) => report(error instanceof LoadError ? error
            : new LoadError(`${FILES.wasm} does not fit ${FILES.game} (${error.message})`)));
        return {};
      },
    });
    if (failed) return;
    runScript(FILES.game, textOf(game));
  }

  function report(error) {
    fail(error instanceof LoadError ? error.message : `an error while loading: ${error && error.message || error}`);
  }

  // The page after its first frame: the loading screen goes, and the files are kept for offline play.
  function started() {
    if (failed) return;
    screen.hidden = true;
    // The first visit's worker, once the game is up, so that its download does not slow the first start.
    if (offlinePlay() && !navigator.serviceWorker.controller) {
      navigator.serviceWorker.register('sw.js').catch((error) => {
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
  start().catch(report);
  // While the files download: the sound's context, which the first touch then only has to resume.
  try {
    window.OrvexHost.audio.prepareContext();
  } catch (error) {
    console.error(`${NAME}: sound is off:`, error);
  }
}());
