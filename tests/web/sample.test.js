// The Orvex sample's page, built by the same web back end as Gravlo's (orvex_add_web_game): in Chromium
// on a phone-sized touch screen the stored text shows, a text typed into the field and saved is there
// after a reload, and nothing of the page, its program or its storage carries Gravlo's name.
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const support = require('./support');
const { after, before, test } = support.bounded;

const NAME = 'orvex-sample';
const DEFAULT_TEXT = 'Default string';
const NEW_TEXT = 'Typed on the web 42';

let server;
before(async () => {
  server = await support.serveSite(support.sampleSite);
});
after(() => server && server.close());

// Every text run of the frames drawn from now on, as the canvas painter receives them.
function recordDrawnTexts(page) {
  return page.evaluate(() => {
    window.drawnTexts = new Set();
    const draw = OrvexHost.drawFrame;
    const decoder = new TextDecoder('utf-8');
    OrvexHost.drawFrame = (f, strings) => {
      window.drawnTexts.add(decoder.decode(strings));
      return draw(f, strings);
    };
  });
}

function drawn(page, text, what) {
  return support.waitForFunction(page, (wanted) => [...window.drawnTexts].some((blob) => blob.includes(wanted)),
    text, 10000, `the page to draw ${what} ("${text}")`);
}

async function openSample(context) {
  const page = await support.openGame(context, server.url);
  await recordDrawnTexts(page);
  return page;
}

test('the stored text shows, and a text typed and saved is there after a reload', async () => {
  const { browser, context } = await support.launchPhone();
  try {
    let page = await openSample(context);
    const fresh = await support.state(page);
    assert.equal(fresh.stored, DEFAULT_TEXT, 'a fresh page holds the default text');
    assert.equal(fresh.label, DEFAULT_TEXT, 'the screen shows it');
    await drawn(page, DEFAULT_TEXT, 'the stored text');

    await support.tapControl(page, 'TextField');
    await support.waitForState(page, (state) => state.field.focused, 10000);
    await support.waitForFunction(page, () => document.activeElement === document.getElementById('text-entry'),
      undefined, 10000, 'the tap to give the page\'s text entry the keyboard');
    const typing = await support.state(page);
    for (let k = 0; k < typing.field.text.length; ++k) await page.keyboard.press('Backspace');
    await page.keyboard.type(NEW_TEXT);
    await support.waitForState(page, (state) => state.field.text === NEW_TEXT, 10000);
    assert.equal((await support.state(page)).stored, DEFAULT_TEXT, 'typing alone stores nothing');

    await support.tapControl(page, 'ButtonSave');
    const saved = await support.waitForState(page, (state) => state.stored === NEW_TEXT, 10000);
    assert.equal(saved.label, NEW_TEXT);
    assert.equal(saved.status, 'Saved');

    const items = await support.storageItems(page);
    assert.ok(Object.keys(items).length > 0, 'the save is in localStorage');
    for (const key of Object.keys(items)) assert.ok(key.startsWith(`${NAME}:`), `${key} is under the sample's prefix`);
    assert.ok(!Object.keys(items).some((key) => /gravlo/i.test(key)), Object.keys(items).join(', '));

    await page.reload();
    await support.waitForPlaying(page);
    await recordDrawnTexts(page);
    const reloaded = await support.state(page);
    assert.equal(reloaded.stored, NEW_TEXT, 'the reloaded page reads the saved text');
    assert.equal(reloaded.label, NEW_TEXT);
    await drawn(page, NEW_TEXT, 'the saved text after the reload');
    assert.deepEqual(page.errors, []);
    await page.close();
  } finally {
    await browser.close();
  }
});

test('nothing of the sample\'s page carries Gravlo\'s name', async () => {
  const files = [];
  const walk = (folder) => {
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
      const at = path.join(folder, entry.name);
      if (entry.isDirectory()) walk(at);
      else files.push(at);
    }
  };
  walk(support.sampleSite);
  const names = files.map((file) => path.relative(support.sampleSite, file)).sort();
  for (const file of ['index.html', 'host.js', 'loader.js', 'sw.js', 'manifest.webmanifest', `${NAME}.js`,
    `${NAME}.wasm`, `${NAME}.data`, `${NAME}-crypto.js`, `fonts/${NAME}.woff2`]) {
    assert.ok(names.includes(file), `the site has ${file}`);
  }
  for (const file of files) {
    // Every file, the program and its content too, as bytes: a name in a wasm string counts.
    const text = fs.readFileSync(file).toString('latin1');
    assert.ok(!/gravlo/i.test(text), `${path.relative(support.sampleSite, file)} names Gravlo`);
    assert.ok(!/gravlo/i.test(path.basename(file)), file);
  }
  const manifest = JSON.parse(fs.readFileSync(path.join(support.sampleSite, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.name, 'Orvex Sample');

  const { browser, context } = await support.launchPhone();
  try {
    const page = await support.openGame(context, server.url);
    assert.equal(await page.title(), 'Orvex Sample');
    assert.ok(!/gravlo/i.test(await page.content()), 'the page as the browser holds it');
    const globals = await page.evaluate(() => Object.keys(window).filter((key) => /gravlo/i.test(key)));
    assert.deepEqual(globals, []);
    // The worker's cache, once it has filled it.
    await page.evaluate(() => navigator.serviceWorker.ready);
    const caches = await support.waitForFunction(page, async () => {
      const names = await caches.keys();
      return names.length > 0 ? names : null;
    }, undefined, 30000, 'the service worker to open its cache');
    const cacheNames = await caches.jsonValue();
    assert.ok(cacheNames.every((name) => name.startsWith(`${NAME}-`)), cacheNames.join(', '));
  } finally {
    await browser.close();
  }
});
