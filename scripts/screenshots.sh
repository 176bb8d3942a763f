#!/usr/bin/env bash
# Takes the README's pictures of the game (docs/screenshots/) from the shipped content, in the desktop
# window on SDL's offscreen driver: run it after a change to what a screen looks like. (The summary and
# the rewarded video, which need a full skin bar and a video, are taken by hand; the browser's are
# taken by scripts/web-screenshots.js.)
#   bash scripts/screenshots.sh [OUT_DIR]
# Needs a built build/release (scripts/run.sh or scripts/test.sh builds it), or the build folder
# named by GRAVLO_BUILD.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
bin=${GRAVLO_BUILD:-build/release}/apps
for program in gravlo gravlo-sim; do
  [ -x "$bin/$program" ] || { echo "screenshots: $bin/$program is missing; build first" >&2; exit 1; }
done
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# window DATA_DIR [OPTIONS...]: plays the script on standard input in the window.
window() {
  local data=$1
  shift
  "$bin/gravlo" --data-dir "$data" "$@" --script /dev/stdin >/dev/null 2>&1
}
# played DATA_DIR N: a save in which the bot has won the first N stages.
played() {
  "$bin/gravlo-sim" --data-dir "$1" --autoplay "$2" >/dev/null 2>&1
}

# A fresh game: the title, chapter 1's card, then stage 1's hint, the line touched, the win popup, the
# settings.
window "$work/fresh" <<SCRIPT
frames 1
screenshot $out/title.png
until initialized 10
frames 30
screenshot $out/card.png
wait 3.5
screenshot $out/hint.png
press
until popup UIPopupWin 20
release
screenshot $out/celebration.png
wait 1.6
screenshot $out/win.png
tap ButtonNextLevel
until nopopup 5
tap ButtonSettings
wait 0.6
screenshot $out/settings.png
quit
SCRIPT

# Stage 2, where a plain hold runs into a bar: the defeat popup; then the skins popup.
played "$work/second" 1
window "$work/second" <<SCRIPT
until initialized 10
frames 30
press
until popup UIPopupDefeat|UIPopupWin 30
release
wait 1.2
screenshot $out/defeat.png
tap ButtonRestart
until nopopup 5
tap ButtonSkins
wait 0.6
screenshot $out/skins.png
quit
SCRIPT

# Stage 9, a wheel turning across the way.
played "$work/ninth" 8
window "$work/ninth" <<SCRIPT
until initialized 10
frames 30
press
wait 3.2
screenshot $out/gameplay.png
quit
SCRIPT

# Two later chapters in play: Neon's blinking bars (stage 53) and Aurora's finale (stage 100).
for stage in 53 100; do
  played "$work/stage$stage" $((stage - 1))
  window "$work/stage$stage" <<SCRIPT
until initialized 10
frames 240
press
wait 1.5
screenshot $out/stage$stage.png
quit
SCRIPT
done

# The chapter map after twelve wins (chapter 2 open on stage 13).
played "$work/twelfth" 12
window "$work/twelfth" <<SCRIPT
until initialized 10
frames 30
tap ButtonMap
wait 0.6
screenshot $out/map.png
quit
SCRIPT

# Today's stage, from the map's DAILY button: the HUD says DAILY. The window plays in the device's date.
window "$work/daily" <<SCRIPT
until initialized 20
frames 30
tap ButtonMap
wait 0.6
tap ButtonMapDaily
until nopopup 5
frames 30
press
wait 1.5
screenshot $out/daily.png
quit
SCRIPT

# Back after three days away: a save last played then (gravlo-sim --today), started on the device's date.
"$bin/gravlo-sim" --data-dir "$work/back" --today "$(date -d '3 days ago' +%F)" --autoplay 4 >/dev/null 2>&1
window "$work/back" <<SCRIPT
until initialized 20
frames 40
screenshot $out/welcome.png
quit
SCRIPT

# A tall phone with a notch.
window "$work/tall" --size 540x1170 --safe-area 48,0,24,0 <<SCRIPT
until initialized 10
frames 30
screenshot $out/tall.png
quit
SCRIPT
echo "screenshots: written to $out"
