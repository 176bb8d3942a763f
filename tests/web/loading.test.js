// Loading in Chromium: the loading screen counts the bytes, a file that cannot be had whole ends
// loading with a message naming it and a retry, never with a game that runs without it, and the
// offline cache never keeps or gives back a file not as built.
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const support = require('./support');
const { after, before, test } = support.bounded;

let browser;
let server;
let folder;
before(async () => {
  server = await support.serveSiteCopy();
  folder = server.folder;
  browser = await support.launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

// A first visit: no service worker, so every file comes from the server (or the test's routes).
function firstVisit() {
  return support.newPhone(browser, { serviceWorkers: 'block' });
}

function loadingScreen(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('loading');
    return {
      shown: !screen.hidden && !screen.classList.contains('handed-over'),
      failed: screen.classList.contains('failed'),
      message: screen.querySelector('.message').textContent,
      retry: !screen.querySelector('.retry').hidden,
      started: Boolean(window.Module && window.Module.calledRun),
    };
  });
}

// Taps the retry, which drops the bad copies and then reloads the page: once the new page is there.
async function retry(page) {
  const reloaded = page.waitForEvent('load', { timeout: 10000 });
  await page.click('#loading .retry');
  await reloaded;
}

async function waitForFailure(page) {
  await support.waitForFunction(page, () => document.getElementById('loading').classList.contains('failed'), null,
    20000, 'the loading screen to show its failure');
  return loadingScreen(page);
}

test('the loading screen shows the bytes while the wasm is on its way, then gives way to the game', async () => {
  const context = await firstVisit();
  let release;
  try {
    release = await support.holdWasm(context);
    const page = support.watchErrors(await context.newPage());
    await page.goto(server.url);
    await support.waitForFunction(page, () => /of [\d.]+ MB/.test(document.querySelector('#loading .message').textContent),
      null, 10000, 'the loading screen to count the bytes ("… of … MB")');
    const loading = await loadingScreen(page);
    assert.ok(loading.shown && !loading.failed && !loading.retry, JSON.stringify(loading));
    const [, loaded, total] = /^Loading… ([\d.]+) of ([\d.]+) MB$/.exec(loading.message) || [];
    assert.ok(total, loading.message);
    // The whole is known before the held wasm answers.
    const files = ['gravlo.wasm', 'gravlo.js', 'gravlo.data', 'gravlo-crypto.js', 'fonts/gravlo.woff2'];
    const bytes = files.reduce((sum, file) => sum + fs.statSync(path.join(folder, file)).size, 0);
    assert.equal(total, (bytes / 1048576).toFixed(1));
    assert.ok(Number(loaded) < Number(total), loading.message);
    const shot = support.readPng(await page.screenshot({ path: path.join(support.build, 'screenshots', 'loading.png') }));
    assert.ok(support.pictureStats(shot).colours > 10, 'the loading screen is drawn');
    release();
    await support.waitForPlaying(page);
    assert.equal((await loadingScreen(page)).shown, false);
    assert.deepEqual(page.errors, []);
  } finally {
    if (release) release();  // a held request would keep the context from closing
    await context.close();
  }
});

// Each file the page needs, broken on its way in each way the server can break it: loading stops with
// the file's name and what was wrong, the game never starts without it, and once the file is healed
// the retry starts the game.
const PAGE_FILES = ['gravlo.js', 'gravlo.wasm', 'gravlo.data', 'gravlo-crypto.js', 'fonts/gravlo.woff2', 'loader.js',
  'host.js'];
const SAID = {
  short: /arrived cut short: [\d.]+ of [\d.]+ (MB|KB)$/,
  drop: /broke off/,
  stall: /stopped downloading/,
  damage: /arrived damaged: its contents differ from the build's$/,
  missing: /could not be downloaded \(HTTP 404\)$/,
};
const STALL_MS = 1500;
const RETRIED = ['short', 'stall', 'damage'];
const BROKEN = PAGE_FILES.flatMap((file) => Object.keys(SAID).map((fault) => ({ file, fault })));

test('a file cut short, dropped, stalled, damaged or missing is named, and the retry works once it heals', async (t) => {
  for (const { file, fault } of BROKEN) {
    await t.test(`${file} ${fault}`, async () => {
      const context = await firstVisit();
      try {
        if (fault === 'stall') await context.addInitScript((stallMs) => { window.orvexTestHooks = { stallMs }; }, STALL_MS);
        const page = support.watchErrors(await context.newPage());
        server.fault(file, fault);
        await page.goto(server.url, { waitUntil: 'commit' });
        const failure = await waitForFailure(page);
        assert.match(failure.message, /^Gravlo could not start: /);
        assert.ok(failure.message.includes(`: ${file} `), `names ${file}: ${failure.message}`);
        assert.match(failure.message, SAID[fault]);
        assert.ok(failure.retry, 'a retry button');
        assert.equal(failure.started, false, 'the game did not start');
        assert.equal(await page.evaluate(() => localStorage.length), 0, 'nothing was saved');

        // A bad copy is what a cache could give back: the retry after those.
        if (!RETRIED.includes(fault)) return;
        server.heal();
        await retry(page);
        await support.waitForPlaying(page);
        assert.equal((await loadingScreen(page)).shown, false);
      } finally {
        server.heal();
        await context.close();
      }
    });
  }
});

