#!/usr/bin/env bash
# Desktop figures of the game in a window: time from start to the first presented frame (median of
# several runs), peak memory, and CPU per frame while a puzzle's clock runs and on a still menu.
#   scripts/bench_startup.sh [BUILD_DIR] [RUNS]
#   ZIPAI_BENCH_BEFORE=OTHER_BUILD   also starts another build's game in every round (and plays its 10 s and
#                                    still menu), and prints this build's figures as ratios of the other's
# Without a display of its own it starts a virtual one (xvfb-run). The machine's own sound device is used
# (none is fine: the game says so once and plays on).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-9}"
if [ -z "${ZIPAI_BENCH_INNER:-}" ]; then
  scripts/setup.sh "$build" >/dev/null
  if [ -z "${DISPLAY:-}" ]; then
    exec env ZIPAI_BENCH_INNER=1 xvfb-run -a -s "-screen 0 1280x1440x24" "$0" "$build" "$runs"
  fi
fi
if [ ! -x /usr/bin/time ]; then
  echo "bench: /usr/bin/time is missing (Debian package 'time')" >&2
  exit 1
fi
zipai="$(pwd)/$build/src/app/zipai"
other="${ZIPAI_BENCH_BEFORE:+$(cd "$ZIPAI_BENCH_BEFORE" && pwd)/src/app/zipai}"
if [ -n "$other" ] && [ ! -x "$other" ]; then
  echo "bench: $other is missing (build $ZIPAI_BENCH_BEFORE first)" >&2
  exit 1
fi
program="$zipai"  # the game that timed and windowed start
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
field() { grep "^$1=" "$work/report" | cut -d= -f2; }
# Runs the game under GNU time; leaves "max_rss_kib cpu_seconds" in $work/time and the game's report.
timed() {
  rm -f "$work/report"
  if ! /usr/bin/time -f "%M %U %S" -o "$work/time" "$program" play --prefs "$work/prefs.sqlite" \
      --startup-report "$work/report" "$@" >/dev/null 2>"$work/stderr"; then
    cat "$work/stderr" >&2
    exit 1
  fi
  awk '{ printf "%d %.3f\n", $1, $2 + $3 }' "$work/time" >"$work/time.sum"
}
rss() { cut -d' ' -f1 "$work/time.sum"; }
cpu() { cut -d' ' -f2 "$work/time.sum"; }
# Runs the game as `timed` does, and leaves in $work/window the share of a core (in %) that it took from
# FROM to TO seconds after it started, read off its own counters in /proc: neither its start-up nor
# another process's is in the figure. Its peak memory so far goes to $work/window_rss (KiB).
hz=$(getconf CLK_TCK)
ticks_of() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
sleep_until() { sleep "$(awk -v at="$1" -v t0="$2" -v now="$(date +%s%N)" 'BEGIN { d = at - (now - t0) / 1e9; print (d > 0 ? d : 0) }')"; }
windowed() {
  local from=$1 to=$2
  shift 2
  rm -f "$work/report"
  local t0
  t0=$(date +%s%N)
  "$program" play --prefs "$work/prefs.sqlite" --startup-report "$work/report" "$@" >/dev/null 2>"$work/stderr" &
  local pid=$!
  sleep_until "$from" "$t0"
  local a b
  a=$(ticks_of "$pid")
  sleep_until "$to" "$t0"
  b=$(ticks_of "$pid")
  awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" >"$work/window_rss"
  if ! wait "$pid"; then
    cat "$work/stderr" >&2
    exit 1
  fi
  awk -v a="$a" -v b="$b" -v hz="$hz" -v s="$((to - from))" 'BEGIN { printf "%.2f\n", (b - a) / hz / s * 100 }' >"$work/window"
}

# The bare window (bench/bare_window) draws the start menu's texts, at their sizes, in the game's font.
bare="$(pwd)/$build/bench/bare_window"
bare_args=()
if [ -x "$bare" ] && command -v fc-match >/dev/null; then
  font=$(fc-match -f '%{file}' 'Noto Sans CJK TC,sans-serif:lang=zh-tw')
  index=$(fc-match -f '%{index}' 'Noto Sans CJK TC,sans-serif:lang=zh-tw')
  mapfile -t texts < <(python3 - "$(find content/screens -name KW_StartMenu.json | head -1)" <<'PY'
import json, re, sys
doc = json.loads(re.sub(r'^\s*//[^\n]*', '', open(sys.argv[1], encoding='utf-8').read(), flags=re.M))
def walk(node):
    label = node.get('components', {}).get('TextLabel')
    if label and label.get('text'):
        print(label.get('fontSize', 40))
        print(label['text'])
    for child in node.get('children', []):
        walk(child)
for node in doc.get('nodes', []):
    walk(node)
PY
  )
  bare_args=("$font" "$index" "${texts[@]}")
