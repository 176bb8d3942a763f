#!/usr/bin/env bash
# Checks the include layers and the format, then builds everything twice — a warning-clean release
# build and an AddressSanitizer + UndefinedBehaviorSanitizer build — and runs every test in both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/check-tree.sh  # seconds, so a broken layer or format fails before the builds

jobs=$(nproc)
build() {  # build DIR CMAKE-ARGS...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DGRAVLO_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# Unity builds: a clean build in a third of the CPU time (README, "Build times").
build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAVLO_UNITY_BUILD=ON
build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DGRAVLO_SANITIZE=ON -DGRAVLO_UNITY_BUILD=ON

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1
status=0
ctest --test-dir build/release -j "$jobs" --output-on-failure || status=1
ctest --test-dir build/sanitize -j "$jobs" --output-on-failure || status=1
bash scripts/package-test.sh build/release || status=1  # Orvex installed; the sample built and run outside the tree
bash scripts/fuzz.sh 5 || status=1  # each fuzz target 5 s from its seeds (fuzz/README.md)
GRAVLO_UNITY_BUILD=ON bash scripts/web-test.sh || status=1  # the browser version: its build and its Chromium test
exit $status
