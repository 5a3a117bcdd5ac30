#!/usr/bin/env bash
# The instructions `zipai bot --screen all` runs, counted by valgrind's callgrind: a figure the machine's
# load does not move (its seconds swing by half on a shared machine), for comparing two builds, and the
# functions that take the most of them.
#   bench/bot_instructions.sh BUILD [OTHER_BUILD] [TOP]
#   ZIPAI_BENCH_CONTENT=DIR (default content): the content both play, for an older build its own day's
# Both programs run at once (each under callgrind, about fifty times slower than alone). TOP (default 25)
# is how many functions of BUILD's profile are listed, by instructions including what they call.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: bench/bot_instructions.sh BUILD [OTHER_BUILD] [TOP]" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "bot_instructions: valgrind is missing (Debian package 'valgrind')" >&2; exit 2; }
builds=("$1")
[ -n "${2:-}" ] && builds+=("$2")
top="${3:-25}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for i in "${!builds[@]}"; do
  program="${builds[$i]}/src/app/zipai"
  [ -x "$program" ] || { echo "bot_instructions: no program at $program" >&2; exit 2; }
  # The games in turn, in the one process callgrind counts (a build from before --jobs knew no other way).
  inTurn=(--jobs 1)
  [[ "$("$program" bot --jobs 1 2>&1 || true)" == *"unknown option --jobs"* ]] && inTurn=()
  valgrind --tool=callgrind --callgrind-out-file="$work/out.$i" "$program" bot --screen all --content "${ZIPAI_BENCH_CONTENT:-content}" \
    "${inTurn[@]}" >/dev/null 2>"$work/err.$i" &
done
wait
count() { grep -Eo 'Collected : [0-9]+' "$work/err.$1" | grep -Eo '[0-9]+$'; }
for i in "${!builds[@]}"; do
  awk -v n="$(count "$i")" -v who="${builds[$i]}" 'BEGIN { printf "%-30s %6.3f billion instructions for 40 games\n", who, n / 1e9 }'
done
if [ "${#builds[@]}" -eq 2 ]; then
  awk -v a="$(count 0)" -v b="$(count 1)" 'BEGIN { printf "ratio: %.2fx the instructions of the other\n", a / b }'
fi
echo "== ${builds[0]}: the functions with the most instructions, with what they call =="
callgrind_annotate --inclusive=yes "$work/out.0" 2>/dev/null |
  awk '/^-+$/ { rule++ } rule >= 4 && /^ *[0-9,]+ \(/ { print }' | grep -v 'below main\|libc-start\|ld-linux' |
  sed -E 's/ \[[^]]*\]$//' | cut -c1-150 | head -n "$top"
