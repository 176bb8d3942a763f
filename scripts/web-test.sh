#!/usr/bin/env bash
# Builds the browser versions (Gravlo's page and the Orvex sample's, both through the Orvex web back
# end) and runs their tests: the record cipher and number texts against the desktop's, and the pages in
# Chromium on a phone-sized touch screen (tests/web/*.test.js; sample.test.js is the sample's).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-deps.sh
start=$(date +%s)
bash scripts/web-build.sh
echo "web-test: the web build took $(( $(date +%s) - start )) s"
export GRAVLO_WEB_BUILD=${GRAVLO_WEB_BUILD:-build/web}
# Every test and hook has its own bound (tests/web/support.js; GRAVLO_WEB_TEST_TIMEOUT seconds a test,
# 240 by default). This node applies --test-timeout to each file as a whole: 15 minutes at most, after
# which the file is stopped and the run goes on; --test-force-exit ends a file a leftover handle keeps.
start=$(date +%s)
status=0
node --test --test-concurrency=1 --test-timeout="${GRAVLO_WEB_FILE_TIMEOUT:-900000}" --test-force-exit \
  tests/web/*.test.js || status=$?
echo "web-test: the browser tests took $(( $(date +%s) - start )) s"
exit "$status"
