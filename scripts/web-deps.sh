#!/usr/bin/env bash
# Installs what the browser build and its test need, when any is missing: Debian's emscripten and
# chromium (and node with npm, unless a node is already there), then the pinned JavaScript packages of
# platform/web (npm ci of its lock file). As root it runs apt-get; otherwise it prints the command.
set -euo pipefail
cd "$(dirname "$0")/.."

# librsvg2-bin makes the app icons, python3-fonttools with python3-brotli cuts the font to WOFF2.
PACKAGES=(emscripten chromium g++ ninja-build cmake nlohmann-json3-dev python3 librsvg2-bin python3-fonttools
  python3-brotli)
# A node from elsewhere (with its own npm) serves as well as Debian's.
command -v node >/dev/null || PACKAGES+=(nodejs)
command -v npm >/dev/null || PACKAGES+=(npm)

missing=()
for package in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # Another install may hold the package lock: wait for it (10 minutes at most) instead of failing.
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi

# The lock file pins every package; install again only when it changed since the last install.
stamp=platform/web/node_modules/.gravlo-lock
if ! cmp -s platform/web/package-lock.json "$stamp" 2>/dev/null; then
  npm ci --prefix platform/web --no-audit --no-fund --loglevel=error
  cp platform/web/package-lock.json "$stamp"
fi