fi

echo "bench: $runs starts of the start menu, each beside a start of the bare window, then 10 s of play and a still menu"
: >"$work/first"
: >"$work/rss"
: >"$work/cpu"
: >"$work/bare"
: >"$work/bare_rss"
: >"$work/bare_cpu"
: >"$work/ratio"
: >"$work/cpu_ratio"
: >"$work/other_first"
: >"$work/other_rss"
: >"$work/other_cpu"
: >"$work/other_ratio"
: >"$work/other_cpu_ratio"
# The game and the bare window (and the other build) take turns, and which goes first rotates, so that
# all meet the same load; each round's ratios are kept too, since a load that swings between rounds moves
# all of a round alike.
players=(game bare)
[ -n "$other" ] && players=(game other bare)
for round in $(seq "$runs"); do
  n=${#players[@]}
  order=()
  for i in $(seq 0 $((n - 1))); do
    order+=("${players[$(((i + round) % n))]}")
  done
  for who in "${order[@]}"; do
    if [ "$who" = game ] || [ "$who" = other ]; then
      program="$zipai"
      [ "$who" = other ] && program="$other"
      start=$(date +%s%N)
      timed --frames 1
      us=$((($(field first_frame_ns) - start) / 1000))
      prefix=""
      [ "$who" = other ] && prefix="other_"
      echo "$us" >>"$work/${prefix}first"
      rss >>"$work/${prefix}rss"
      cpu >>"$work/${prefix}cpu"
      if [ "$who" = game ]; then
        game_us=$us game_cpu=$(cpu)
      else
        other_us=$us other_cpu=$(cpu)
      fi
    elif [ ${#bare_args[@]} -gt 0 ]; then
      start=$(date +%s%N)
      /usr/bin/time -f "%M %U %S" -o "$work/bare.time" "$bare" "$work/bare.report" "${bare_args[@]}" >/dev/null
      bare_us=$((($(grep '^first_frame_ns=' "$work/bare.report" | cut -d= -f2) - start) / 1000))
      bare_cpu=$(awk '{ printf "%.3f", $2 + $3 }' "$work/bare.time")
      echo "$bare_us" >>"$work/bare"
      cut -d' ' -f1 "$work/bare.time" >>"$work/bare_rss"
      echo "$bare_cpu" >>"$work/bare_cpu"
    fi
  done
  if [ ${#bare_args[@]} -gt 0 ]; then
    awk -v g="$game_us" -v b="$bare_us" 'BEGIN { printf "%.4f\n", g / b }' >>"$work/ratio"
    awk -v g="$game_cpu" -v b="$bare_cpu" 'BEGIN { if (b > 0) printf "%.4f\n", g / b }' >>"$work/cpu_ratio"
  fi
  if [ -n "$other" ]; then
    awk -v g="$game_us" -v b="$other_us" 'BEGIN { printf "%.4f\n", g / b }' >>"$work/other_ratio"
    awk -v g="$game_cpu" -v b="$other_cpu" 'BEGIN { if (b > 0) printf "%.4f\n", g / b }' >>"$work/other_cpu_ratio"
  fi
done
program="$zipai"
renderer=$(field renderer)
first_us=$(median <"$work/first")
start_rss=$(median <"$work/rss")

# Start-up CPU of each screen, taken off the timed runs below.
timed --screen KW_GameXHY --frames 1
play_start_cpu=$(cpu)
timed --screen KW_GameXHY --seconds 10
play_cpu=$(cpu) play_rss=$(rss) play_drawn=$(field presented_frames) play_frames=$(field engine_frames)
# Past the start bonus, with the timer bar shrinking: the CPU of seconds 60 to 70 of a level
# (ZIPAI_BENCH_LATE=0 leaves it out: it takes over two minutes), on a matching screen whose level lasts
# longer than that (93 s) and starts without a start panel. The frames drawn and run in those seconds are
# the difference of a 60 s run and a 70 s one.
late_screen=KW_GameTextText
if [ "${ZIPAI_BENCH_LATE:-1}" != 0 ]; then
  timed --screen "$late_screen" --seconds 60
  late0_drawn=$(field presented_frames) late0_frames=$(field engine_frames)
  windowed 60 69 --screen "$late_screen" --seconds 70
  late_share=$(cat "$work/window") late_drawn=$(field presented_frames) late_frames=$(field engine_frames)
fi
# A still menu: seconds 5 to 14, past the screen's coming in and the banner's load.
timed --screen KW_StartMenu --seconds 5
menu0_drawn=$(field presented_frames) menu0_frames=$(field engine_frames)
windowed 5 14 --screen KW_StartMenu --seconds 15
menu_share=$(cat "$work/window") menu_drawn=$(field presented_frames) menu_frames=$(field engine_frames)
menu_rss=$(cat "$work/window_rss")

peak_kib=$(printf '%s\n' "$start_rss" "$play_rss" "$menu_rss" | sort -n | tail -1)
# The other build's peak, over the same runs (its late play left out).
if [ -n "$other" ]; then
  program="$other"
  timed --screen KW_GameXHY --seconds 10
  other_play_rss=$(rss)
  timed --screen KW_StartMenu --seconds 15
  other_menu_rss=$(rss)
  program="$zipai"
  other_start_rss=$(median <"$work/other_rss")
  other_peak_kib=$(printf '%s\n' "$other_start_rss" "$other_play_rss" "$other_menu_rss" | sort -n | tail -1)
fi
game_cpu_ms=$(median <"$work/cpu")
bare_us=$( [ -s "$work/bare" ] && median <"$work/bare" || echo 0)
bare_rss=$( [ -s "$work/bare_rss" ] && median <"$work/bare_rss" || echo 0)
bare_cpu=$( [ -s "$work/bare_cpu" ] && median <"$work/bare_cpu" || echo 0)
ratio=$( [ -s "$work/ratio" ] && median <"$work/ratio" || echo 0)
cpu_ratio=$( [ -s "$work/cpu_ratio" ] && median <"$work/cpu_ratio" || echo 0)
awk -v first="$first_us" -v bare="$bare_us" -v bare_rss="$bare_rss" -v runs="$runs" -v renderer="$renderer" -v start_rss="$start_rss" -v peak="$peak_kib" \
  -v gcpu="$game_cpu_ms" -v bcpu="$bare_cpu" -v ratio="$ratio" -v cratio="$cpu_ratio" \
  -v pc="$play_cpu" -v p0="$play_start_cpu" -v pd="$play_drawn" -v pf="$play_frames" \
  -v ms="$menu_share" -v md="$menu_drawn" -v md0="$menu0_drawn" -v mf="$menu_frames" -v mf0="$menu0_frames" 'BEGIN {
  printf "renderer                        %s\n", renderer
  printf "start to first presented frame  %.1f ms, %.0f ms CPU (medians of %d runs)\n", first / 1000, gcpu * 1000, runs
  if (bare > 0) {
    printf "bare SDL window, same texts     %.1f ms, %.0f ms CPU, %.1f MiB (medians, in turn with the game)\n", bare / 1000, bcpu * 1000, bare_rss / 1024
    printf "game / bare window, start-up    %.2fx wall (median of the per-round ratios; %.2fx of the medians), %.2fx CPU   goal <= 1.15x\n", ratio, first / bare, cratio
  }
  printf "memory                          %.1f MiB at the first frame (median), %.1f MiB peak\n", start_rss / 1024, peak / 1024
  printf "play (KW_GameXHY, 10 s)         %.1f%% of a core; %.2f ms CPU per frame drawn (%d drawn, %d run)\n", (pc - p0) * 10, (pc - p0) * 1000 / pd, pd, pf
  printf "still menu (KW_StartMenu)       %.1f%% of a core in seconds 5 to 14; frames drawn and run: %d and %d in a 5 s run, %d and %d in a 15 s one\n", ms, md0, mf0, md, mf
}'
if [ -n "$other" ]; then
  awk -v first="$(median <"$work/other_first")" -v cpu="$(median <"$work/other_cpu")" -v ratio="$(median <"$work/other_ratio")" \
    -v cratio="$(median <"$work/other_cpu_ratio")" -v rss="$other_start_rss" -v peak="$other_peak_kib" -v name="$ZIPAI_BENCH_BEFORE" \
    -v mine="$start_rss" -v mypeak="$peak_kib" 'BEGIN {
    printf "the other build (%s)  %.1f ms, %.0f ms CPU to its first frame (medians, in turn with this one)\n", name, first / 1000, cpu * 1000
    printf "this build / the other, start-up  %.2fx wall (median of the per-round ratios), %.2fx CPU\n", ratio, cratio
    printf "the other build'"'"'s memory        %.1f MiB at the first frame (median), %.1f MiB peak (this build: %.1f and %.1f)\n", rss / 1024, peak / 1024, mine / 1024, mypeak / 1024
  }'
fi
if [ -n "${late_share:-}" ]; then
  awk -v screen="$late_screen" -v c="$late_share" -v d="$late_drawn" -v d0="$late0_drawn" -v f="$late_frames" -v f0="$late0_frames" 'BEGIN {
    printf "play, seconds 60 to 70 (%s) %.1f%% of a core (seconds 60 to 69); %d frames drawn, %d run\n", screen, c, d - d0, f - f0
  }'
fi
