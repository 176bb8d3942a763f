// The page as a phone uses it, in Chromium: a touch the system takes back, a tab closed right after a
// choice, a 120 Hz screen, what painting a frame costs (the cached layers drawing what the commands
// would), the first win's frames, and a first visit over slow 4G.
'use strict';

const assert = require('node:assert/strict');
const { Bot } = require('./bot');
const support = require('./support');
const { after, before, test } = support.bounded;

const PLAY_POINT = { x: 180, y: 420 };

let browser;
let server;
before(async () => {
  server = await support.serveSite();
  browser = await support.launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

async function withGame(options, play) {
  const context = await support.newPhone(browser, options);
  try {
    return await play(await support.openGame(context, server.url), context);
  } finally {
    await context.close();
  }
}

test('a touch the system cancels stops the ball without an error', () => withGame({}, async (page) => {
  const finger = new support.Finger(page, 1);
  await finger.press(PLAY_POINT.x, PLAY_POINT.y);
  await support.waitForState(page, (state) => state.ball[1] < -0.3);
  await finger.session.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
  await page.waitForTimeout(100);  // the frames that take the cancel in
  const stopped = await support.state(page);
  await page.waitForTimeout(300);
  const later = await support.state(page);
  assert.ok(Math.abs(later.ball[1] - stopped.ball[1]) < 0.05, `the ball stays: ${stopped.ball} then ${later.ball}`);
  assert.deepEqual(page.errors, []);
}));

test('a skin put on just before the tab closes is saved', () => withGame({}, async (page) => {
  await support.tapControl(page, 'ButtonSkins');
  await support.waitForState(page, (state) => state.popups.includes('UIPopupSkins') && state.uiBlockers === 0);
  await page.waitForTimeout(400);  // the popup's show animation
  await support.tapControl(page, 'Skin_bskin_mint');
  await support.waitForState(page, (state) => state.skin.selected === 'bskin_mint');
  const before = await page.evaluate(() => localStorage.getItem('SKINS_REPOSITORY'));
  assert.notEqual(before && JSON.parse(support.decryptRecord(before).json).selectedSkinId, 'bskin_mint',
    'choosing alone does not save');

  // A phone closing a tab it shows sends pagehide, and no beforeunload.
  await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })));
  const stored = await page.evaluate(() => localStorage.getItem('SKINS_REPOSITORY'));
  assert.equal(JSON.parse(support.decryptRecord(stored).json).selectedSkinId, 'bskin_mint');
  assert.deepEqual(page.errors, []);
}));

// A screen that refreshes twice as often as the browser here does: every real refresh call is
// followed at once by a second one. (An evenly spaced 120 Hz is tests/web/frame-pacer.test.js's.)
function screenAtTwiceTheRate() {
  const refresh = window.requestAnimationFrame.bind(window);
  window.refreshes = 0;
  let second = false;
  window.requestAnimationFrame = (callback) => {
    second = !second;
    const call = (time) => {
      window.refreshes += 1;
      callback(time);
    };
    if (second) refresh(call);
    else queueMicrotask(() => call(performance.now()));
    return 0;
  };
}

test('on a screen refreshing twice as fast the game keeps its 60 frames a second', () => withGame({}, async (page, context) => {
  await context.addInitScript(screenAtTwiceTheRate);
  await page.reload();
  await support.waitForPlaying(page);
  const counts = () => page.evaluate(() => ({ refreshes: window.refreshes, frame: window.orvex.state().frame }));
  const start = await counts();
  await page.waitForTimeout(2000);
  const end = await counts();
  const refreshes = end.refreshes - start.refreshes, frames = end.frame - start.frame;
  // Unpaced, every refresh would run a frame.
  assert.ok(frames > 20 && frames <= 0.6 * refreshes + 3, `${frames} frames for ${refreshes} refreshes in 2 s`);
}));

