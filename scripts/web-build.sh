#!/usr/bin/env bash
# Builds the browser version into a static site folder (default build/web/site): index.html, host.js,
# the game's gravlo.js + gravlo.wasm + gravlo.data (the content), the cipher bundle gravlo-crypto.js and
# the font. Serve that folder over http (python3 -m http.server -d build/web/site) and open it.
# Needs what scripts/web-deps.sh installs; it installs nothing itself.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${GRAVLO_WEB_BUILD:-build/web}
site="$build/site"
jobs=${GRAVLO_JOBS:-4}

for tool in emcmake emcc node; do
  command -v "$tool" >/dev/null || { echo "web-build: $tool is missing; run scripts/web-deps.sh" >&2; exit 1; }
done
[ -d platform/web/node_modules/@noble/ciphers ] && [ -d platform/web/node_modules/esbuild ] ||
  { echo "web-build: platform/web/node_modules is missing; run scripts/web-deps.sh" >&2; exit 1; }

# Debian's emscripten runs its JavaScript optimiser with node and needs acorn from there.
export NODE_PATH=/usr/share/nodejs


# GRAVLO_WEB_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer (use another
# GRAVLO_WEB_BUILD folder for it).
emcmake cmake -S platform/web -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DGRAVLO_WEB_SANITIZE="${GRAVLO_WEB_SANITIZE:-OFF}" >/dev/null
cmake --build "$build" -j "$jobs"

rm -rf "$site"
mkdir -p "$site/fonts"
cp platform/web/site/index.html platform/web/site/host.js "$site/"
cp "$build"/gravlo.js "$build"/gravlo.wasm "$build"/gravlo.data "$site/"
cp content/fonts/DejaVuSans-Bold.ttf content/fonts/LICENSE-DejaVu.txt "$site/fonts/"
platform/web/node_modules/.bin/esbuild platform/web/crypto/entry.js --bundle --format=iife --minify \
  --legal-comments=inline --log-level=warning --outfile="$build/gravlo-crypto.js"
cp "$build/gravlo-crypto.js" "$site/"
echo "web-build: site in $site"
