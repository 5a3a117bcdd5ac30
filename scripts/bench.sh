#!/usr/bin/env bash
# The game's speed figures beside their goals, measured on this machine in one run.
#   scripts/bench.sh [BUILD_DIR] [RUNS]
# BUILD_DIR (default build) is built beforehand, best as Release. Every figure is a median of RUNS runs.
#   ZIPAI_BENCH_BEFORE=OTHER_BUILD   also runs another build's programs (src/app/zipai, bench/*), in turn
#                                    with this one's, and prints this one's figures as ratios of those
#   ZIPAI_BENCH_DESKTOP=1            also runs scripts/bench_startup.sh (a window: start-up, play, still menu)
#   ZIPAI_BENCH_CONTENT=DIR          the content the bot plays (default content): an older build plays the
#                                    games of its own day only on the content of its day
# The machine may be shared: CPU seconds are the steadier figure, wall-clock seconds what a user waits.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-5}"
zipai="$(pwd)/$build/src/app/zipai"
before="${ZIPAI_BENCH_BEFORE:+$(cd "$ZIPAI_BENCH_BEFORE" && pwd)}"
[ -x "$zipai" ] || { echo "bench: no program at $zipai; build first (cmake --build $build)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# "wall cpu" seconds of one run of "$@", its output in $work/out: the wall clock to the microsecond, read by
# the shell itself (bash 5's EPOCHREALTIME: no process started to read it), the CPU of the program and of
# every process it waited for (its workers) to the millisecond, by the shell's `time`.
timed() {
  local start end TIMEFORMAT="%3U %3S"
  start=${EPOCHREALTIME/[.,]/}
  { time "$@" >"$work/out" 2>"$work/err"; } 2>"$work/time" || { cat "$work/err" >&2; exit 1; }
  end=${EPOCHREALTIME/[.,]/}
  awk -v us=$((end - start)) '{ printf "%.6f %.3f\n", us / 1e6, $1 + $2 }' "$work/time"
}
[ -n "${EPOCHREALTIME:-}" ] || { echo "bench: needs bash 5 (EPOCHREALTIME)" >&2; exit 1; }

botContent="${ZIPAI_BENCH_CONTENT:-content}"
programs=("$zipai")
[ -n "$before" ] && programs+=("$before/src/app/zipai")

# The bot's 40 games, each program in turn RUNS times, with the options given; one line a program with the
# goal beside it, and this program's against the other's.
#   botRuns LABEL FIGURE OPTIONS...   FIGURE: wall (games a second by the clock) or cpu (of a core)
botRuns() {
  local label="$1" figure="$2"
  shift 2
  echo "== bot: zipai bot --screen all${*:+ $*}, $label ($runs runs each, programs in turn) =="
  rm -f "$work"/bot.*
  for i in $(seq "$runs"); do
    for p in "${!programs[@]}"; do
      local options=("$@")
      # A build from before --jobs played in turn whatever it was told.
      [ "$p" -gt 0 ] && [ "${options[*]}" = "--jobs 1" ] && ! ${accepts_jobs:-true} && options=()
      timed "${programs[$p]}" bot --screen all --content "$botContent" "${options[@]}" >>"$work/bot.$p"
      grep -Eo '^[0-9]+ screens, [0-9]+ games' "$work/out" | awk '{ print $3 }' >"$work/games.$p"
    done
  done
  for p in "${!programs[@]}"; do
    awk -v n="$(cat "$work/games.$p")" -v w="$(cut -d' ' -f1 "$work/bot.$p" | median)" \
      -v c="$(cut -d' ' -f2 "$work/bot.$p" | median)" -v who="${programs[$p]}" 'BEGIN {
      printf "%-40s %d games: %.4f s wall, %.3f s CPU = %.0f games/s (wall), %.0f games/s of a core   goal >= 1000\n",
             who, n, w, c, n / w, n / c }'
  done
  if [ -n "$before" ]; then
    local column=1
    [ "$figure" = cpu ] && column=2
    awk -v a="$(cut -d' ' -f$column "$work/bot.0" | median)" -v b="$(cut -d' ' -f$column "$work/bot.1" | median)" \
      -v what="$([ "$figure" = cpu ] && echo "CPU" || echo "wall-clock time")" \
      'BEGIN { printf "ratio: this program takes %.2fx the %s of the other (%.1fx the games a second)\n", a / b, what, b / a }'
  fi
}
if [ -n "$before" ]; then
  refusal=$("$before/src/app/zipai" bot --jobs 1 2>&1 || true)
  [[ "$refusal" == *"unknown option --jobs"* ]] && accepts_jobs=false
