// The web build's frame pacer (platform/web/WebFramePacer) over the calls of screens of several refresh
// rates: 60 frames a second on every one, every frame on a 60 Hz screen even when its calls jitter,
// and no rush of frames after a stall.
'use strict';

const assert = require('node:assert/strict');
const { runCheck, bounded: { test } } = require('./support');

// The browser's calls over `seconds` on a screen of `hz`, each moved by up to ±jitter ms (a fixed
// pattern, so the test is the same every time).
function calls(hz, seconds, jitter = 0) {
  const times = [];
  for (let k = 0; k < hz * seconds; ++k) times.push(1000 + (k * 1000) / hz + jitter * Math.sin(k * 2.7));
  return times;
}

function run(fps, times) {
  return runCheck('FramePacerCheck.js', [String(fps), times.map((t) => t.toFixed(3)).join(',')]).map(Number);
}

const SCREENS = [
  { name: '60 Hz', hz: 60, frames: [119, 120] },
  { name: '60 Hz with ±2 ms of jitter', hz: 60, jitter: 2, frames: [119, 120] },
  { name: '90 Hz', hz: 90, frames: [119, 121] },
  { name: '120 Hz', hz: 120, frames: [119, 121] },
  { name: '144 Hz', hz: 144, frames: [119, 129] },
];

test('two seconds on each screen run about 120 frames', async (t) => {
  for (const { name, hz, jitter, frames } of SCREENS) {
    await t.test(name, () => {
      const ran = run(60, calls(hz, 2, jitter)).reduce((sum, due) => sum + due, 0);
      assert.ok(ran >= frames[0] && ran <= frames[1], `${ran} frames`);
    });
  }
});

test('on a 120 Hz screen every other call runs, evenly', () => {
  const due = run(60, calls(120, 1));
  assert.deepEqual(due.slice(0, 8), [1, 0, 1, 0, 1, 0, 1, 0]);
});

test('after a stall the next call runs, and the pace goes on from there without a rush', () => {
  const times = [0, 16.7, 33.3, 1033.3, 1041.7, 1050, 1058.3, 1066.7];
  assert.deepEqual(run(60, times), [1, 1, 1, 1, 0, 1, 0, 1]);
});

test('without a target rate every call runs', () => {
  assert.deepEqual(run(0, calls(120, 0.1)), new Array(12).fill(1));
});
