#!/usr/bin/env bash
# Figures of the game as a web page: its weight as a server sends it compressed (gzip -9 and brotli, each
# file of the site), then, in headless Chromium as a phone, the time from navigation to the first drawn
# frame at full speed and with the CPU slowed 4x, the bytes transferred, and the page's memory (medians).
#   scripts/bench_web.sh [RUNS]      (default 7)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-7}"
work="${ZIPAI_WEB_DIR:-build-web}"
scripts/web.sh build "$work/site" >/dev/null
command -v npm >/dev/null || { echo "bench: npm is missing (scripts/web.sh test installs it)" >&2; exit 1; }
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

echo "bench: page weight of $work/site (bytes)"
raw=0 gz=0 br=0
printf '  %-28s %10s %10s %10s\n' file raw gzip brotli
while IFS= read -r -d '' f; do
  r=$(stat -c %s "$f")
  case "$f" in
    *.png | *.ogg) g=$r b=$r ;; # already compressed: sent as they are
    *)
      g=$(gzip -9 -c "$f" | wc -c)
      b=$(command -v brotli >/dev/null && brotli -q 11 -c "$f" | wc -c || echo "$g")
      ;;
  esac
  raw=$((raw + r)) gz=$((gz + g)) br=$((br + b))
  case "$f" in */icons/*) ;; *) printf '  %-28s %10d %10d %10d\n' "${f#"$work/site/"}" "$r" "$g" "$b" ;; esac
done < <(find "$work/site" -type f -print0 | sort -z)
printf '  %-28s %10d %10d %10d\n' "all (icons included)" "$raw" "$gz" "$br"
awk -v g="$gz" -v b="$br" 'BEGIN { printf "  = %.2f MiB with gzip, %.2f MiB with brotli (goal 2.5 MB)\n", g / 1048576, b / 1048576 }'

echo "bench: headless Chromium, 390x844 at 3x, touch; $runs runs each"
ZIPAI_SITE="$(realpath "$work/site")" node tests/web/bench.mjs "$runs"
