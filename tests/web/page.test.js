// The game in Chromium on a phone-sized touch screen: it plays with held touches, its buttons take
// taps at the rects the page reports, the save survives a reload in the desktop's record format, and
// touches land right on a taller screen, which the game fills.
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { Bot } = require('./bot');
const support = require('./support');
const { after, before, test } = support.bounded;

const RESULTS = ['UIPopupWin', 'UIPopupDefeat'];
const RECORD_KEYS = ['STAGE_REPOSITORY', 'SKINS_REPOSITORY', 'PLAYER_SKIN_COLLECT', 'ADS_REPO'];
const PLAY_POINT = { x: 180, y: 420 };  // the middle of the stage, clear of every control
const screenshots = path.join(support.build, 'screenshots');

let server;
before(async () => {
  server = await support.serveSite();
  fs.mkdirSync(screenshots, { recursive: true });
});
after(() => server && server.close());

async function screenshot(page, name) {
  const file = path.join(screenshots, `${name}.png`);
  const image = support.readPng(await page.screenshot({ path: file }));
  return { file, image, stats: support.pictureStats(image) };
}

function assertNotBlank(shot) {
  assert.equal(shot.image.width, 720, `${shot.file}: 360 CSS pixels at device scale 2`);
  assert.equal(shot.image.height, 1280);
  assert.ok(shot.stats.colours > 30, `${shot.file} shows only ${shot.stats.colours} colours`);
  assert.ok(shot.stats.dominantShare < 0.85, `${shot.file} is ${Math.round(shot.stats.dominantShare * 100)}% one colour`);
}

// Holds one finger down until the stage ends one way or the other; returns the state then.
async function holdUntilResult(page) {
  const finger = new support.Finger(page, 1);
  await finger.press(PLAY_POINT.x, PLAY_POINT.y);
  try {
    return await support.waitForState(page, (state) => state.popups.some((type) => RESULTS.includes(type)), 60000);
  } finally {
    await finger.release();
  }
}

async function tapNextLevel(page, level) {
  await support.waitForState(page, (state) => state.uiBlockers === 0);
  await page.waitForTimeout(400);  // the popup's show animation
  await support.tapControl(page, 'ButtonNextLevel');
  return support.waitForState(page, (state) => state.level === level && state.popups.length === 0);
}

