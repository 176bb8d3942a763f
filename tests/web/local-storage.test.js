// The browser's save store over a stand-in localStorage (tests/web/LocalStorageCheck.cpp): a tab
// closed before any write of a save, or of the next start's recovery, leaves the old save or the new
// one; a write the browser refuses leaves the old one; a save of the last version's layout reads.
'use strict';

const assert = require('node:assert/strict');
const { runCheck, bounded: { test } } = require('./support');

const lines = runCheck('LocalStorageCheck.js').map((line) => JSON.parse(line));
const ofKind = (kind) => lines.filter((line) => line.kind === kind);
const OLD_VIEW = {
  STAGE_REPOSITORY: 'old-stage', SKINS_REPOSITORY: 'old-skins', PLAYER_SKIN_COLLECT: 'old-collect',
  ADS_REPO: 'old-ads', STAGE_REPOSITORY_CORRUPT: 'old-unreadable', SFX_ENABLED: 0, VIBRO_ENABLED: -1,
};

test('a save of the last version\'s layout reads as it was written', () => {
  assert.deepEqual(ofKind('old-layout').map((line) => line.view), [OLD_VIEW]);
});

test('a save and a setting\'s first write are the old or the new one wherever the tab closes', () => {
  for (const save of ['save', 'setting']) {
    const [saved] = ofKind('saved').filter((line) => line.save === save);
    assert.ok(saved.writes > 1, `${save}: more than one item changes, so the order matters`);
    assert.ok(!('gravlo:journal' in saved.items), `${save}: the finished save leaves no journal`);
    const killed = ofKind('killed').filter((line) => line.save === save);
    assert.deepEqual(killed.map((line) => line.at), [...Array(saved.writes + 1).keys()], `${save}: every point`);
    for (const line of killed) {
      assert.notEqual(line.saw, 'mix', `${save}: closed before write ${line.at}`);
      assert.equal(line.journalAfter, false, `${save}: the next start finishes the journal (closed at ${line.at})`);
    }
    // Closed before its first write the save is lost whole; after the journal, it is kept whole.
    assert.deepEqual(killed.map((line) => line.saw), ['old', ...Array(saved.writes).fill('new')], save);
    const again = ofKind('killed-recovering').filter((line) => line.save === save);
    assert.ok(again.length > 0, `${save}: some starts had a journal to finish`);
    for (const line of again) {
      assert.equal(line.saw, 'new', `${save}: closed at ${line.at}, then again during the recovery at ${line.again}`);
    }
  }
});

test('a write the browser refuses fails the save whole, and the next save is written', () => {
  for (const save of ['save', 'setting']) {
    const refused = ofKind('refused').filter((line) => line.save === save);
    assert.ok(refused.length > 1, save);
    // The last write removes the journal: the save is in by then.
    for (const line of refused.slice(0, -1)) {
      const where = `${save}, write ${line.at} refused`;
      assert.equal(line.threw, true, where);
      assert.equal(line.held, 'old', `${where}: what the store reads`);
      assert.equal(line.reopened, 'old', `${where}: what the next start reads`);
      assert.equal(line.journal, false, where);
      assert.equal(line.then, 'new', `${where}: the same store saves afterwards`);
    }
    assert.deepEqual(refused.at(-1), { ...refused.at(-1), threw: false, held: 'new', reopened: 'new' });
  }
});

test('a transaction reads its own writes and leaves nothing when its work throws', () => {
  const [rollback] = ofKind('rollback');
  assert.deepEqual(rollback.inside, {
    ...OLD_VIEW, STAGE_REPOSITORY: 'inside', ADS_REPO: null, VIBRO_ENABLED: 1,
    SFX_ENABLED: -1,  // now a string, so no integer
  });
  assert.deepEqual(rollback.after, OLD_VIEW);
  assert.deepEqual(rollback.items, Object.fromEntries(Object.entries(rollback.old).sort()));
  assert.deepEqual(ofKind('toggle'), [{ kind: 'toggle', writes: 1, sfx: 1 }], 'a later toggle is one write');
});

test('an unreadable journal is reported, kept aside, and the save before it stays', () => {
  const unreadable = ofKind('unreadable-journal');
  assert.equal(unreadable.length, 3);
  for (const line of unreadable) {
    assert.equal(line.saw, 'old', line.journal);
    assert.equal(line.items['gravlo:journal-unreadable'], line.journal);
    assert.ok(!('gravlo:journal' in line.items), line.journal);
    assert.equal(line.errors.length, 1, `one error line: ${line.errors}`);
    assert.match(line.errors[0], /"gravlo:journal" is unreadable/);
  }
});

test('another game\'s store keeps every item under its prefix, apart from Gravlo\'s save', () => {
  const [line] = ofKind('prefixed');
  assert.deepEqual(line.view, { stage: 'other-stage', journal: 'a key named like the store\'s own item', sfx: 1 });
  assert.deepEqual(line.gravlo, OLD_VIEW, 'Gravlo\'s save reads as before');
  const added = Object.keys(line.items).filter((key) => !(key in line.old)).sort();
  assert.deepEqual(added, ['orvex-sample:integer-keys', 'orvex-sample:key:SFX_ENABLED',
    'orvex-sample:key:STAGE_REPOSITORY', 'orvex-sample:key:journal']);
  for (const [key, value] of Object.entries(line.old)) assert.equal(line.items[key], value, key);
  assert.equal(line.refusedEmpty, true, 'a store without a prefix is refused');
});
