#!/usr/bin/env bash
# Builds the game and runs it in a window; with --sample first, the Orvex sample instead
# (docs/framework.md). Extra arguments go to the program (see `--help`). Without a display, run
# build/release/apps/gravlo-sim (or samples/architecture/orvex-sample-sim) instead: the same, headless.
set -euo pipefail
cd "$(dirname "$0")/.."
target=gravlo
program=build/release/apps/gravlo
if [ "${1:-}" = --sample ]; then
  shift
  target=orvex-sample
  program=build/release/samples/architecture/orvex-sample
fi
bash scripts/deps.sh
# The same build as the test command's (a unity build: the quickest from clean).
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAVLO_UNITY_BUILD=ON >/dev/null
cmake --build build/release -j "$(nproc)" --target "$target"
exec "$program" "$@"