test('held touches win the first stage, the bot the second after a loss, and a reload keeps the level', async (t) => {
  const { browser, context } = await support.launchPhone();
  try {
    const page = await support.openGame(context, server.url);
    const start = await support.state(page);
    assert.equal(start.level, 'LEVEL 1');
    assert.deepEqual(start.popups, []);
    assertNotBlank(await screenshot(page, 'gameplay'));

    // Straight down, as a first-time player would: the first stage is won by holding.
    let result = await holdUntilResult(page);
    assert.ok(result.ball[1] < -2, `the held touch moved the ball: ${JSON.stringify(result.ball)}`);
    assert.equal(await page.evaluate(() => window.scrollY), 0, 'holding and dragging never scrolls the page');
    assert.equal(await page.evaluate(() => window.visualViewport.scale), 1, 'nor zooms it');
    assert.deepEqual(result.popups, ['UIPopupWin']);
    const second = await tapNextLevel(page, 'LEVEL 2');

    // The second stage wants a stop: held straight down, the ball mostly meets the bar resting on its way.
    result = await holdUntilResult(page);
    // Lost: the restart button puts the ball back; then the bot plays until the stage is won.
    for (let attempt = 1; !result.popups.includes('UIPopupWin'); ++attempt) {
      assert.ok(attempt <= 5, 'the stage was not won in five attempts');
      await support.waitForState(page, (state) => state.uiBlockers === 0);
      await page.waitForTimeout(400);  // the popup's show animation
      if (attempt === 1) assertNotBlank(await screenshot(page, 'defeat'));
      await support.tapControl(page, 'ButtonRestart');
      const restarted = await support.waitForState(page, (state) => state.popups.length === 0 && !state.inputBlocked);
      assert.deepEqual(restarted.ball, [0, 0, 0]);
      assert.equal(restarted.level, 'LEVEL 2');
      await new Bot(page, PLAY_POINT).play();
      result = await support.state(page);
      t.diagnostic(`attempt ${attempt} by the bot: ${result.popups.join(', ')}`);
    }

    await support.waitForState(page, (state) => state.uiBlockers === 0);
    await page.waitForTimeout(400);
    assertNotBlank(await screenshot(page, 'win'));
    const next = await tapNextLevel(page, 'LEVEL 3');
    assert.notEqual(next.saved.currentStageIndex, second.saved.currentStageIndex);

    // The touches started the sound, and the game's clips reached WebAudio.
    const sound = await page.evaluate(() => ({
      clips: OrvexHost.audio.clips.size,
      context: OrvexHost.audio.context && OrvexHost.audio.context.state,
    }));
    assert.ok(sound.clips > 0, 'sounds were played');
    assert.equal(sound.context, 'running');

    const analytics = await page.evaluate(() => window.orvex.analytics.map((line) => JSON.parse(line)));
    const events = analytics.map((line) => line.event).filter(Boolean);
    for (const event of ['stage_start', 'stage_complete']) assert.ok(events.includes(event), `analytics has ${event}: ${events}`);

    const stored = await page.evaluate((keys) => keys.map((key) => localStorage.getItem(key)), RECORD_KEYS);
    stored.forEach((text, k) => assert.match(text || '', /^[A-Za-z0-9+/]+={0,2}$/, `${RECORD_KEYS[k]} is Base64`));
    const record = support.decryptRecord(stored[0]);
    assert.equal(record.id, 'STAGE_REPOSITORY');
    assert.equal(record.version, 1);
    assert.equal(JSON.parse(record.json).currentStageIndex, next.saved.currentStageIndex);

    await page.reload();
    const reloaded = await support.waitForState(page, (state) => state && state.game === 'Initialized' && !state.loading, 30000);
    assert.equal(reloaded.level, 'LEVEL 3');
    assert.deepEqual(reloaded.saved, next.saved);
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});

test('on a taller phone the game fills the height, the settings take taps at their rects and the switch is kept', async () => {
  const { browser, context } = await support.launchPhone({ width: 360, height: 780 });
  try {
    const page = await support.openGame(context, server.url);
    const rect = await page.evaluate(() => window.orvex.controlRect('ButtonSettings'));
    // The frame is 360 × 780 with no bars: the HUD keeps to its top, 72 reference pixels down.
    assert.ok(Math.abs(rect.y - 24) < 1 && rect.x + rect.width <= 360, `the button at the top right: ${JSON.stringify(rect)}`);
    assert.equal(await page.evaluate(() => window.orvex.controlRect('NoSuchButton')), null);
    const shot = await screenshot(page, 'tall');
    const corner = shot.image.pixels.subarray(0, 4);
    assert.notDeepEqual([...corner.subarray(0, 3)], [8, 10, 26], 'no bar above the frame');
    await support.tapControl(page, 'ButtonSettings');
    await support.waitForState(page, (state) => state.popups.includes('UIPopupSettings') && state.uiBlockers === 0);
    await page.waitForTimeout(400);  // the popup's show animation

    await support.tapControl(page, 'ToggleSound');
    await support.waitForState(page, (state) => state.sfx === false);
    assert.equal(await page.evaluate(() => localStorage.getItem('SFX_ENABLED')), '0');

    // The privacy page goes to the browser; here window.open only notes the address.
    await page.evaluate(() => {
      window.opened = [];
      window.open = (url) => { window.opened.push(url); return {}; };
    });
    await support.tapControl(page, 'ButtonPrivacy');
    await support.waitForFunction(page, () => window.opened.length > 0, null, 5000, 'the privacy page to be opened');
    const opened = await page.evaluate(() => window.opened);
    assert.equal(opened.length, 1);
    assert.match(opened[0], /^https?:\/\//);

    await page.reload();
    const reloaded = await support.waitForState(page, (state) => state && state.game === 'Initialized' && !state.loading, 30000);
    assert.equal(reloaded.sfx, false, 'the sound switch is read back after a reload');
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});
