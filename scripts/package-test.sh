#!/usr/bin/env bash
# Proves that a game outside this tree can be made on Orvex, with the steps docs/framework.md gives in
# "Starting your own game": install Orvex from a build to a prefix, copy the sample anywhere, build it
# there against the prefix alone, and run its headless program through a save and a read-back with
# neither this tree nor the prefix to be seen (a mount namespace of its own hides both, where the
# machine allows one; as root it does).
#   bash scripts/package-test.sh [BUILD_DIR]     (default build/release, built by scripts/test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$(pwd)
build=${1:-build/release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/orvex" >/dev/null
cp -r samples/architecture "$work/mygame"
cd "$work/mygame"
cmake -S . -B build -G Ninja -DCMAKE_PREFIX_PATH="$work/orvex" >/dev/null
cmake --build build -j "$(nproc)" >/dev/null

run() {  # run SCRIPT: the sample's headless program on SCRIPT, its save in $work/save
  printf '%b' "$1" | build/orvex-sample-sim --data-dir "$work/save" 2>/dev/null
}
hidden=
if unshare -m true 2>/dev/null; then
  hidden="unshare -m"
fi
saved=$($hidden bash -c "
  set -e
  if [ -n '$hidden' ]; then mount -t tmpfs tmpfs '$tree' && mount -t tmpfs tmpfs '$work/orvex'; fi
  $(declare -f run); work='$work'
  run 'tap TextField\nkey backspace 14\ntype Hello Orvex\ntap ButtonSave\nstate\n' >/dev/null
  run 'state\n'")
status=0
case "$saved" in
  *'"stored":"Hello Orvex"'*) echo "package-test: the sample built outside the tree saved and read back its text" ;;
  *) echo "package-test: the read-back shows no saved text: $saved" >&2; status=1 ;;
esac
[ -n "$hidden" ] || echo "package-test: (this machine has no mount namespaces; the tree was not hidden)"
echo "package-test: $([ $status -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed")"
exit $status
