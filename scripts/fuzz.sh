#!/usr/bin/env bash
# Builds the fuzz targets (Clang's libFuzzer with AddressSanitizer and UBSan) and runs each for SECONDS
# (default 5), or only TARGET (screen, template, bank, settings, clipset, sim, prefs).
#   scripts/fuzz.sh [SECONDS] [TARGET]
# The corpus each target grows and the inputs that crashed it are kept outside the clone, in
# $ZIPAI_FUZZ_DIR (default ~/.cache/zipai/fuzz): <target>/corpus and <target>/crashes. A later run starts
# from that corpus and the seeds the build writes from content/. ZIPAI_FUZZ_JOBS=N runs N processes per
# target. Exits 1 when any target found a crash, a leak or a timeout; each is named at the end.
# A kept input is replayed with: build-fuzz/fuzz/fuzz_TARGET FILE. ZIPAI_FUZZ_BUILD_DIR (default build-fuzz)
# names the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
only="${2:-}"
targets=(screen template bank settings clipset sim prefs)
if [ -n "$only" ]; then
  [[ " ${targets[*]} " == *" $only "* ]] || { echo "fuzz: no target \"$only\" (one of: ${targets[*]})" >&2; exit 2; }
  targets=("$only")
fi
build="${ZIPAI_FUZZ_BUILD_DIR:-build-fuzz}"
work="${ZIPAI_FUZZ_DIR:-${HOME:-/tmp}/.cache/zipai/fuzz}"

# A build folder already configured for fuzzing (CI's sanitized build, which holds the tests too) is used
# as it is; otherwise this one is made: optimised, no window, no tests.
if grep -qx 'ZIPAI_FUZZ:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  scripts/setup.sh "$build" >/dev/null
else
  CC=clang CXX=clang++ scripts/setup.sh "$build" -DZIPAI_FUZZ=ON -DZIPAI_WITH_SDL=OFF -DZIPAI_BUILD_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi

# Short allocation stacks make an input several times cheaper; a kept input replayed alone reports in full.
export ASAN_OPTIONS="${ASAN_OPTIONS:-malloc_context_size=4:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
seeds="$build/fuzz/seeds"
failed=()
for t in "${targets[@]}"; do
  corpus="$work/$t/corpus" crashes="$work/$t/crashes"
  mkdir -p "$corpus" "$crashes"
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -entropic=0 -print_final_stats=1
        -artifact_prefix="$crashes/")
  [ -f "$seeds/$t.dict" ] && args+=(-dict="$seeds/$t.dict")
  [ -n "${ZIPAI_FUZZ_JOBS:-}" ] && args+=(-fork="$ZIPAI_FUZZ_JOBS" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  before=$(find "$crashes" -type f | wc -l)
  log="$work/$t/last.log"
  status=0
  "$build/fuzz/fuzz_$t" "${args[@]}" "$corpus" "$seeds/$t" >"$log" 2>&1 || status=$?
  after=$(find "$crashes" -type f | wc -l)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  echo "fuzz $t: ${runs:-?} inputs in ${seconds}s (${speed:-?}/s), corpus $(find "$corpus" -type f | wc -l), new findings $((after - before))"
  if [ "$status" -ne 0 ] || [ "$after" -gt "$before" ]; then
    failed+=("$t")
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$log" | head -5 | sed 's/^/  /'
    echo "  log: $log"
  fi
done
if ((${#failed[@]})); then
  echo "fuzz: findings in ${failed[*]} (kept in $work/<target>/crashes)" >&2
  exit 1
fi
