// The save's cipher in the browser build (engine/ crypto over the bundled @noble scripts) gives the
// same bytes as the desktop's OpenSSL one: checked on the reference vectors of tests/data, which were
// made with the openssl command line and which the desktop's own tests use too.
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { root, runCheck, bounded: { test } } = require('./support');

const data = path.join(root, 'tests/data');
const read = (name) => JSON.parse(fs.readFileSync(path.join(data, name), 'utf8'));
const lines = runCheck('RecordCipherCheck.js', [data]).map((line) => JSON.parse(line));
const ofKind = (kind) => lines.filter((line) => line.kind === kind);

test('PBKDF2-HMAC-SHA1 and AES-256-CBC give the reference bytes', () => {
  const vectors = read('crypto-vectors.json');
  assert.deepEqual(ofKind('pbkdf2').map((line) => line.key), vectors.pbkdf2.map((entry) => entry.key));
  const aes = ofKind('aes256cbc');
  assert.deepEqual(aes.map((line) => line.cipher), vectors.aes256cbc.cases.map((entry) => entry.cipher));
  assert.ok(aes.every((line) => line.roundTrip), 'decryption gives the plain bytes back, padding and all');
});

test('a record encrypts to the stored text of the same device model and key texts, and back', () => {
  const vectors = read('storage-vectors.json').cases;
  const records = ofKind('record');
  assert.equal(records.length, vectors.length);
  vectors.forEach((vector, k) => {
    assert.equal(records[k].stored, vector.stored, `encrypting for ${vector.deviceModel}: ${vector.plain}`);
    assert.equal(records[k].plain, vector.plain, `decrypting for ${vector.deviceModel}: ${vector.stored}`);
  });
});

test('texts that are no record of this cipher come back unchanged', () => {
  for (const line of ofKind('fallback')) assert.equal(line.output, line.input);
});

test('Base64 is read as strictly as on the desktop', () => {
  const expected = {
    '': '', 'QQ==': '41', 'QUI=': '4142', 'QUJD': '414243',
    'QR==': null, 'QUJ=': null, 'Q===': null, 'QQ=': null, 'QQ=A': null, 'QU JD': null, 'QUJD\n': null,
  };
  const seen = Object.fromEntries(ofKind('base64').map((line) => [line.input, line.bytes]));
  assert.deepEqual(seen, expected);
});

// The program's own PBKDF2 against node's OpenSSL on keys around SHA-1's block (a key longer than a
// block is hashed first) and lengths of one, part of and several digests; asked twice each, as the
// same key is at every save.
test('PBKDF2 in the program gives OpenSSL\'s bytes for short and long keys and any length', () => {
  const os = require('os');
  const crypto = require('crypto');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'gravlo-pbkdf2-'));
  try {
    const cases = [];
    for (const size of [0, 1, 63, 64, 65, 200]) {
      const password = Array.from({ length: size }, (_, i) => String.fromCharCode(97 + (i % 26))).join('');
      for (const length of [1, 20, 21, 45]) {
        for (const iterations of [1, 1000]) cases.push({ password, salt: `salt${size}`, iterations, length });
      }
    }
    const asked = cases.flatMap((entry) => [entry, entry]);
    const vectors = { ...read('crypto-vectors.json'), pbkdf2: asked };
    fs.writeFileSync(path.join(folder, 'crypto-vectors.json'), JSON.stringify(vectors));
    const records = read('storage-vectors.json');
    fs.writeFileSync(path.join(folder, 'storage-vectors.json'), JSON.stringify(records));
    fs.copyFileSync(path.join(data, records.keyTexts), path.join(folder, path.basename(records.keyTexts)));
    records.keyTexts = path.basename(records.keyTexts);
    fs.writeFileSync(path.join(folder, 'storage-vectors.json'), JSON.stringify(records));
    const keys = runCheck('RecordCipherCheck.js', [folder]).map((line) => JSON.parse(line))
      .filter((line) => line.kind === 'pbkdf2').map((line) => line.key);
    assert.deepEqual(keys, asked.map(({ password, salt, iterations, length }) =>
      crypto.pbkdf2Sync(password, salt, iterations, length, 'sha1').toString('hex')));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
