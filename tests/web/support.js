// Shared by the web tests: where the build is, the static server, Chromium as a phone, CDP touches and
// a PNG reader for screenshots.
'use strict';

const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const root = path.resolve(__dirname, '../..');
const build = path.resolve(root, process.env.GRAVLO_WEB_BUILD || 'build/web');
const site = path.join(build, 'site');
const modules = path.join(root, 'platform/web/node_modules');

function requirePackage(name) {
  return require(path.join(modules, name));
}

// Runs one of the build's node checks; returns its output lines (throws with its errors on failure).
function runCheck(program, args = []) {
  const result = spawnSync(process.execPath, [path.join(__dirname, 'run-check.js'), path.join(build, program), ...args],
    { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 });
  if (result.status !== 0) throw new Error(`${program} exited with ${result.status}: ${result.stderr}`);
  return result.stdout.split('\n').filter((line) => line.length > 0);
}

// `python3 -m http.server` on 127.0.0.1 and a free port (the server picks it and says which).
function serveSite() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', site],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    let said = '';
    const timer = setTimeout(() => reject(new Error(`the server did not start: ${said}`)), 10000);
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const match = /port (\d+)/.exec(said);
      if (match) {
        clearTimeout(timer);
        resolve({ url: `http://127.0.0.1:${match[1]}/`, close: () => server.kill() });
      }
    });
    server.stderr.on('data', () => {});  // one line per request
    server.on('exit', (code) => reject(new Error(`the server exited with ${code}: ${said}`)));
  });
}

function chromiumPath() {
  for (const candidate of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (candidate && fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium found (install Debian\'s chromium, or set CHROMIUM)');
}

function launchBrowser() {
  const { chromium } = requirePackage('playwright-core');
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

// A phone's screen in a browser already running: touch, device scale 2.
function phoneContext(browser, viewport = { width: 360, height: 640 }) {
  return browser.newContext({ viewport, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
}

async function launchPhone(viewport) {
  const browser = await launchBrowser();
  return { browser, context: await phoneContext(browser, viewport) };
}

// Opens the game and waits until it plays; the page's errors are collected in `errors`.
async function openGame(context, url) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(message.text());
  });
  await page.goto(url);
  await waitForState(page, (state) => state && state.game === 'Initialized' && !state.loading, 30000);
  return page;
}

function state(page) {
  return page.evaluate(() => (window.gravlo && window.gravlo.ready ? window.gravlo.state() : null));
}

async function waitForState(page, condition, timeout = 20000) {
  const until = Date.now() + timeout;
  let last = null;
  while (Date.now() < until) {
    last = await state(page);
    if (condition(last)) return last;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`timed out; the last state: ${JSON.stringify(last)}`);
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
    await this.session.send('Input.dispatchTouchEvent', { type, touchPoints });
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
  const rect = await page.evaluate((control) => window.gravlo.controlRect(control), name);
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
  root, build, site, requirePackage, runCheck, serveSite, launchBrowser, phoneContext, launchPhone, openGame, state,
  waitForState, Finger, tapControl, readPng, pictureStats,
};
