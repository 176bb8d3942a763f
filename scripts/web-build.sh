#!/usr/bin/env bash
# Builds the browser version into a static site folder (default build/web/site): index.html, host.js,
# loader.js, the game's gravlo.js + gravlo.wasm + gravlo.data (the content), the cipher bundle
# gravlo-crypto.js, the font cut to the game's characters, the app manifest with its icons and the
# service worker sw.js that keeps it all for offline play. Serve that folder over http
# (python3 -m http.server -d build/web/site) and open it.
# Needs what scripts/web-deps.sh installs; it installs nothing itself.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${GRAVLO_WEB_BUILD:-build/web}
site="$build/site"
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
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DGRAVLO_WEB_SANITIZE="${GRAVLO_WEB_SANITIZE:-OFF}" \
  -DCMAKE_UNITY_BUILD="${GRAVLO_UNITY_BUILD:-OFF}" -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 >/dev/null
cmake --build "$build" -j "$jobs"

rm -rf "$site"
mkdir -p "$site/fonts" "$site/icons"
for file in index.html host.js loader.js sw.js manifest.webmanifest; do cp "platform/web/site/$file" "$site/"; done
cp "$build"/gravlo.js "$build"/gravlo.wasm "$build"/gravlo.data "$site/"
platform/web/node_modules/.bin/esbuild platform/web/crypto/entry.js --bundle --format=iife --minify \
  --legal-comments=inline --log-level=warning --outfile="$build/gravlo-crypto.js"
cp "$build/gravlo-crypto.js" "$site/"

# The font, cut to the characters the game can show: printable ASCII and Latin-1, and any other
# character written in the game's sources or content.
/usr/bin/python3 - "$site/fonts/gravlo.woff2" <<'PY'
import pathlib, sys
from fontTools import subset
chars = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
for folder in ("engine", "framework", "app", "services", "game", "content"):
    for path in pathlib.Path(folder).rglob("*"):
        if path.suffix in (".cpp", ".h", ".json"):
            chars |= {ord(c) for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F}
options = subset.Options()
options.flavor = "woff2"
options.layout_features = ["kern", "liga"]
options.name_IDs = ["*"]  # the licence and the names stay with the font
options.drop_tables += ["FFTM"]  # a font editor's timestamps
font = subset.load_font("content/fonts/DejaVuSans-Bold.ttf", options)
subsetter = subset.Subsetter(options)
subsetter.populate(unicodes=sorted(chars))
subsetter.subset(font)
subset.save_font(font, sys.argv[1], options)
PY
cp content/fonts/LICENSE-DejaVu.txt "$site/fonts/"

# The app icons: the ball as the game draws it, at the sizes phones ask for.
for form in any maskable; do
  node tests/web/run-check.js "$build/BallIcon.js" content "$form" >"$build/icon-$form.svg"
done
for size in 48 72 96 144 192 512; do
  rsvg-convert -w "$size" -h "$size" "$build/icon-any.svg" -o "$site/icons/icon-$size.png"
done
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$build/icon-maskable.svg" -o "$site/icons/maskable-$size.png"
done
rsvg-convert -w 180 -h 180 "$build/icon-maskable.svg" -o "$site/icons/apple-touch-icon.png"

# The build's name is the hash of its files; the pages ask for their files under it and the service
# worker keeps them under it, so a new build replaces the old one whole.
files=$(cd "$site" && find . -type f ! -name sw.js | sed 's|^\./||' | LC_ALL=C sort)
version=$(cd "$site" && printf '%s\n' "$files" | xargs sha256sum | sha256sum | cut -c1-16)
list=$(printf '%s\n' "$files" | paste -sd, - | sed "s/,/', '/g")
sizes=$(cd "$site" && for file in gravlo-crypto.js gravlo.js gravlo.wasm gravlo.data fonts/gravlo.woff2; do
  printf '"%s": %s, ' "$file" "$(stat -c %s "$file")"; done | sed 's/, $//')
sed -i "s/@BUILD@/$version/g" "$site/index.html" "$site/loader.js" "$site/sw.js"
sed -i "s|'@FILES@'|'$list'|" "$site/sw.js"
sed -i "s|{\"@SIZES@\": 0}|{$sizes}|" "$site/loader.js"
echo "web-build: site in $site (build $version)"
