// The daily stage is the same on every platform: for a date the page draws and checks the stage the
// desktop build does, as the desktop's own daily report names it by its signature, and another date
// gives another stage. The page goes by the browser's date, so the browser's clock is set.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const support = require('./support');
const { after, before, test } = support.bounded;

// Noon, so no time zone moves the date.
const DATES = ['2027-01-01', '2027-07-19'];
const SIM = process.env.GRAVLO_SIM || path.join(support.root, 'build', 'release', 'apps', 'gravlo-sim');

let server;
before(async () => {
  server = await support.serveSite();
});
after(() => server && server.close());

// The desktop's line of the daily report for the date.
function desktopReport(date) {
  const out = execFileSync(SIM, ['--daily-report', '--from', date, '--days', '1'], {
    encoding: 'utf8', timeout: 120000, stdio: ['ignore', 'pipe', 'ignore'],
  });
  const line = JSON.parse(out.trim().split('\n')[0]);
  assert.equal(line.date, date);
  assert.equal(line.won, true, `the desktop's stage of ${date} is won`);
  return line;
}

test('the page draws the same daily stage for a date as the desktop build, and another for another date', async (t) => {
  if (!fs.existsSync(SIM)) {
    t.skip(`no desktop build at ${SIM} to compare with (set GRAVLO_SIM)`);
    return;
  }
  const browser = await support.launchBrowser();
  const seen = [];
  try {
    for (const date of DATES) {
      const context = await support.newPhone(browser, { viewport: { width: 360, height: 640 } });
      try {
        await context.clock.setFixedTime(new Date(`${date}T12:00:00`));
        const page = await support.openGame(context, server.url);
        const state = await support.waitForState(page, (s) => s.daily && s.daily.signature, 30000);
        assert.equal(state.daily.date, date, 'the page goes by the browser\'s date');
        const desktop = desktopReport(date);
        assert.equal(state.daily.signature, desktop.signature,
          `the stage of ${date}: the page passed draw ${state.daily.draw} (quickest ${state.daily.quickestSeconds} s), ` +
          `the desktop draw ${desktop.draw} (quickest ${desktop.quickestSeconds} s)`);
        assert.deepEqual(page.errors, []);
        seen.push(state.daily.signature);
      } finally {
        await context.close();
      }
    }
  } finally {
    await browser.close();
  }
  assert.notEqual(seen[0], seen[1], 'two dates, two stages');
});
