// How the game looks in Chromium on phone screens, from the canvas itself: the title on the very first
// frame the game draws, the page's loading screen handing over to it with nothing moving, the stage-1
// hint until the first touch, a tall 360×800 phone filled from top to bottom with its HUD below the
// notch, a landscape window letterboxed, a phone held sideways asked to turn, and a popup that dims
// the whole screen from its first frame. One Chromium serves them all.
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

// Where a picture's light pixels (near white, or brighter than `least`) lie in the rows y0..y1: their
// box and count.
function lightBox(image, y0, y1, least = null) {
  const box = { left: Infinity, right: -Infinity, top: Infinity, bottom: -Infinity, count: 0 };
  for (let y = y0; y < y1; ++y) {
    for (let x = 0; x < image.width; ++x) {
      const colour = pixel(image, x, y);
      if (least === null ? !colour.every((c) => c > 225) : luminance(colour) <= least) continue;
      box.left = Math.min(box.left, x);
      box.right = Math.max(box.right, x);
      box.top = Math.min(box.top, y);
      box.bottom = Math.max(box.bottom, y);
      box.count += 1;
    }
  }
  return box;
}

// What differs between two pictures of the loading screen: the sky at its corners and middle, the
// ball's colour above and below its band, and where the ball's band, the name and the tagline are.
function lookDifferences(a, b) {
  const differences = [];
  const points = { sky: [[8, 8], [711, 8], [360, 120], [8, 1271], [711, 1271], [360, 1180]], ball: [[360, 470], [360, 545]] };
  for (const [what, list] of Object.entries(points)) {
    for (const [x, y] of list) {
      const one = pixel(a, x, y), other = pixel(b, x, y);
      const off = Math.max(...one.map((c, k) => Math.abs(c - other[k])));
      if (off > (what === 'sky' ? 10 : 24)) differences.push(`${what} at ${x},${y}: ${one} and ${other}`);
    }
  }
  // The ball's band is about 507 down, the name 640 to 740, the tagline 740 to 770 (device pixels).
  for (const [what, y0, y1, least] of [['band', 480, 535], ['name', 630, 735], ['tagline', 738, 772, 170]]) {
    const one = lightBox(a, y0, y1, least), other = lightBox(b, y0, y1, least);
    const moved = Math.max(...['left', 'right', 'top', 'bottom'].map((side) => Math.abs(one[side] - other[side])));
    if (!(moved <= 4) || !(Math.min(one.count, other.count) > 0.75 * Math.max(one.count, other.count))) {
      differences.push(`${what}: ${JSON.stringify(one)} and ${JSON.stringify(other)}`);
    }
  }
  return differences;
}

test('the loading screen hands over to the game\'s first frame with nothing moving, in a short fade', async () => {
  const context = await phone({ width: 360, height: 640 });
  let release;
  try {
    release = await support.holdWasm(context);
    const page = support.watchErrors(await context.newPage());
    await page.goto(server.url);
    // Everything but the program is here, the font too: the loading screen as the game takes over.
    await support.waitForFunction(page, () => document.fonts.check('bold 50px gravlo') && /MB/.test(document.querySelector('#loading .message').textContent),
      null, 20000, 'the font to be in and the loading screen to count the bytes');
    const loading = await shot(page, 'look-handover-loading');
    release();
    await support.waitForFunction(page, () => window.lookFrames.first, null, 30000, 'the game\'s first frame');
    const fading = await shot(page, 'look-handover-fading');
    const first = decode(await page.evaluate(() => window.lookFrames.first), 'look-handover-first-frame');
    assert.deepEqual(lookDifferences(loading, first), [], 'the page\'s loading screen and the game\'s first frame');
    assert.deepEqual(lookDifferences(loading, fading), [], 'the page during the fade');
    await support.waitForFunction(page, () => document.getElementById('loading').hidden, null, 5000,
      'the loading screen to be gone after its fade');
    await support.waitForPlaying(page);
    assert.deepEqual(page.errors, []);
  } finally {
    if (release) release();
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

// The turn message as the page shows it: whether it is on screen and what it says.
function turnMessage(page) {
  return page.evaluate(() => {
    const turn = document.getElementById('turn');
    const box = turn.getBoundingClientRect();
    return { shown: getComputedStyle(turn).display !== 'none' && box.width > 0, text: turn.textContent.trim(),
      role: turn.getAttribute('role') };
  });
}

const UPRIGHT = { width: 360, height: 640 };
const SIDEWAYS = { width: 640, height: 360 };

// A held touch in the middle of the screen: how far the ball sank in 500 ms.
async function sinkFor500ms(page) {
  const finger = new support.Finger(page, 1);
  const before = await support.state(page);
  const size = page.viewportSize();
  await finger.press(size.width / 2, size.height * 0.66);
  await page.waitForTimeout(500);
  const after = await support.state(page);
  await finger.release();
  return before.ball[1] - after.ball[1];
}

test('a phone held sideways asks to be turned upright, and the game waits behind the message until it is', async () => {
  const context = await support.newPhone(browser, { viewport: SIDEWAYS, deviceScaleFactor: 3 });
  try {
    // Opened sideways: the message, and the game waiting to come up.
    const page = support.watchErrors(await context.newPage());
    await page.goto(server.url);
    await support.waitForFunction(page, () => window.orvex && window.orvex.ready, null, 30000, 'the game\'s first frame');
    const sideways = await turnMessage(page);
    assert.ok(sideways.shown, `the message shows: ${JSON.stringify(sideways)}`);
    assert.match(sideways.text, /Turn your phone upright to play/);
    assert.equal(sideways.role, 'status');
    await shot(page, 'look-turn-phone');
    const waiting = await support.state(page);
    await page.waitForTimeout(500);
    assert.equal((await support.state(page)).time, waiting.time, 'the game\'s clock waits');

    // Upright it comes up and plays; sideways again it waits, and upright again it goes on.
    await page.setViewportSize(UPRIGHT);
    await support.waitForPlaying(page);
    assert.equal((await turnMessage(page)).shown, false, 'no message upright');
    assert.ok(await sinkFor500ms(page) > 0.3, 'a held touch sinks the ball');
    await page.setViewportSize(SIDEWAYS);
    await support.waitForFunction(page, () => getComputedStyle(document.getElementById('turn')).display !== 'none',
      null, 5000, 'the message to come back sideways');
    assert.equal(await sinkFor500ms(page), 0, 'the ball stays while the phone is sideways');
    await page.setViewportSize(UPRIGHT);
    await support.waitForFunction(page, () => getComputedStyle(document.getElementById('turn')).display === 'none',
      null, 5000, 'the message to go once the phone is upright');
    assert.ok(await sinkFor500ms(page) > 0.3, 'play goes on upright');
    assert.deepEqual(page.errors, []);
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
