// Takes the README's pictures of the web build in headless Chromium at a phone's size (390×844 CSS
// pixels): the chapter map, today's stage from its DAILY button, and the welcome-back line (the page
// goes by the browser's date, so the browser's clock is set: a first visit, then one three days on).
//   node scripts/web-screenshots.js [OUT_DIR]
// Needs a built site (scripts/web-build.sh; GRAVLO_WEB_BUILD names another build folder) and Debian's
// chromium.
'use strict';

const fs = require('fs');
const path = require('path');
const support = require('../tests/web/support');

const out = path.resolve(process.argv[2] || path.join(__dirname, '../docs/screenshots'));
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 1 };
const PLAY_POINT = { x: 195, y: 560 };
const DAY = 24 * 3600 * 1000;
// Noon, so no time zone moves the date.
const FIRST_VISIT = new Date('2027-03-07T12:00:00');

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function shot(page, name) {
  const file = path.join(out, name);
  await page.screenshot({ path: file });
  console.log(`web-screenshots: ${file}`);
}

async function mapAndDaily(browser, url) {
  const context = await support.newPhone(browser, PHONE);
  try {
    const page = await support.openGame(context, url);
    await pause(500);
    await support.tapControl(page, 'ButtonMap');
    await pause(800);
    await shot(page, 'web-map.png');
    await support.tapControl(page, 'ButtonMapDaily');
    await pause(800);
    const finger = new support.Finger(page, 1);
    await finger.press(PLAY_POINT.x, PLAY_POINT.y);
    await pause(1200);
    await shot(page, 'web-daily.png');
    await finger.release();
    if (page.errors.length) throw new Error(`the page reported: ${page.errors.join('; ')}`);
  } finally {
    await context.close();
  }
}

async function welcomeBack(browser, url) {
  const context = await support.newPhone(browser, PHONE);
  try {
    await context.clock.setFixedTime(FIRST_VISIT);
    const first = await support.openGame(context, url);
    // A hold plays stage 1 to its end (a win); the save keeps the day it was played.
    const finger = new support.Finger(first, 1);
    await finger.press(PLAY_POINT.x, PLAY_POINT.y);
    await support.waitForState(first, (state) => state.popups && state.popups.length > 0, 30000);
    await finger.release();
    await first.close();

    await context.clock.setFixedTime(new Date(FIRST_VISIT.getTime() + 3 * DAY));
    const back = await support.openGame(context, url);
    await pause(700);
    await shot(back, 'web-welcome.png');
    if (back.errors.length) throw new Error(`the page reported: ${back.errors.join('; ')}`);
  } finally {
    await context.close();
  }
}

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const server = await support.serveSite();
  const browser = await support.launchBrowser();
  try {
    await mapAndDaily(browser, server.url);
    await welcomeBack(browser, server.url);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(`web-screenshots: ${error.message}`);
  process.exit(1);
});
