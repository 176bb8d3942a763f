#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang in build/fuzz and runs each from its seeds for SECONDS
# (default 60; the test command runs 10). New inputs collect in build/fuzz/corpus/<target>, findings in
# build/fuzz/findings/<target>. Exits 1 when a target finds something. GRAVLO_JOBS caps the build's jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "usage: scripts/fuzz.sh [seconds-per-target]" >&2; exit 2; }

# -O1 keeps the harnesses quick without dropping asserts (no NDEBUG); no tests, benches or window.
cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DGRAVLO_FUZZ=ON -DGRAVLO_TESTS=OFF \
  -DGRAVLO_WERROR=ON -DGRAVLO_UNITY_BUILD=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" >/dev/null
targets=(save savegame stage script)
cmake --build build/fuzz -j "${GRAVLO_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

declare -A options=(
  [save]="-dict=fuzz/json.dict -max_len=4096"
  [savegame]="-dict=fuzz/json.dict -max_len=4096"
  [stage]="-dict=fuzz/json.dict -max_len=8192"
  [script]="-dict=fuzz/script.dict -max_len=2048"
)
# The harnesses keep their stage file, save and content copy under the temporary folder, one per process.
export TMPDIR=$PWD/build/fuzz/tmp
rm -rf "$TMPDIR" && mkdir -p "$TMPDIR"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1
status=0
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target findings=build/fuzz/findings/$target log=build/fuzz/$target.log
  mkdir -p "$corpus" "$findings"
  # The first folder takes what the run finds; the seeds in the tree are only read.
  # shellcheck disable=SC2086
  if build/fuzz/fuzz/fuzz_$target ${options[$target]} -max_total_time="$seconds" -timeout=30 \
      -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "fuzz/$target/corpus" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $target: ${runs:-?} inputs in $seconds s, no finding"
  else
    status=1
    echo "fuzz: $target: FINDING (log $log, input in $findings/):"
    grep -E 'ERROR|runtime error|fuzzer:|SUMMARY|Test unit written' "$log" | head -20 || tail -20 "$log"
  fi
done
exit $status
