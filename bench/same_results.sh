#!/usr/bin/env bash
# Whether two builds play the same games, byte for byte: the bot's results over every puzzle screen (and
# its random and idle players on a few), and `zipai sim` traces and dumps of a scrambled-word and a
# matching screen. A change that makes frames cheaper must leave all of it as it was.
#   bench/same_results.sh BUILD_BEFORE BUILD_AFTER
# Prints one line per run compared and exits 1 at the first difference (with the diff's start).
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: bench/same_results.sh BUILD_BEFORE BUILD_AFTER" >&2; exit 2; }
before="$1/src/app/zipai"
after="$2/src/app/zipai"
for p in "$before" "$after"; do
  [ -x "$p" ] || { echo "same_results: no program at $p" >&2; exit 2; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
content="$(pwd)/content"
scripts="$(pwd)/bench/same_results"

# Runs "$@" with each program (the word ZIPAI stands for it, OUT for a file of its own) and compares
# everything the runs wrote.
same() {
  local label="$1"
  shift
  local side
  for side in before after; do
    local program="$before"
    [ "$side" = after ] && program="$after"
    mkdir -p "$work/$side"
    local args=()
    for a in "$@"; do
      a="${a//ZIPAI/$program}"
      args+=("${a//OUT/$work/$side/out}")
    done
    "${args[@]}" >"$work/$side/stdout" 2>"$work/$side/stderr" || echo "exit $?" >>"$work/$side/stdout"
  done
  for f in stdout stderr out; do
    [ -e "$work/before/$f" ] || continue
    if ! cmp -s "$work/before/$f" "$work/after/$f"; then
      echo "DIFFERENT  $label ($f)"
      diff "$work/before/$f" "$work/after/$f" | head -20
      exit 1
    fi
  done
  echo "same       $label ($(cat "$work/after/out" 2>/dev/null | wc -l) lines of results or trace)"
  rm -rf "$work/before" "$work/after"
}

same "bot, every puzzle screen" ZIPAI bot --screen all --content "$content" --json OUT
same "bot, two games each, seed 5" ZIPAI bot --screen KW_GameCY3,KW_GameYY2,KW_GameXHY4,KW_GameTextText7 \
  --games 2 --seed 5 --content "$content" --json OUT
same "bot, random" ZIPAI bot --screen KW_GameCY,KW_GameYY5,KW_GameXHY,KW_GameTextText3 --strategy random \
  --content "$content" --json OUT
same "bot, random, thinking 0.3 s" ZIPAI bot --screen KW_GameCY8,KW_GameTextText9 --strategy random \
  --think 0.3 --content "$content" --json OUT
same "bot, idle" ZIPAI bot --screen KW_GameCY2,KW_GameXHY9 --strategy idle --content "$content" --json OUT
same "sim, scrambled words" ZIPAI sim --screen KW_GameCY --script "$scripts/scrambled.txt" \
  --content "$content" --trace OUT
same "sim, matching pairs" ZIPAI sim --screen KW_GameTextText --script "$scripts/matching.txt" \
  --content "$content" --trace OUT
