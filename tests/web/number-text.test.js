// The browser's C++ library lacks floating-point <charconv>; platform/web/include/charconv adds it.
// The same check program, built for the host (whose library has it) and for the browser, must print
// the same texts for every value, so floats in the save's JSON and the state line read alike.
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { root, runCheck, bounded: { test } } = require('./support');

function hostLines() {
  const source = path.join(root, 'tests/web/NumberTextCheck.cpp');
  const program = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'gravlo-number-text-')), 'check');
  const compiler = process.env.CXX || 'c++';
  const compiled = spawnSync(compiler, ['-std=c++20', '-O2', '-o', program, source], { encoding: 'utf8' });
  assert.equal(compiled.status, 0, `${compiler} failed: ${compiled.stderr}`);
  const run = spawnSync(program, [], { encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 });
  assert.equal(run.status, 0, run.stderr);
  return run.stdout.split('\n').filter((line) => line.length > 0);
}

test('floats and doubles print and read back as with the host\'s library', () => {
  const host = hostLines();
  const web = runCheck('NumberTextCheck.js');
  assert.equal(web.length, host.length);
  const differing = host.filter((line, k) => line !== web[k]);
  assert.deepEqual(differing.slice(0, 5).map((line) => `host: ${line}  web: ${web[host.indexOf(line)]}`), []);
  assert.ok(host.length > 40000, 'the check covers many values');
});
