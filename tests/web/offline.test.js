// The installed app in Chromium: a valid manifest with its icons, a service worker that serves the game
// with the network off (a stage can be won), and a new build that replaces the old cache whole.
// The tests run in order on one phone, as one player's visits.
'use strict';

const assert = require('node:assert/strict');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { Bot } = require('./bot');
const support = require('./support');
const { after, before, test } = support.bounded;

const PLAY_POINT = { x: 180, y: 420 };

let phone;
let context;
let server;
let folder;
let page;
before(async () => {
  server = await support.serveSiteCopy();
  folder = server.folder;
  phone = await support.launchPhoneProfile();
  context = phone.context;
  page = await support.openGame(context, server.url);
});
after(async () => {
  if (phone) await phone.close();
  if (server) await server.close();
});

function cacheNames() {
  return page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('gravlo-')));
}

// A new build of the site in place of the served one: here the same files under a new build name,
// stamped as make-site.py stamps them (the page holds the loader's integrity, the worker every
// file's size and hash).
function deploy(from, to) {
  const at = (file) => path.join(folder, file);
  const sha256 = (file, form) => crypto.createHash('sha256').update(fs.readFileSync(at(file))).digest(form);
  const rewrite = (file, change) => fs.writeFileSync(at(file), change(fs.readFileSync(at(file), 'utf8')));
  const before = { 'index.html': sha256('index.html', 'hex'), 'loader.js': sha256('loader.js', 'hex') };
  const integrity = sha256('loader.js', 'base64');
  rewrite('loader.js', (text) => text.replaceAll(from, to));
  rewrite('index.html', (text) => text.replaceAll(from, to).replace(integrity, sha256('loader.js', 'base64')));
  rewrite('sw.js', (text) => Object.entries(before).reduce((changed, [file, sum]) => changed.replace(sum, sha256(file, 'hex')),
    text.replaceAll(from, to)));
  for (const file of ['index.html', 'loader.js', 'sw.js']) {
    for (const copy of [`${file}.gz`, `${file}.br`]) fs.rmSync(at(copy), { force: true });  // stale copies
  }
}

// The site's service worker versions as DevTools reports them. Enabling the domain reports every live
// version as it stands, and each change after; the watch keeps the last report of each version, so a
// condition is checked against what already happened before it waits for what comes.
async function watchWorkers(cdp) {
  const versions = new Map();
  const listeners = new Set();
  cdp.on('ServiceWorker.workerVersionUpdated', ({ versions: updated }) => {
    for (const version of updated) versions.set(version.versionId, version);
    for (const listener of [...listeners]) listener();
  });
  await support.within(cdp.send('ServiceWorker.enable'), 10000, 'DevTools to report the service workers');
  return {
    versions,
    until(condition, what, timeout = 30000) {
      let listener;
      return support.within(new Promise((resolve) => {
        listener = () => {
          const found = [...versions.values()].find(condition);
          if (found) resolve(found);
        };
        listeners.add(listener);
        listener();
      }), timeout, () => `${what}; the versions seen: ${JSON.stringify([...versions.values()].map(({ versionId, status }) => ({ versionId, status })))}`)
        .finally(() => listeners.delete(listener));
    },
  };
}