// The last frame's draw list painted again, with its layers and then command by command; how many
// colour values differ between the two pictures.
async function paintBothWays(page) {
  await support.within(page.evaluate(() => new Promise((resolve) => {
    const draw = OrvexHost.drawFrame;
    OrvexHost.drawFrame = (f, strings) => {
      draw(f, strings);
      window.lastFrame = { f: f.slice(), strings: strings.slice() };
    };
    setTimeout(() => {
      Module.pauseMainLoop();
      OrvexHost.drawFrame = draw;
      resolve();
    }, 300);
  })), 10000, 'the page to draw frames for 300 ms');
  return page.evaluate(() => {
    const canvas = OrvexHost.canvas;
    const paint = (layered) => {
      OrvexHost.painter.layered = layered;
      OrvexHost.drawFrame(window.lastFrame.f, window.lastFrame.strings);
      return canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    };
    paint(true);
    const layered = paint(true);
    window.layeredUrl = canvas.toDataURL();  // the second look at the same list is drawn from its layers
    const layers = OrvexHost.layers.size;
    const direct = paint(false);
    // Layers blend a shape's smoothed edges a little differently; a value is off when it lies outside
    // what the direct picture has around that pixel.
    const width = canvas.width, height = canvas.height;
    let off = 0;
    for (let y = 1; y < height - 1; ++y) {
      for (let x = 1; x < width - 1; ++x) {
        for (let c = 0; c < 3; ++c) {
          const k = (y * width + x) * 4 + c, value = layered[k];
          if (Math.abs(value - direct[k]) <= 3) continue;
          let low = 255, high = 0;
          for (let dy = -1; dy <= 1; ++dy) {
            for (let dx = -1; dx <= 1; ++dx) {
              const near = direct[k + (dy * width + dx) * 4];
              low = Math.min(low, near);
              high = Math.max(high, near);
            }
          }
          if (value < low - 3 || value > high + 3) ++off;
        }
      }
    }
    OrvexHost.painter.layered = true;
    Module.resumeMainLoop();
    return { layers, off, values: width * height * 3 };
  });
}

test('a frame drawn from cached layers looks as when each command is drawn', () => withGame({}, async (page) => {
  for (const screen of ['gameplay', 'settings']) {
    if (screen === 'settings') {
      await support.tapControl(page, 'ButtonSettings');
      await support.waitForState(page, (state) => state.popups.includes('UIPopupSettings') && state.uiBlockers === 0);
      await page.waitForTimeout(400);
    }
    const { layers, off, values } = await paintBothWays(page);
    assert.ok(layers > 0, `${screen}: the frame has layers`);
    assert.ok(off <= values * 0.00002, `${screen}: ${off} of ${values} colour values are off`);
  }
}));

// How long the page's handlers of the first touch take (sound starts there): its pointerdown and
// touchstart, each from the first listener to the last.
function timeFirstTouch() {
  window.firstTouchMs = 0;
  for (const type of ['pointerdown', 'touchstart']) {
    let began = 0;
    window.addEventListener(type, () => { began = performance.now(); }, { capture: true, once: true });
    window.addEventListener(type, () => { window.firstTouchMs += performance.now() - began; }, { once: true });
  }
}

