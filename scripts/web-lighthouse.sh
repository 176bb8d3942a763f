#!/usr/bin/env bash
# Lighthouse's mobile audit of the built web site (scripts/web-build.sh first; the build folder is
# GRAVLO_WEB_BUILD, default build/web): served on loopback by tests/web/site-server.js as a static host
# serves it, audited in Debian's chromium (CHROMIUM to use another). Prints the four scores and what is
# not passed, and fails when performance is under 0.95 or accessibility, best practices or SEO under 1;
# the report is <build>/lighthouse.json. Not part of scripts/web-test.sh: an audit takes ~15 s.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d platform/web/node_modules/lighthouse ] ||
  { echo "web-lighthouse: platform/web/node_modules is missing lighthouse; run scripts/web-deps.sh" >&2; exit 1; }
export GRAVLO_WEB_BUILD=${GRAVLO_WEB_BUILD:-build/web}
[ -f "$GRAVLO_WEB_BUILD/site/index.html" ] ||
  { echo "web-lighthouse: no site in $GRAVLO_WEB_BUILD/site; run scripts/web-build.sh" >&2; exit 1; }
exec node tests/web/lighthouse-audit.js
