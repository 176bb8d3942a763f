// The save in the page's localStorage: one the last version of the page left loads as it was, and a
// tab closed between any two of a save's writes leaves the old save or the new one, never a mix.
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const support = require('./support');
const { after, before, test } = support.bounded;

const RECORD_KEYS = ['STAGE_REPOSITORY', 'SKINS_REPOSITORY', 'PLAYER_SKIN_COLLECT', 'ADS_REPO'];
const LAST_VERSION = JSON.parse(fs.readFileSync(path.join(__dirname, 'data/last-version-save.json'), 'utf8'));

let server;
let browser;
before(async () => {
  server = await support.serveSite();
  browser = await support.launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// A phone whose localStorage holds `items`, with the page's localStorage writes watched: while
// window.storageSnapshots is a list, each write first adds the items as they are, which is what a tab
// closed just then leaves.
async function phoneWith(items) {
  const context = await support.newPhone(browser);
  await context.addInitScript(() => {
    window.storageSnapshots = null;
    const snapshot = () => {
      if (!window.storageSnapshots) return;
      const items = {};
      for (let i = 0; i < localStorage.length; ++i) items[localStorage.key(i)] = localStorage.getItem(localStorage.key(i));
      window.storageSnapshots.push(items);
    };
    for (const name of ['setItem', 'removeItem', 'clear']) {
      const write = Storage.prototype[name];
      Storage.prototype[name] = function (...args) {
        if (this === window.localStorage) snapshot();
        return write.apply(this, args);
      };
    }
  });
  await support.fillStorage(context, server.url, items);
  return context;
}

function gameState({ level, saved, sfx, skin }) {
  return { level, saved, sfx, skin: { selected: skin.selected, unlocked: skin.unlocked } };
}

test('a save the last version of the page left loads as it was', async () => {
  const context = await phoneWith(LAST_VERSION.items);
  try {
    const page = await support.openGame(context, server.url);
    assert.deepEqual(gameState(await support.state(page)), gameState(LAST_VERSION.state));
    const items = await support.storageItems(page);
    assert.deepEqual(items, LAST_VERSION.items, 'opening it writes nothing');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('a tab closed between any two writes of a save leaves the old save or the new one', async (t) => {
  // The last version's save with every record a version the game does not read back: it loads the
  // same, and the next save writes every record anew, so a mix of the two saves shows in the bytes.
  const old = { ...LAST_VERSION.items };
  for (const key of RECORD_KEYS) {
    const record = support.decryptRecord(old[key]);
    assert.equal(support.encryptRecord(JSON.stringify(record)), old[key], `${key}: the test's cipher is the game's`);
    old[key] = support.encryptRecord(JSON.stringify({ ...record, version: 7 }));
  }

  const context = await phoneWith(old);
  let saved;
  let snapshots;
  try {
    const page = await support.openGame(context, server.url);
    await page.evaluate(() => {
      window.storageSnapshots = [];
      window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false }));
    });
    saved = await support.storageItems(page);
    snapshots = await page.evaluate(() => window.storageSnapshots);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
  for (const key of RECORD_KEYS) assert.notEqual(saved[key], old[key], `${key} was written anew`);
  assert.ok(!('gravlo:journal' in saved), 'the finished save leaves no journal');
  assert.ok(snapshots.length > RECORD_KEYS.length, `the save's writes: ${snapshots.length}`);
  assert.deepEqual(snapshots[0], old, 'recorded from the save\'s first write on');
  t.diagnostic(`one save is ${snapshots.length} writes`);

  const seen = [];
  for (const [at, closed] of snapshots.entries()) {
    const reopened = await phoneWith(closed);
    try {
      const page = await support.openGame(reopened, server.url);
      const items = await support.storageItems(page);
      const records = RECORD_KEYS.map((key) => (items[key] === old[key] ? 'old' : items[key] === saved[key] ? 'new' : '?'));
      assert.ok(records.every((record) => record === records[0] && record !== '?'),
        `closed before write ${at}: the records are ${RECORD_KEYS.map((key, k) => `${key} ${records[k]}`).join(', ')}`);
      assert.ok(!('gravlo:journal' in items), `closed before write ${at}: the start finished the journal`);
      assert.deepEqual(gameState(await support.state(page)), gameState(LAST_VERSION.state), `closed before write ${at}`);
      assert.deepEqual(page.errors, []);
      seen.push(records[0]);
    } finally {
      await reopened.close();
    }
  }
  assert.deepEqual(seen, ['old', ...Array(snapshots.length - 1).fill('new')],
    'lost whole before the journal is written, kept whole once it is');
});