test('the canvas time of a frame at 360×640 and device scale 3 under a 4× slower CPU', (t) =>
  withGame({ deviceScaleFactor: 3 }, async (page, context) => {
    await context.addInitScript(timeFirstTouch);
    await page.reload();
    await support.waitForPlaying(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const sample = (ms) => support.within(page.evaluate((ms) => new Promise((resolve) => {
      OrvexHost.drawTimes.length = 0;
      setTimeout(() => {
        const times = OrvexHost.drawTimes.slice().sort((a, b) => a - b);
        const mean = times.reduce((sum, time) => sum + time, 0) / times.length;
        resolve({ frames: times.length, mean, median: times[times.length >> 1], p90: times[Math.floor(times.length * 0.9)] });
      }, ms);
    }), ms), ms + 10000, `the page's canvas times over ${ms} ms`);
    const figure = ({ frames, mean, median, p90 }, ms) =>
      `${mean.toFixed(2)} ms mean, ${median.toFixed(2)} median, ${p90.toFixed(2)} p90 (${Math.round((frames * 1000) / ms)} fps)`;
    t.diagnostic(`canvas time, idle: ${figure(await sample(2000), 2000)}`);
    const finger = new support.Finger(page, 1);
    await finger.press(PLAY_POINT.x, PLAY_POINT.y);
    t.diagnostic(`canvas time, the ball sinking: ${figure(await sample(1500), 1500)}`);
    await finger.release();
    t.diagnostic(`the first touch's handlers, sound starting: ${(await page.evaluate(() => window.firstTouchMs)).toFixed(1)} ms`);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  }));

// Tall phones at device scale 3 under a 4× slower CPU: the frames drawn a second while the ball sinks,
// and the canvas's backing store, which stays sharp (two device pixels a CSS pixel or more).
const TALL = [{ width: 390, height: 844 }, { width: 412, height: 915 }];

test('tall phones at device scale 3 under a 4× slower CPU: frames a second while the ball sinks', async (t) => {
  for (const viewport of TALL) {
    await withGame({ viewport, deviceScaleFactor: 3 }, async (page, context) => {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      try {
        const finger = new support.Finger(page, 1);
        await finger.press(viewport.width / 2, viewport.height * 0.66);
        const start = await support.state(page);
        await page.waitForTimeout(1500);
        const end = await support.state(page);
        await finger.release();
        const fps = ((end.frame - start.frame) * 1000) / 1500;
        const backing = await page.evaluate(() => ({ width: OrvexHost.canvas.width, css: OrvexHost.canvas.clientWidth }));
        t.diagnostic(`${viewport.width}×${viewport.height}: ${fps.toFixed(1)} fps while the ball sinks, `
          + `canvas ${backing.width} px for ${backing.css} CSS px`);
        assert.ok(backing.width >= 2 * backing.css, `the canvas stays sharp: ${JSON.stringify(backing)}`);
      } finally {
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      }
    });
  }
});

// Each frame's time in the program (its main loop, from before to after), how many items it stored
// and how many layers it made; set once the game runs, as the loop reads its hooks every frame.
function timeFrames() {
  window.frames_ = [];
  let began = 0, stored = 0;
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (...args) {
    stored += 1;
    return setItem.apply(this, args);
  };
  let cipher = 0;
  for (const name of ['aes256CbcEncrypt', 'aes256CbcDecrypt']) {
    const run = OrvexCrypto[name];
    OrvexCrypto[name] = (...args) => {
      const at = performance.now();
      try {
        return run(...args);
      } finally {
        cipher += performance.now() - at;
      }
    };
  }
  Module.preMainLoop = () => {
    began = performance.now();
    stored = 0;
    cipher = 0;
  };
  let layersMade = OrvexHost.painter.made;
  Module.postMainLoop = () => {
    const layers = OrvexHost.painter.made - layersMade;
    layersMade = OrvexHost.painter.made;
    window.frames_.push({ ms: performance.now() - began, stored, cipher, layers });
    if (window.frames_.length > 600) window.frames_.shift();
  };
}

test('the first win of a session at 360×640, device scale 3, under a 4× slower CPU: its frame, its save and the popup\'s frames', (t) =>
  withGame({ deviceScaleFactor: 3 }, async (page, context) => {
    await page.evaluate(timeFrames);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    try {
      const start = await support.state(page);
      const fullCanvases = () => page.evaluate(() => OrvexHost.pool.madeFull);
      const fullBefore = await fullCanvases();
      let result = await new Bot(page, PLAY_POINT).play();
      for (let attempt = 2; result !== 'UIPopupWin'; ++attempt) {
        assert.ok(attempt <= 5, 'the stage was not won in five attempts');
        await support.waitForState(page, (state) => state.uiBlockers === 0);
        await page.waitForTimeout(400);
        await support.tapControl(page, 'ButtonRestart');
        await support.waitForState(page, (state) => state.popups.length === 0 && !state.inputBlocked);
        await page.evaluate(() => { window.frames_.length = 0; });
        result = await new Bot(page, PLAY_POINT).play();
      }
      await support.waitForState(page, (state) => state.saved.currentStageIndex !== start.saved.currentStageIndex);
      // The popup at rest: it takes touches, and its show animation is over.
      await support.waitForState(page, (state) => state.popups.includes('UIPopupWin') && state.uiBlockers === 0);
      await page.waitForTimeout(500);
      const frames = await page.evaluate(() => window.frames_.slice());
      const saving = frames.filter((frame) => frame.stored > 0);
      assert.ok(saving.length > 0, 'the win saved');
      const longest = Math.max(...saving.map((frame) => frame.ms));
      const sorted = frames.map((frame) => frame.ms).sort((a, b) => a - b);
      // From the win's frame until the popup is at rest.
      const fromWin = frames.slice(frames.findIndex((frame) => frame.stored > 0)).map((frame) => frame.ms);
      const over = fromWin.map((ms, k) => [k, ms]).filter(([, ms]) => ms > 16.7);
      t.diagnostic(`the win to the popup at rest: ${fromWin.length} frames, ${[...fromWin].sort((a, b) => a - b)[fromWin.length >> 1].toFixed(1)} ms median, `
        + `${Math.max(...fromWin).toFixed(1)} ms longest; over 16.7 ms: ${over.map(([k, ms]) => `frame ${k} ${ms.toFixed(1)} ms`).join(', ') || 'none'}`);
      // The big layers of the win (the stage behind the dim, the popup) take canvases made while the
      // page loaded, none made in a frame.
      assert.equal(await fullCanvases() - fullBefore, 0, 'frame-sized layer canvases made during play');
      // A frame makes one layer at most; the runs still waiting are drawn command by command.
      assert.ok(frames.every((frame) => frame.layers <= 1), `layers made a frame: ${frames.map((frame) => frame.layers)}`);
      t.diagnostic(`the win frame: ${longest.toFixed(1)} ms (${saving.map((frame) => `${frame.stored} items stored, ${frame.cipher.toFixed(1)} ms of it AES`).join(', ')}); `
        + `frames around it: ${sorted[sorted.length >> 1].toFixed(1)} ms median, ${sorted[sorted.length - 1].toFixed(1)} ms longest`);
      assert.deepEqual(page.errors, []);
    } finally {
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    }
  }));

// A first visit over a slow 4G network, as Lighthouse's mobile audit models it (150 ms round trips,
// 1.6 Mbit/s down, 750 kbit/s up) with the CPU 4× slower: the time from the navigation to the game's
// first frame, and what was downloaded.
function timeFirstFrame() {
  let host;
  Object.defineProperty(window, 'OrvexHost', {
    configurable: true,
    get: () => host,
    set: (value) => {
      host = value;
      const draw = value.drawFrame;
      value.drawFrame = (...args) => {
        draw(...args);
        if (window.firstFrameMs === undefined) window.firstFrameMs = performance.now();
      };
    },
  });
}

test('a first visit over slow 4G with a 4× slower CPU: the time to the first frame', (t) =>
  (async () => {
    const context = await support.newPhone(browser, { serviceWorkers: 'block' });
    try {
      await context.addInitScript(timeFirstFrame);
      const page = support.watchErrors(await context.newPage());
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions',
        { offline: false, latency: 150, downloadThroughput: (1.6 * 1024 * 1024) / 8, uploadThroughput: (750 * 1024) / 8 });
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      server.log.length = 0;
      await page.goto(server.url);
      await support.waitForFunction(page, () => window.firstFrameMs !== undefined, null, 60000, 'the first frame over slow 4G');
      const firstFrame = await page.evaluate(() => window.firstFrameMs);
      const sent = server.log.reduce((sum, entry) => sum + entry.bytes, 0);
      t.diagnostic(`slow 4G, 4× slower CPU: the first frame at ${(firstFrame / 1000).toFixed(2)} s `
        + `(${(sent / 1048576).toFixed(2)} MB in ${server.log.length} requests)`);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
    }
  })());
