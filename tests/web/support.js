// Shared by the web tests: where the build is, the static server, Chromium as a phone, CDP touches and
// a PNG reader for screenshots.
'use strict';

const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const nodeTest = require('node:test');
const siteServer = require('./site-server');

const root = path.resolve(__dirname, '../..');
const build = path.resolve(root, process.env.GRAVLO_WEB_BUILD || 'build/web');
const site = path.join(build, 'site');
// The Orvex sample's page, built by the same back end (samples/architecture/web).
const sampleSite = path.join(build, 'sample-site');
const modules = path.join(root, 'platform/web/node_modules');

// Every test and hook has a bound, so a run never hangs: one that runs out fails with its name and the
// file goes on. The waits inside have shorter bounds of their own and say what they waited for.
const TEST_TIMEOUT = 1000 * Number(process.env.GRAVLO_WEB_TEST_TIMEOUT || 240);
const HOOK_TIMEOUT = 60000;
const bounded = {
  test: (name, fn) => nodeTest.test(name, { timeout: TEST_TIMEOUT }, fn),
  before: (fn) => nodeTest.before(fn, { timeout: HOOK_TIMEOUT }),
  after: (fn) => nodeTest.after(fn, { timeout: HOOK_TIMEOUT }),
};

// `promise`, or after `ms` an error saying what was waited for (`what`, or what it returns then).
function within(promise, ms, what) {
  let timer;
  const late = new Promise((resolve, reject) => {
    const say = () => (typeof what === 'function' ? what() : what);
    timer = setTimeout(() => reject(new Error(`timed out after ${ms / 1000} s waiting for ${say()}`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// page.waitForFunction with a bound, whose timeout names the condition.
async function waitForFunction(page, condition, arg, timeout, what = condition.toString()) {
  try {
    return await page.waitForFunction(condition, arg, { timeout });
  } catch (error) {
    if (error.name !== 'TimeoutError') throw error;
    throw new Error(`timed out after ${timeout / 1000} s waiting for ${what}`);
  }
}

function requirePackage(name) {
  return require(path.join(modules, name));
}

// Runs one of the build's node checks; returns its output lines (throws with its errors on failure).
// The program's output goes to a file, not a pipe: its runtime writes with fs.writeSync, which drops
// text with EAGAIN when a loaded machine leaves a pipe full.
function runCheck(program, args = []) {
  const outputPath = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'gravlo-check-')), 'stdout');
  const output = fs.openSync(outputPath, 'w');
  let result;
  try {
    result = spawnSync(process.execPath, [path.join(__dirname, 'run-check.js'), path.join(build, program), ...args],
      { encoding: 'utf8', stdio: ['ignore', output, 'pipe'] });
  } finally {
    fs.closeSync(output);
  }
  if (result.status !== 0) throw new Error(`${program} exited with ${result.status}: ${result.stderr}`);
  return fs.readFileSync(outputPath, 'utf8').split('\n').filter((line) => line.length > 0);
}

// The built site (or another folder) served on 127.0.0.1 and a free port as a static host serves it
// (site-server.js): precompressed copies, revalidation, and faults a test asks for.
function serveSite(folder = site) {
  return siteServer.serveSite(folder);
}

function chromiumPath() {
  for (const candidate of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (candidate && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium found (install Debian\'s chromium, or set CHROMIUM)');
}

// A copy of the built site in a new temporary folder, served, for tests that change or remove its
// files; close() stops the server and removes the copy.
async function serveSiteCopy() {
  const folder = fs.mkdtempSync(path.join(require('os').tmpdir(), 'gravlo-site-'));
  fs.cpSync(site, folder, { recursive: true });
  try {
    const server = await serveSite(folder);
    const stop = server.close.bind(server);
    return Object.assign(server, {
      async close() {
        await stop();
        fs.rmSync(folder, { recursive: true, force: true });
      },
    });
  } catch (error) {
    fs.rmSync(folder, { recursive: true, force: true });
    throw error;
  }
}

const CHROMIUM_ARGS = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

function launchBrowser() {
  const { chromium } = requirePackage('playwright-core');
  return chromium.launch({ executablePath: chromiumPath(), args: CHROMIUM_ARGS });
}

// A touch phone's browser tab settings: 360×640 CSS pixels at device scale 2 unless told otherwise.
function phoneOptions({ viewport = { width: 360, height: 640 }, deviceScaleFactor = 2, ...options } = {}) {
  return { viewport, deviceScaleFactor, hasTouch: true, isMobile: true, ...options };
}

// A private (incognito) phone context in a running browser.
function newPhone(browser, options) {
  return browser.newContext(phoneOptions(options));
}

// A phone's browser with a profile on disk, as an installed app has: Chromium installs only from such
// a profile, and in a private one its service worker updates wait behind the page's localStorage.
// close() also removes the profile.
async function launchPhoneProfile(options) {
  const { chromium } = requirePackage('playwright-core');
  const profile = fs.mkdtempSync(path.join(require('os').tmpdir(), 'gravlo-profile-'));
  const context = await chromium.launchPersistentContext(profile,
    { executablePath: chromiumPath(), args: CHROMIUM_ARGS, ...phoneOptions(options) });
  return {
    context,
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

async function launchPhone(viewport = { width: 360, height: 640 }) {
  const browser = await launchBrowser();
  const context = await newPhone(browser, { viewport });
  return { browser, context };
}

// Collects the page's uncaught errors and console errors in `page.errors`.
function watchErrors(page) {
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(message.text());
  });
  return page;
}

// Opens the game and waits until it plays; the page's errors are collected in `errors`.
async function openGame(context, url) {
  const page = watchErrors(await context.newPage());
  await page.goto(url);
  await waitForPlaying(page);
  return page;
}

function waitForPlaying(page) {
  return waitForState(page, (state) => state && state.game === 'Initialized' && !state.loading, 30000);
}

// The record cipher's key and initialization vector for the page's device model and the shipped key texts.
function recordCipher() {
  require(path.join(site, 'gravlo-crypto.js'));
  const texts = JSON.parse(fs.readFileSync(path.join(root, 'content/data/storage.json'), 'utf8'));
  const model = 'Browser';
  const utf8 = new TextEncoder();
  const key = globalThis.OrvexCrypto.pbkdf2Sha1(utf8.encode(model + texts.passphraseSuffix),
    utf8.encode(texts.saltPrefix + model + texts.saltSuffix), 1000, 32);
  return { key, iv: utf8.encode(texts.initializationVector) };
}

// A stored record as the desktop decrypts it.
function decryptRecord(stored) {
  const { key, iv } = recordCipher();
  const plain = globalThis.OrvexCrypto.aes256CbcDecrypt(key, iv, Buffer.from(stored, 'base64'));
  return JSON.parse(Buffer.from(plain).toString('utf8').replace(/\0+$/, ''));
}

// A record's JSON text as the game stores it: padded with zeros to whole blocks, encrypted, Base64.
function encryptRecord(text) {
  const { key, iv } = recordCipher();
  const bytes = Buffer.from(text, 'utf8');
  const padded = Buffer.alloc(Math.ceil(bytes.length / 16) * 16 || 16);
  bytes.copy(padded);
  return Buffer.from(globalThis.OrvexCrypto.aes256CbcEncrypt(key, iv, padded)).toString('base64');
}

// Every item of the page's localStorage, by key.
function storageItems(page) {
  return page.evaluate(() => {
    const items = {};
    for (let i = 0; i < localStorage.length; ++i) items[localStorage.key(i)] = localStorage.getItem(localStorage.key(i));
    return items;
  });
}

// Puts exactly `items` in the site's localStorage from a page of the site that does not run the game
// (so nothing saves over them), then closes that page.
async function fillStorage(context, url, items) {
  const page = await context.newPage();
  try {
    await page.goto(new URL('manifest.webmanifest', url).href);
    await page.evaluate((entries) => {
      localStorage.clear();
      for (const [key, value] of Object.entries(entries)) localStorage.setItem(key, value);
    }, items);
  } finally {
    await page.close();
  }
}

// The game's state line; a page that does not answer (a stalled program) fails within 10 s.
// Resolves once the page's service worker is active and done activating. The state is looked at
// first and the event listened for in the same turn, so an activation that already happened counts.
function workerActivated(page) {
  return within(page.evaluate(async () => {
    const worker = (await navigator.serviceWorker.ready).active;
    if (worker.state !== 'activated') {
      await new Promise((resolve) => worker.addEventListener('statechange', () => worker.state === 'activated' && resolve()));
    }
    return worker.state;
  }), 30000, 'the page\'s service worker to be activated');
}

// Holds the context's requests for the wasm until the returned release() is called: the page waiting
// for its program. Call it in a finally too, since a held request keeps the context from closing.
async function holdWasm(context) {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await context.route(/gravlo\.wasm/, async (route) => {
    await held;
    await route.continue();
  });
  return release;
}

function state(page) {
  return within(page.evaluate(() => (window.orvex && window.orvex.ready ? window.orvex.state() : null)),
    10000, 'the page to answer window.orvex.state()');
}

async function waitForState(page, condition, timeout = 20000) {
  const until = Date.now() + timeout;
  let last = null;
  while (Date.now() < until) {
    last = await state(page);
    if (condition(last)) return last;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`timed out after ${timeout / 1000} s waiting for the state ${condition}; the last state: ${JSON.stringify(last)}`);
}

// One finger through CDP, as a phone's touch screen sends it.
class Finger {
  constructor(page, id = 1) {
    this.page = page;
    this.id = id;
    this.session = null;
    this.down = false;
  }
  async send(type, x, y) {
    if (!this.session) this.session = await this.page.context().newCDPSession(this.page);
    const touchPoints = type === 'touchEnd' ? [] : [{ x, y, id: this.id, radiusX: 4, radiusY: 4, force: 1 }];
    await within(this.session.send('Input.dispatchTouchEvent', { type, touchPoints }), 10000, `the page to take a ${type}`);
  }
  async press(x, y) {
    this.x = x;
    this.y = y;
    await this.send('touchStart', x, y);
    this.down = true;
  }
  async move(x, y) {
    this.x = x;
    this.y = y;
    await this.send('touchMove', x, y);
  }
  async release() {
    await this.send('touchEnd', this.x, this.y);
    this.down = false;
  }
  async tap(x, y) {
    await this.press(x, y);
    await new Promise((resolve) => setTimeout(resolve, 80));
    await this.release();
  }
}

async function tapControl(page, name) {
  const rect = await within(page.evaluate((control) => window.orvex.controlRect(control), name), 10000,
    `the page to say where ${name} is`);
  if (!rect) throw new Error(`no control ${name} on screen`);
  await new Finger(page, 7).tap(rect.x + rect.width / 2, rect.y + rect.height / 2);
  return rect;
}

// A PNG as RGBA rows: 8-bit RGB or RGBA, not interlaced (what Chromium writes).
function readPng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let offset = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0) throw new Error('unsupported PNG form');
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? line[x - channels] : 0, up = previous[x];
      const upLeft = x >= channels ? previous[x - channels] : 0;
      let add = 0;
      if (filter === 1) add = left;
      else if (filter === 2) add = up;
      else if (filter === 3) add = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      line[x] = (line[x] + add) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      for (let c = 0; c < 4; ++c) pixels[(y * width + x) * 4 + c] = c < channels ? line[x * channels + c] : 255;
    }
    previous = line;
  }
  return { width, height, pixels };
}

// How a picture looks in numbers: distinct colours (coarsely binned) and the share of its most
// common colour.
function pictureStats(image) {
  const counts = new Map();
  for (let i = 0; i < image.pixels.length; i += 4) {
    const key = ((image.pixels[i] >> 3) << 10) | ((image.pixels[i + 1] >> 3) << 5) | (image.pixels[i + 2] >> 3);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const largest = Math.max(...counts.values());
  return { colours: counts.size, dominantShare: largest / (image.width * image.height) };
}

module.exports = {
  bounded, within, waitForFunction, TEST_TIMEOUT,
  root, build, site, sampleSite, modules, chromiumPath, requirePackage, runCheck, serveSite, serveSiteCopy, launchBrowser, newPhone, launchPhoneProfile, launchPhone,
  watchErrors,
  openGame, waitForPlaying, workerActivated, holdWasm, decryptRecord, encryptRecord, storageItems, fillStorage, state, waitForState, Finger, tapControl, readPng, pictureStats,
};
