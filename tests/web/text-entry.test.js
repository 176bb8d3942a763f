// The page's text entry in Chromium on a phone-sized touch screen: the hidden input a phone keyboard
// types into while a text field of the game has the focus. Gravlo itself has no text field, so the test
// drives the entry as the back end does (OrvexHost.textEntry, what WebTextInput.cpp calls) and records
// what goes back into the program (the page's exported calls, which still run); what the engine makes of
// those edits is the desktop's code, tested there (tests/engine/ui/TextFieldTest.cpp).
'use strict';

const assert = require('node:assert/strict');
const support = require('./support');
const { after, before, test } = support.bounded;

let server;
before(async () => {
  server = await support.serveSite();
});
after(() => server && server.close());

const FIELD = { x: 40, y: 300, width: 280, height: 48 };

// Wraps the page's exported text-entry calls so that each is recorded, text decoded, then made.
function recordCalls(page) {
  return page.evaluate(() => {
    // Emscripten puts the real function into Module on an export's first call, over any wrapper: call
    // each once first (no field has the focus, so the game drops these edits).
    const empty = Module._malloc(1);
    Module.stringToUTF8('', empty, 1);
    Module._orvex_text_entry_changed(empty, 0);
    Module._free(empty);
    Module._orvex_text_entry_submitted();
    Module._orvex_text_entry_dismissed();
    window.textEntryCalls = [];
    for (const name of ['_orvex_text_entry_changed', '_orvex_text_entry_submitted', '_orvex_text_entry_dismissed']) {
      const original = Module[name];
      Module[name] = (...args) => {
        const shown = name === '_orvex_text_entry_changed' ? [Module.UTF8ToString(args[0]), args[1]] : [];
        window.textEntryCalls.push([name.replace('_orvex_text_entry_', ''), ...shown]);
        return original(...args);
      };
    }
  });
}

function calls(page) {
  return page.evaluate(() => window.textEntryCalls);
}

function input(page) {
  return page.evaluate(() => {
    const element = document.getElementById('text-entry');
    return {
      focused: document.activeElement === element,
      value: element.value,
      caret: element.selectionStart,
      left: element.style.left,
      width: element.style.width,
    };
  });
}

function start(page, text, caret) {
  return page.evaluate(({ text, caret, field }) => OrvexHost.textEntry.start(text, caret, field.x, field.y,
    field.width, field.height, 32), { text, caret, field: FIELD });
}

test('the text entry mirrors a field, hands every change back whole and keeps out of the game', async () => {
  const { browser, context } = await support.launchPhone();
  try {
    const page = await support.openGame(context, server.url);
    await recordCalls(page);
    assert.equal((await input(page)).focused, false, 'nothing takes the keyboard at the start');

    // A tap on the game is not a tap on a text field: no keyboard.
    await new support.Finger(page).tap(180, 420);
    assert.equal((await input(page)).focused, false);

    // The field takes the focus: the input holds its text, the caret (a byte offset) and its place.
    await start(page, 'H\u00e9llo', 6);
    assert.deepEqual(await input(page), { focused: true, value: 'H\u00e9llo', caret: 5, left: '40px', width: '280px' });

    await page.keyboard.type(' w\u00f6rld');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('Enter');
    const made = await calls(page);
    assert.deepEqual(made.slice(-3), [['changed', 'H\u00e9llo w\u00f6rld', 13], ['changed', 'H\u00e9llo w\u00f6rld', 12],
      ['submitted']], 'each change once, the caret key\'s too, then Enter');
    assert.equal(made.length, ' w\u00f6rld'.length + 2, 'one call a key');

    // The field cut the text (its length limit): the input follows.
    await page.evaluate(({ field }) => OrvexHost.textEntry.update('Hi', 2, field.x, field.y, field.width,
      field.height), { field: FIELD });
    assert.deepEqual(await input(page), { focused: true, value: 'Hi', caret: 2, left: '40px', width: '280px' });

    // The field lets go: the keyboard is put away, and later keys reach nothing.
    const before = (await calls(page)).length;
    await page.evaluate(() => OrvexHost.textEntry.stop());
    await page.keyboard.type('x');
    assert.equal((await input(page)).focused, false);
    assert.equal((await calls(page)).length, before, 'stopping is no dismiss, and typing after it goes nowhere');

    // The player puts the keyboard away (the input loses the focus): the field hears a dismiss.
    await start(page, 'Hi', 2);
    await page.evaluate(() => document.getElementById('text-entry').blur());
    assert.deepEqual((await calls(page)).at(-1), ['dismissed']);

    // The input taking and leaving the focus is not the page's: no focus-loss save was written.
    const saved = await page.evaluate(() => localStorage.getItem('STAGE_REPOSITORY'));
    assert.equal(saved, null);

    // The caret stands at the widths the page's font draws.
    const widths = await page.evaluate(() => [OrvexHost.textEntry.measure('WWWW', 100),
      OrvexHost.textEntry.measure('iiii', 100)]);
    assert.ok(widths[0] > 2 * widths[1], `W is wider than i: ${widths}`);

    const state = await support.state(page);
    assert.equal(state.game, 'Initialized');
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});
