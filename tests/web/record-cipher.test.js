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