// The worker's cache of a page that played: its program files, each as the server has it.
function cachedSizes(page) {
  return page.evaluate(async () => {
    const sizes = {};
    for (const name of (await caches.keys()).filter((key) => key.startsWith('gravlo-'))) {
      const cache = await caches.open(name);
      for (const request of await cache.keys()) {
        sizes[new URL(request.url).pathname.slice(1)] = (await (await cache.match(request)).arrayBuffer()).byteLength;
      }
    }
    return sizes;
  });
}

const siteBytes = () => fs.readdirSync(folder, { recursive: true })
  .filter((file) => !/\.(gz|br)$/.test(file) && fs.statSync(path.join(folder, file)).isFile())
  .reduce((sum, file) => sum + fs.statSync(path.join(folder, file)).size, 0);

test('a first visit fetches each file once and keeps them all for offline play', async (t) => {
  const context = await support.newPhone(browser);
  try {
    server.log.length = 0;
    const page = await support.openGame(context, server.url);
    await support.workerActivated(page);
    await support.waitForFunction(page, async () => {
      const cache = await caches.open(`gravlo-${window.OrvexLoader.build}`);
      return (await cache.keys()).length > 0;
    }, null, 10000, 'the worker\'s cache to be filled');
    const bodies = new Map();
    for (const { file, status, bytes } of server.log) {
      if (status === 200) bodies.set(file, (bodies.get(file) || []).concat(bytes));
    }
    const twice = [...bodies].filter(([, sent]) => sent.length > 1).map(([file, sent]) => `${file} ${sent.length}×`);
    assert.deepEqual(twice, [], 'each file is sent once');
    const sent = server.log.reduce((sum, entry) => sum + entry.bytes, 0), whole = siteBytes();
    t.diagnostic(`a first visit: ${(sent / 1048576).toFixed(2)} MB in ${server.log.length} requests `
      + `(the site: ${(whole / 1048576).toFixed(2)} MB, ${bodies.size} files sent)`);
    assert.ok(sent <= 1.1 * whole, `${sent} bytes sent for a site of ${whole}`);
    const cached = await cachedSizes(page);
    for (const file of ['gravlo.js', 'gravlo.wasm', 'gravlo.data', 'gravlo-crypto.js', 'fonts/gravlo.woff2', 'index.html']) {
      assert.equal(cached[file], fs.statSync(path.join(folder, file)).size, `${file} is kept whole`);
    }
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('the worker keeps no file cut short, and a damaged file it holds is dropped by the retry', async () => {
  const context = await support.newPhone(browser);
  try {
    // The worker's own download of an icon is cut short: it keeps nothing of this build.
    server.fault('icons/icon-512.png', 'short');
    const page = support.watchErrors(await context.newPage());
    await page.goto(server.url);
    await support.waitForPlaying(page);
    await support.waitForFunction(page, async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return !registration || (!registration.installing && !registration.active);
    }, null, 20000, 'the worker\'s install to fail');
    assert.deepEqual(await cachedSizes(page), {}, 'nothing is kept');
    server.heal();

    // The next start installs it whole.
    await page.reload();
    await support.waitForPlaying(page);
    await support.workerActivated(page);
    const whole = fs.statSync(path.join(folder, 'gravlo.js')).size;
    assert.equal((await cachedSizes(page))['gravlo.js'], whole);

    // A short gravlo.js in the cache, as an older worker kept any 200: named, and the retry gets a
    // whole one, which the cache then holds.
    await page.evaluate(async (half) => {
      const cache = await caches.open(`gravlo-${window.OrvexLoader.build}`);
      const kept = await (await cache.match('gravlo.js')).arrayBuffer();
      await cache.put('gravlo.js', new Response(kept.slice(0, half)));
    }, whole >> 1);
    page.errors.length = 0;
    await page.reload();
    const failure = await waitForFailure(page);
    assert.match(failure.message, /gravlo\.js arrived cut short/);
    await retry(page);
    await support.waitForPlaying(page);
    await support.waitForFunction(page, async (size) => {
      const kept = await (await caches.open(`gravlo-${window.OrvexLoader.build}`)).match('gravlo.js');
      return kept && (await kept.arrayBuffer()).byteLength === size;
    }, whole, 10000, 'the cache to hold a whole gravlo.js again');
  } finally {
    server.heal();
    await context.close();
  }
});

test('a data file the network blocks shows the error, and the retry starts the game once it is back', async () => {
  const context = await firstVisit();
  try {
    await context.route(/gravlo\.data/, (route) => route.abort('internetdisconnected'));
    const page = support.watchErrors(await context.newPage());
    await page.goto(server.url);
    const failure = await waitForFailure(page);
    assert.match(failure.message, /gravlo\.data could not be downloaded \(no network\?\)/);
    await support.readPng(await page.screenshot({ path: path.join(support.build, 'screenshots', 'load-failed.png') }));

    await context.unroute(/gravlo\.data/);
    await retry(page);
    const playing = await support.waitForPlaying(page);
    assert.equal(playing.level, 'LEVEL 1');
    assert.equal((await loadingScreen(page)).shown, false);
  } finally {
    await context.close();
  }
});

test('a page opened as a file says to serve it over http', async () => {
  const context = await firstVisit();
  try {
    const page = await context.newPage();
    await page.goto(`file://${path.join(folder, 'index.html')}`);
    const failure = await waitForFailure(page);
    assert.match(failure.message, /opened as a file\. Serve its folder over http/);
  } finally {
    await context.close();
  }
});