test('a new build replaces the cache whole, and the next start runs it', async () => {
  await support.workerActivated(page);
  const first = await page.evaluate(() => window.OrvexLoader.build);
  assert.match(first, /^[0-9a-f]{16}$/);

  // The first build's worker, known by its version while the game page keeps it running.
  const blank = await context.newPage();
  const cdp = await context.newCDPSession(blank);
  const workers = await watchWorkers(cdp);
  const firstWorker = await workers.until((version) => version.status === 'activated',
    'DevTools to report the first build\'s activated worker');

  const second = 'b'.repeat(16);
  deploy(first, second);

  // The player closes the app. Every start asks its worker to look for a new build (counted below),
  // but this Chromium holds such a look back while a page runs the game, so DevTools' look stands
  // in for it here, between two starts.
  await page.close();
  await support.within(cdp.send('ServiceWorker.updateRegistration', { scopeURL: server.url }), 10000,
    'DevTools to look for a new build');
  await workers.until((version) => version.versionId !== firstWorker.versionId && version.status === 'activated',
    'the new build\'s worker to be activated', 60000);
  await blank.close();

  await context.addInitScript(() => {
    const update = ServiceWorkerRegistration.prototype.update;
    window.updateLooks = 0;
    ServiceWorkerRegistration.prototype.update = function () {
      window.updateLooks += 1;
      return update.call(this);
    };
  });
  page = await support.openGame(context, server.url);
  assert.equal(await page.evaluate(() => window.OrvexLoader.build), second);
  assert.deepEqual(await cacheNames(), [`gravlo-${second}`], 'the first build\'s cache is gone');
  assert.equal(await page.evaluate(() => window.updateLooks), 1, 'the start looked for a new build');
  assert.deepEqual(page.errors, []);
});

test('after one visit the game starts with the network off and a stage can be won', async (t) => {
  await support.workerActivated(page);
  const build = await page.evaluate(() => window.OrvexLoader.build);
  assert.deepEqual(await cacheNames(), [`gravlo-${build}`]);

  await context.setOffline(true);
  try {
    await page.reload();
    const start = await support.waitForPlaying(page);
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker serves the page');
    assert.equal(await page.evaluate(() => window.OrvexLoader.build), build);
    const network = await page.evaluate(() => fetch(`not-cached.txt?${Date.now()}`).then(() => 'reached', () => 'off'));
    assert.equal(network, 'off', 'the network is really off');
    page.errors.length = 0;  // that fetch's own error line

    let result = await new Bot(page, PLAY_POINT).play();
    for (let attempt = 2; result !== 'UIPopupWin'; ++attempt) {
      assert.ok(attempt <= 5, 'the stage was not won in five attempts');
      await support.waitForState(page, (state) => state.uiBlockers === 0);
      await page.waitForTimeout(400);  // the popup's show animation
      await support.tapControl(page, 'ButtonRestart');
      await support.waitForState(page, (state) => state.popups.length === 0 && !state.inputBlocked);
      result = await new Bot(page, PLAY_POINT).play();
    }
    const won = await support.waitForState(page, (state) => state.saved.currentStageIndex !== start.saved.currentStageIndex);
    t.diagnostic(`won offline: stage index ${start.saved.currentStageIndex} -> ${won.saved.currentStageIndex}`);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.setOffline(false);
  }
});

test('the manifest makes an installable full-screen portrait app with the ball as its icon', async () => {
  const cdp = await context.newCDPSession(page);
  const { errors, data } = await cdp.send('Page.getAppManifest');
  assert.deepEqual(errors, [], 'Chromium reads the manifest without complaint');
  const manifest = JSON.parse(data);
  assert.equal(manifest.name, 'Gravlo');
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'portrait');
  assert.equal(manifest.theme_color, '#141A3A');
  assert.equal(manifest.background_color, '#141A3A');
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'Chromium would install it');

  for (const icon of manifest.icons) {
    const response = await page.request.get(new URL(icon.src, server.url).href);
    assert.equal(response.status(), 200, icon.src);
    const image = support.readPng(await response.body());
    const [width, height] = icon.sizes.split('x').map(Number);
    assert.deepEqual([image.width, image.height], [width, height], `${icon.src} is ${icon.sizes}`);
    const pixel = (x, y) => [...image.pixels.subarray((y * width + x) * 4, (y * width + x) * 4 + 4)];
    const centre = pixel(width >> 1, Math.round(height * 0.3));
    assert.equal(centre[3], 255, `${icon.src}: the ball is solid`);
    assert.ok(centre[2] > centre[0] + 60, `${icon.src}: the default ball is blue: ${centre}`);
    // A maskable icon is cropped to a circle or squircle by the launcher: it is all sky to the edge.
    assert.equal(pixel(0, 0)[3], icon.purpose === 'maskable' ? 255 : 0, `${icon.src}: the corner`);
  }
});
