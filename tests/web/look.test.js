// How the game looks in Chromium on phone screens, from the canvas itself: the title on the very first
// frame the game draws, the stage-1 hint until the first touch, a tall 360×800 phone filled from top
// to bottom with its HUD below the notch, a landscape window letterboxed, and a popup that dims the
// whole screen from its first frame. One Chromium serves them all.
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const support = require('./support');
const { after, before, test } = support.bounded;

const BARS = [8, 10, 26];
const screenshots = path.join(support.build, 'screenshots');

let server;
let browser;
before(async () => {
  server = await support.serveSite();
  fs.mkdirSync(screenshots, { recursive: true });
  browser = await support.launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// Before the page's scripts run: every frame the game draws can be kept as a PNG of the canvas,
// the first one always, a later one when window.lookCapture(state) says so.
function captureFrames() {
  let host;
  window.lookFrames = {};
  Object.defineProperty(window, 'OrvexHost', {
    configurable: true,
    get: () => host,
    set: (value) => {
      host = value;
      const draw = value.drawFrame;
      value.drawFrame = (...args) => {
        draw(...args);
        if (!window.lookFrames.first) window.lookFrames.first = value.canvas.toDataURL('image/png');
        if (window.lookCapture && window.orvex.ready && window.lookCapture(window.orvex.state())) {
          window.lookFrames.captured = value.canvas.toDataURL('image/png');
          window.lookCapture = null;
        }
      };
    },
  });
}

async function phone(viewport) {
  const context = await support.newPhone(browser, { viewport });
  await context.addInitScript(captureFrames);
  return context;
}

function decode(dataUrl, name) {
  const png = Buffer.from(dataUrl.slice(dataUrl.indexOf(',') + 1), 'base64');
  fs.writeFileSync(path.join(screenshots, `${name}.png`), png);
  return support.readPng(png);
}

async function shot(page, name) {
  return support.readPng(await page.screenshot({ path: path.join(screenshots, `${name}.png`) }));
}

function pixel(image, x, y) {
  const at = (y * image.width + x) * 4;
  return [...image.pixels.subarray(at, at + 3)];
}

function luminance([r, g, b]) {
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

// Pixels near white in the rows y0..y1 (device pixels).
function whiteIn(image, y0, y1) {
  let count = 0;
  for (let y = y0; y < y1; ++y) {
    for (let x = 0; x < image.width; ++x) if (pixel(image, x, y).every((c) => c > 225)) ++count;
  }
  return count;
}

function sameAsBars(image, y) {
  let count = 0;
  for (let x = 0; x < image.width; ++x) if (pixel(image, x, y).every((c, k) => Math.abs(c - BARS[k]) < 4)) ++count;
  return count;
}

test('the first frame shows the title, and the stage-1 hint stays until the first touch', async () => {
  const context = await phone({ width: 360, height: 640 });
  try {
    const page = await support.openGame(context, server.url);
    const title = decode(await page.evaluate(() => window.lookFrames.first), 'look-title');
    // 1080 reference pixels are 720 device pixels: the name about 1030 down, the ball about 760.
    assert.ok(whiteIn(title, 640, 740) > 4000, 'the name, in large white letters');
    assert.ok(luminance(pixel(title, 360, 507)) > 90, `the ball: ${pixel(title, 360, 507)}`);

    await page.waitForTimeout(500);  // the title has faded into the game
    const hint = await shot(page, 'look-hint');
    const hintRows = [300, 430];  // 452..642 reference pixels down
    const shown = whiteIn(hint, ...hintRows);
    assert.ok(shown > 1500, `the hint's text shows: ${shown}`);

    const finger = new support.Finger(page, 1);
    await finger.press(180, 560);
    await page.waitForTimeout(300);
    await finger.release();
    await page.waitForTimeout(500);
    const played = whiteIn(await shot(page, 'look-played'), ...hintRows);
    assert.ok(played < shown / 10, `gone once the stage is played: ${played} of ${shown}`);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('a 360×800 phone is filled from top to bottom, with the HUD below its notch', async (t) => {
  const context = await phone({ width: 360, height: 800 });
  try {
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    // A notch of 44 CSS pixels and a home indicator of 34, as env(safe-area-inset-*) reports them.
    let notch = 0;
    try {
      await session.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 44, bottom: 34 } });
      notch = 44;
    } catch (error) {
      t.diagnostic(`no safe-area emulation in this Chromium: ${error.message}`);
    }
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    await page.goto(server.url);
    await support.waitForState(page, (state) => state && state.game === 'Initialized' && !state.loading, 30000);
    await page.waitForTimeout(500);
    const image = await shot(page, 'look-tall');
    assert.equal(image.height, 1600);
    for (const y of [0, 1, image.height - 2, image.height - 1]) {
      assert.ok(sameAsBars(image, y) < image.width / 10, `no bar on row ${y}`);
    }
    const rect = await page.evaluate(() => window.orvex.controlRect('ButtonSettings'));
    assert.ok(Math.abs(rect.y - (notch + 24)) < 1, `the settings button clears the notch: ${JSON.stringify(rect)}`);
    assert.equal(whiteIn(image, 0, notch * 2), 0, 'nothing of the HUD under the notch');
    await support.tapControl(page, 'ButtonSettings');
    await support.waitForState(page, (state) => state.popups.includes('UIPopupSettings'));
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('a landscape window letterboxes the portrait game', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 450 }, deviceScaleFactor: 1 });
  try {
    const page = await support.openGame(context, server.url);
    const image = await shot(page, 'look-landscape');
    assert.deepEqual(pixel(image, 5, 225), BARS, 'a bar at the left');
    assert.deepEqual(pixel(image, 794, 225), BARS, 'a bar at the right');
    assert.notDeepEqual(pixel(image, 400, 225), BARS, 'the game between them');
  } finally {
    await context.close();
  }
});

test('a popup dims the whole screen from its first frame', async () => {
  const context = await phone({ width: 360, height: 640 });
  try {
    const page = await support.openGame(context, server.url);
    await page.waitForTimeout(500);
    const before = await shot(page, 'look-before-popup');
    await page.evaluate(() => {
      window.lookCapture = (state) => state.popups.includes('UIPopupSettings');
    });
    await support.tapControl(page, 'ButtonSettings');
    await support.waitForFunction(page, () => window.lookFrames.captured, null, 5000, 'the first frame with the settings popup');
    const first = decode(await page.evaluate(() => window.lookFrames.captured), 'look-popup-first-frame');
    for (const [x, y] of [[2, 2], [717, 2], [2, 1277], [717, 1277], [360, 2], [2, 640], [717, 640], [360, 1277]]) {
      const was = luminance(pixel(before, x, y)), now = luminance(pixel(first, x, y));
      assert.ok(now < was * 0.75, `dimmed at ${x},${y}: ${now} after ${was}`);
    }
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});
