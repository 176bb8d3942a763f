#!/usr/bin/env bash
# Builds the game and runs it in a window. Extra arguments go to the program (see `--help`).
# Without a display, run build/release/apps/gravlo-sim instead: the same game, headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)" --target gravlo
exec build/release/apps/gravlo "$@"
