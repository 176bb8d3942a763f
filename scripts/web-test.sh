#!/usr/bin/env bash
# Builds the browser version and runs its tests: the record cipher and number texts against the
# desktop's, and the page in Chromium on a phone-sized touch screen (tests/web/*.test.js).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-deps.sh
start=$(date +%s)
bash scripts/web-build.sh
echo "web-test: the web build took $(( $(date +%s) - start )) s"
export GRAVLO_WEB_BUILD=${GRAVLO_WEB_BUILD:-build/web}
node --test --test-concurrency=1 tests/web/*.test.js
