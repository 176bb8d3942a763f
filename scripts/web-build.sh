#!/usr/bin/env bash
# Builds the browser versions into static site folders: Gravlo's in build/web/site and the Orvex
# sample's in build/web/sample-site (the build folder is GRAVLO_WEB_BUILD, default build/web). Each holds
# index.html, host.js, loader.js, the game's <name>.js + .wasm + .data (the content), the cipher script
# <name>-crypto.js, the font cut to the game's characters, the app manifest with its icons and the
# service worker sw.js that keeps it all for offline play. Serve a site folder over http
# (python3 -m http.server -d build/web/site) and open it. The pages are made by the Orvex web back end
# (platform/web/OrvexWeb.cmake, orvex_add_web_game).
# Needs what scripts/web-deps.sh installs; it installs nothing itself.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${GRAVLO_WEB_BUILD:-build/web}
jobs=${GRAVLO_JOBS:-4}

for tool in emcmake emcc node rsvg-convert; do
  command -v "$tool" >/dev/null || { echo "web-build: $tool is missing; run scripts/web-deps.sh" >&2; exit 1; }
done
/usr/bin/python3 -c 'import fontTools.subset, brotli' 2>/dev/null ||
  { echo "web-build: python3-fonttools or python3-brotli is missing; run scripts/web-deps.sh" >&2; exit 1; }
[ -d platform/web/node_modules/@noble/ciphers ] && [ -d platform/web/node_modules/esbuild ] ||
  { echo "web-build: platform/web/node_modules is missing; run scripts/web-deps.sh" >&2; exit 1; }

# Debian's emscripten runs its JavaScript optimiser with node and needs acorn from there.
export NODE_PATH=/usr/share/nodejs

# GRAVLO_UNITY_BUILD=ON compiles the sources in batches: a clean build in a third of the time.
# GRAVLO_WEB_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer (use another
# GRAVLO_WEB_BUILD folder for it).
emcmake cmake -S platform/web -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DORVEX_WEB_SANITIZE="${GRAVLO_WEB_SANITIZE:-OFF}" \
  -DCMAKE_UNITY_BUILD="${GRAVLO_UNITY_BUILD:-OFF}" -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 >/dev/null
cmake --build "$build" -j "$jobs"
echo "web-build: Gravlo's site in $build/site, the Orvex sample's in $build/sample-site"
