#!/usr/bin/env bash
# Checks the source tree in seconds, before anything is built: every #include keeps to the layers
# (the README's "Layers" table), nlohmann's header stays out of headers, and every C++ file is as
# clang-format leaves it.
set -euo pipefail
cd "$(dirname "$0")/.."

# What the code in a folder may include: paths from the repository root, by prefix (a folder ends in
# "/"). The longest matching folder on the left decides; tests/ and bench/ may include anything.
LAYERS='
engine/             engine/
sdk/                engine/ sdk/
framework/          engine/ framework/
app/                engine/ framework/ app/
services/           engine/ sdk/ framework/ services/
game/               engine/ sdk/ framework/ app/ services/ game/
content/            engine/ sdk/ framework/ app/ services/ game/ content/
apps/               engine/ sdk/ framework/ app/ services/ game/ content/ apps/ platform/
platform/headless/  engine/ platform/headless/
platform/sdl/       engine/ platform/sdl/
platform/web/       engine/ platform/web/ platform/sdl/Letterbox.h platform/sdl/ScreenShake.h
samples/            engine/ framework/ platform/ samples/
tests/              *
bench/              *
fuzz/               *
'

# Files that may break the layers for now, one a line, each until the change that mends it; the
# check fails once a listed file keeps to them. None today.
EXCEPTIONS='
'

mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- '*.h' '*.cpp')
present=()
for file in "${files[@]}"; do
  [ -f "$file" ] && present+=("$file")
done
[ ${#present[@]} -gt 0 ] || { echo "check-tree: no C++ files found (run it in a git checkout)" >&2; exit 1; }

status=0

# Every include line as FILE:LINE:TEXT, judged against the table.
grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${present[@]}" |
  awk -F: -v layers="$LAYERS" -v exceptions="$EXCEPTIONS" '
    BEGIN {
      n = split(layers, rows, "\n")
      for (i = 1; i <= n; ++i) {
        if (split(rows[i], word, " ") < 2) continue
        allowed = rows[i]
        sub(/^[[:space:]]*[^[:space:]]+[[:space:]]+/, "", allowed)
        folders[word[1]] = allowed
        root = word[1]; sub(/\/.*/, "", root); roots[root] = 1
      }
      split(exceptions, list, "\n")
      for (i in list) if (list[i] != "") { excepted[list[i]] = 1; stale[list[i]] = 1 }
    }
    function rule(file,   folder, best) {
      best = ""
      for (folder in folders)
        if (index(file, folder) == 1 && length(folder) > length(best)) best = folder
      return best
    }
    function allows(allowed, target,   count, prefix, i) {
      count = split(allowed, prefix, " ")
      for (i = 1; i <= count; ++i) {
        if (prefix[i] == "*") return 1
        if (prefix[i] ~ /\/$/ ? index(target, prefix[i]) == 1 : target == prefix[i]) return 1
      }
      return 0
    }
    {
      file = $1; line = $2
      text = substr($0, length(file) + length(line) + 3)
      match(text, /[<"][^>"]*[>"]/)
      target = substr(text, RSTART + 1, RLENGTH - 2)
      quoted = substr(text, RSTART, 1) == "\""
      root = target; sub(/\/.*/, "", root)
      folder = rule(file)
      where = file ":" line ": "

      if (file ~ /\.h$/ && file !~ /^tests\// && target ~ /^nlohmann\//) {
        print where "nlohmann/json.hpp belongs in a .cpp file: every file that includes this header would compile it"
        failed = 1
      }
      if (folder == "") {
        if (!(file in unruled)) print file ": no layer rule covers this folder (scripts/check-tree.sh)"
        unruled[file] = 1; failed = 1; next
      }
      if (folders[folder] == "*") next
      # A sample is a project of its own: its headers are included by their path from its folder.
      if (quoted && match(file, /^samples\/[^\/]+\//)) {
        own = substr(file, 1, RLENGTH) target
        if ((getline ignored < own) >= 0) { close(own); next }
      }
      if (!(root in roots)) {
        if (quoted) { print where "\"" target "\" is not a path from the repository root"; failed = 1 }
        next
      }
      if (allows(folders[folder], target)) next
      if (file in excepted) { delete stale[file]; next }
      print where "\"" target "\": " folder " may include only " folders[folder]
      failed = 1
    }
    END {
      for (file in stale) {
        print file " keeps to the layers now: take it off the exceptions in scripts/check-tree.sh"
        failed = 1
      }
      exit failed
    }' || status=1

# clang-format prints each place it would change.
if ! command -v clang-format >/dev/null; then
  echo "check-tree: clang-format is missing (bash scripts/deps.sh installs it)" >&2
  status=1
elif ! printf '%s\0' "${present[@]}" | xargs -0 -n 64 -P 3 clang-format --dry-run --Werror; then
  echo "check-tree: run clang-format -i on the files above" >&2
  status=1
fi

[ $status -eq 0 ] && echo "check-tree: ${#present[@]} C++ files keep to the layers and the format"
exit $status
