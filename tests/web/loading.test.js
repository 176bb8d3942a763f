// Loading in Chromium: the loading screen counts the bytes, and a file that cannot be had ends loading
// with a message naming it and a retry, never with a game that runs without it.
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
  if (server) server.close();
});

// A first visit: no service worker, so every file comes from the server (or the test's routes).
function firstVisit() {
  return support.newPhone(browser, { serviceWorkers: 'block' });
}

function loadingScreen(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('loading');
    return {
      shown: !screen.hidden,
      failed: screen.classList.contains('failed'),
      message: screen.querySelector('.message').textContent,
      retry: !screen.querySelector('.retry').hidden,
      started: Boolean(window.Module && window.Module.calledRun),
    };
  });
}

async function waitForFailure(page) {
  await support.waitForFunction(page, () => document.getElementById('loading').classList.contains('failed'), null,
    20000, 'the loading screen to show its failure');
  return loadingScreen(page);
}

// Moves a file of the served copy away for as long as `during` runs.
async function withoutFile(file, during) {
  const at = path.join(folder, file);
  fs.renameSync(at, `${at}.away`);
  try {
    return await during();
  } finally {
    fs.renameSync(`${at}.away`, at);
  }
}

test('the loading screen shows the bytes while the wasm is on its way, then gives way to the game', async () => {
  const context = await firstVisit();
  let release;
  try {
    const held = new Promise((resolve) => { release = resolve; });
    await context.route(/gravlo\.wasm/, async (route) => {
      await held;
      await route.continue();
    });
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

// Each file the game needs, missing from the server: loading stops with its name and a retry.
const MISSING = [
  { file: 'gravlo.wasm', message: /gravlo\.wasm could not be downloaded \(HTTP 404\)/ },
  { file: 'gravlo.js', message: /gravlo\.js could not be downloaded \(HTTP 404\)/ },
  { file: 'fonts/gravlo.woff2', message: /fonts\/gravlo\.woff2 could not be downloaded \(HTTP 404\)/ },
  { file: 'gravlo-crypto.js', message: /gravlo-crypto\.js could not be downloaded \(HTTP 404\)/ },
];

test('a missing file stops loading with its name and a retry; the game never starts without it', async (t) => {
  for (const { file, message } of MISSING) {
    await t.test(file, async () => {
      const context = await firstVisit();
      try {
        const page = support.watchErrors(await context.newPage());
        const failure = await withoutFile(file, async () => {
          await page.goto(server.url);
          return waitForFailure(page);
        });
        assert.match(failure.message, /^Gravlo could not start: /);
        assert.match(failure.message, message);
        assert.ok(failure.retry, 'a retry button');
        // Nothing later takes the message away or starts the game.
        await page.waitForTimeout(500);
        const later = await loadingScreen(page);
        assert.equal(later.message, failure.message);
        assert.equal(later.started, false);
        assert.equal(await page.evaluate(() => localStorage.length), 0, 'nothing was saved');
      } finally {
        await context.close();
      }
    });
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
    await page.click('#loading .retry');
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
