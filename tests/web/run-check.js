// Runs one of the web build's node checks (an emscripten program built with -sENVIRONMENT=node):
//   node tests/web/run-check.js build/web/RecordCipherCheck.js [ARGS...]
// This emscripten's loader would fetch() the wasm file by its path when fetch exists, which node's
// fetch cannot, so the loader is left to read the file. The cipher bundle orvex-crypto.js beside the
// program is loaded first, as the page does.
'use strict';

const fs = require('fs');
const path = require('path');

const [program, ...args] = process.argv.slice(2);
if (!program) {
  console.error('usage: node run-check.js PROGRAM.js [ARGS...]');
  process.exit(2);
}
const script = path.resolve(program);
const folder = path.dirname(script);
const bundle = path.join(folder, 'orvex-crypto.js');
if (fs.existsSync(bundle)) require(bundle);
delete globalThis.fetch;
process.argv = [process.argv[0], script, ...args];
require(script);