fi
botRuns "as typed (side by side on the cores it may use), as a whole process" wall
botRuns "one game at a time (one core), as a whole process" cpu --jobs 1

echo "== start-up of a headless command: zipai components ($((runs * 4)) runs each) =="
for i in $(seq $((runs * 4))); do
  for p in "${!programs[@]}"; do
    start=$(date +%s%N)
    "${programs[$p]}" components >/dev/null
    echo $((($(date +%s%N) - start) / 1000)) >>"$work/start.$p"
  done
done
for p in "${!programs[@]}"; do
  libs=$(ldd "${programs[$p]}" | wc -l)
  us=$(median <"$work/start.$p")
  awk -v us="$us" -v libs="$libs" -v who="${programs[$p]}" \
    'BEGIN { printf "%-40s %.1f ms wall (median); %d shared libraries\n", who, us / 1000, libs }'
done
if grep -Eiq 'libSDL|libespeak|libpulse|libasound' <(ldd "$zipai"); then
  echo "headless program links a display, sound or speech library   goal: none"
else
  echo "headless program links no display, sound or speech library   goal: none"
fi

# Median CPU milliseconds of each benchmark of a Google Benchmark program, one "name ms" line each.
medians() {
  "$1" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
    python3 -c 'import json, sys
for b in json.load(sys.stdin)["benchmarks"]:
    if b.get("aggregate_name") == "median":
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        print(b["run_name"], b["cpu_time"] * scale)'
}
loads="$build/bench/content_bench"
if [ -x "$loads" ]; then
  echo "== screen loads: bench/content_bench (CPU time, median of $runs repetitions) =="
  medians "$loads" >"$work/loads"
  [ -n "$before" ] && [ -x "$before/bench/content_bench" ] && medians "$before/bench/content_bench" >"$work/loads.before"
  ms() { awk -v n="$1" '$1 == n { print $2 }' "$work/loads${2:-}"; }
  awk -v first="$(ms BM_FirstLoadOfATemplateScreen)" -v later="$(ms BM_LaterLoadOfATemplateScreen)" \
    -v short="$(ms BM_LaterLoadOfABankScreen/30)" -v long="$(ms BM_LaterLoadOfABankScreen/3000)" 'BEGIN {
    printf "first load of a shipped puzzle screen   %.3f ms   goal <= 2 ms\n", first
    printf "later load of it                        %.3f ms   goal <= 0.2 ms\n", later
    printf "later load, 30-row bank                 %.3f ms\n", short
    printf "later load, 3,000-row bank              %.3f ms = %.2fx the 30-row one   goal <= 1.5x\n", long, long / short
  }'
  if [ -s "$work/loads.before" ]; then
    awk -v a="$(ms BM_FirstLoadOfATemplateScreen)" -v b="$(ms BM_FirstLoadOfATemplateScreen .before)" \
      -v c="$(ms BM_LaterLoadOfATemplateScreen)" -v d="$(ms BM_LaterLoadOfATemplateScreen .before)" 'BEGIN {
      printf "the other build: first load %.3f ms, later load %.3f ms; ratios %.2fx and %.2fx\n", b, d, a / b, c / d }'
  fi
else
  echo "== screen loads: no $loads (the benchmark library is not installed) =="
fi

frames="$build/bench/frame_bench"
if [ -x "$frames" ]; then
  echo "== one frame of a busy screen, headless: $frames (median of $runs repetitions) =="
  medians "$frames" | awk '{ printf "%-50s %.4f ms CPU\n", $1, $2 }'
fi

drawn="$build/bench/drawn_frame_bench"
if [ -x "$drawn" ]; then
  echo "== a shipped screen's frame as the desktop host runs it, headless: bench/drawn_frame_bench (median of $runs) =="
  "$drawn" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
    python3 -c 'import json, sys
for b in json.load(sys.stdin)["benchmarks"]:
    if b.get("aggregate_name") == "median":
        print("%-46s %.3f ms CPU; drawn in %.1f%% of frames (anything changed in %.1f%%); %.0f allocations a frame" % (
            b["run_name"].split("/")[0], b["cpu_time"] / 1e6, b["drawn_share"] * 100, b["changed_share"] * 100,
            b["allocs_per_frame"]))'
  echo "goal: drawn only when pixels change; no allocation in a drawn frame"
fi

if [ -n "${ZIPAI_BENCH_DESKTOP:-}" ]; then
  echo "== the window: scripts/bench_startup.sh $build =="
  scripts/bench_startup.sh "$build" "$((runs * 2 - 1))"
  echo "goals: play (seconds 60 to 70 too) <= 3% of a core, still menu 0%; first frame within 1.15x a bare SDL window"
fi
