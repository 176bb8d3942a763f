// The tests' web server, on loopback: it serves a site folder as a common static host does (types,
// the build's precompressed .br or .gz copies to a browser that takes them, revalidation by ETag),
// counts what it sends, and can break a file on purpose: send it cut short, drop the connection
// half way, stall, send it damaged or not at all, until the file is healed.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
};

// What each fault sends of a file: a 200 with a short length and half the bytes; the whole length
// but half the bytes, then the connection closed; the same, then nothing more; every byte, some
// changed; a 404.
const FAULTS = ['short', 'drop', 'stall', 'damage', 'missing'];

function serveSite(folder) {
  const faults = new Map();  // file -> fault
  const log = [];            // one entry per response: { file, status, bytes, encoding }
  const held = new Set();    // the sockets of stalled responses

  function send(request, response) {
    const url = new URL(request.url, 'http://host');
    let file = decodeURIComponent(url.pathname).replace(/^\/+/, '');
    if (file === '' || file.endsWith('/')) file += 'index.html';
    const at = path.resolve(folder, file);
    const entry = { file, status: 0, bytes: 0, encoding: null };
    log.push(entry);
    const answer = (status, headers, body) => {
      entry.status = status;
      entry.bytes = body ? body.length : 0;
      response.writeHead(status, headers);
      response.end(body);
    };
    if (!at.startsWith(path.resolve(folder) + path.sep) || !fs.statSync(at, { throwIfNoEntry: false })?.isFile()) {
      answer(404, { 'Content-Type': 'text/plain' }, Buffer.from('not found\n'));
      return;
    }
    const type = TYPES[path.extname(file)] || 'application/octet-stream';
    const fault = faults.get(file);
    if (fault) {
      breakFile(fault, fs.readFileSync(at), type, entry, response);
      return;
    }
    // The smallest copy the browser takes, as a host with precompressed files sends it.
    const accepted = String(request.headers['accept-encoding'] || '');
    let body = fs.readFileSync(at), encoding = null;
    for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (new RegExp(`\\b${name}\\b`).test(accepted) && fs.existsSync(at + suffix)) {
        body = fs.readFileSync(at + suffix);
        encoding = name;
        break;
      }
    }
    const tag = `"${crypto.createHash('sha1').update(body).digest('hex').slice(0, 16)}${encoding ? `-${encoding}` : ''}"`;
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', ETag: tag, Vary: 'Accept-Encoding' };
    if (encoding) headers['Content-Encoding'] = encoding;
    entry.encoding = encoding;
    if (request.headers['if-none-match'] === tag) {
      answer(304, headers, null);
      return;
    }
    headers['Content-Length'] = body.length;
    answer(200, headers, request.method === 'HEAD' ? null : body);
  }

  function breakFile(fault, whole, type, entry, response) {
    const half = whole.subarray(0, whole.length >> 1);
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-store' };
    entry.status = fault === 'missing' ? 404 : 200;
    if (fault === 'missing') {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
    } else if (fault === 'short') {
      entry.bytes = half.length;
      response.writeHead(200, { ...headers, 'Content-Length': half.length });
      response.end(half);
    } else if (fault === 'damage') {
      const damaged = Buffer.from(whole);
      for (let i = damaged.length >> 2; i < damaged.length; i += 997) damaged[i] ^= 0x5a;
      entry.bytes = damaged.length;
      response.writeHead(200, { ...headers, 'Content-Length': damaged.length });
      response.end(damaged);
    } else {
      entry.bytes = half.length;
      response.writeHead(200, { ...headers, 'Content-Length': whole.length });
      response.write(half);
      if (fault === 'drop') setTimeout(() => response.socket && response.socket.destroy(), 50);
      else held.add(response.socket);
    }
  }

  const server = http.createServer((request, response) => {
    try {
      send(request, response);
    } catch (error) {
      response.writeHead(500);
      response.end(String(error));
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        folder,
        log,
        // Breaks `file` (a path in the site) in the way named, until healed.
        fault(file, kind) {
          if (!FAULTS.includes(kind)) throw new Error(`no fault ${kind}; the faults are ${FAULTS.join(', ')}`);
          faults.set(file, kind);
        },
        heal() {
          faults.clear();
          for (const socket of held) socket.destroy();
          held.clear();
        },
        close() {
          this.heal();
          server.closeAllConnections();
          return new Promise((done) => server.close(() => done()));
        },
      });
    });
  });
}

module.exports = { serveSite, FAULTS };
