#!/usr/bin/env bash
# The game as a web site for phones: the WebAssembly build, the packed content (sounds as Ogg, the font cut
# to the characters the game uses), the page, its icons, manifest and offline service worker.
#   scripts/web.sh build [OUT]    builds the site into OUT (default build-web/site)
#   scripts/web.sh serve [PORT]   builds it, then serves it on 127.0.0.1:PORT (default 8080) for trying
#   scripts/web.sh test           builds it, then plays it in headless Chromium as a phone (tests/web)
# ZIPAI_WEB_DIR (default build-web) holds the intermediate files. What is slow to make is cached outside
# the clone, keyed by its inputs: the cut font here, the compiled dependencies in scripts/web_build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"
work="${ZIPAI_WEB_DIR:-build-web}"
python=/usr/bin/python3 # Debian's, which has fonttools and PIL
if [ -z "${ZIPAI_CACHE:-}" ]; then
  if mkdir -p /var/cache/zipai 2>/dev/null && [ -w /var/cache/zipai ]; then
    ZIPAI_CACHE=/var/cache/zipai
  else
    ZIPAI_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/zipai"
  fi
fi
cache="$ZIPAI_CACHE/web-site"

usage() {
  sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

# Debian packages of the site's build and of its browser test.
ensure_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  if [ "$(id -u)" != 0 ]; then
    echo "web: missing packages; run as root:  apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "web: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The same bytes in, the same file out: skips a step whose inputs have not changed since it last ran.
unchanged() { # STAMP_FILE KEY
  [ -f "$1" ] && [ "$(cat "$1")" = "$2" ]
}

build_site() {
  local out="$1"
  ensure_packages python3 python3-fonttools python3-pil vorbis-tools fonts-noto-cjk emscripten
  mkdir -p "$work"
  local stage="$work/stage" wasm="$work/wasm"

  # The compiled game: zipai.js and zipai.wasm.
  if [ ! -x scripts/web_build.sh ]; then
    echo "web: scripts/web_build.sh (the WebAssembly build) is missing" >&2
    exit 1
  fi
  scripts/web_build.sh "$wasm"
  for f in zipai.js zipai.wasm; do
    [ -f "$wasm/$f" ] || { echo "web: the WebAssembly build left no $wasm/$f" >&2; exit 1; }
  done

  # The content as the page carries it: every file but the WAV sounds, which go as Ogg Vorbis under the
  # same names (the game finds a sound by its name, whichever of the two it is).
  rm -rf "$stage/content"
  mkdir -p "$stage" "$stage/fonts" "$work/ogg"
  cp -a content "$stage/content"
  local wav rel ogg
  while IFS= read -r -d '' wav; do
    rel="${wav#content/}"
    ogg="$work/ogg/${rel%.wav}.ogg"
    if [ ! -f "$ogg" ] || [ "$wav" -nt "$ogg" ]; then
      mkdir -p "$(dirname "$ogg")"
      oggenc -Q -q 3 -o "$ogg.part" "$wav"
      mv "$ogg.part" "$ogg"
    fi
    rm "$stage/content/$rel"
    cp "$ogg" "$stage/content/${rel%.wav}.ogg"
  done < <(find content -type f -name '*.wav' -print0)

  # The font, cut to the characters of the content and of the code's texts; kept outside the clone by
  # the characters and the version of the face it is cut from.
  local key cut
  key="$({ "$python" tools/web/font_chars.py content src
    dpkg-query -W -f='${Version}' fonts-noto-cjk python3-fonttools
    cat tools/web/font_subset.py; } | sha256sum | cut -c1-16)"
  cut="$cache/font-$key.otf"
  if [ ! -f "$cut" ]; then
    mkdir -p "$cache"
    "$python" tools/web/font_subset.py --content content --source src --out "$cut.part"
    mv "$cut.part" "$cut"
  fi
  cp "$cut" "$stage/fonts/zipai-tc.otf"

  # The site.
  rm -rf "$out"
  mkdir -p "$out/icons"
  cp web/index.html web/page.js web/style.css web/manifest.webmanifest "$out/"
  cp "$wasm/zipai.js" "$wasm/zipai.wasm" "$out/"
  "$python" tools/web/make_icons.py --content content --out "$out/icons"
  local packager=/usr/share/emscripten/tools/file_packager.py
  local abs_stage
  abs_stage="$(cd "$stage" && pwd)"
  (cd "$out" && "$python" "$packager" content.data --preload "$abs_stage/content@/content" \
    "$abs_stage/fonts/zipai-tc.otf@/fonts/zipai-tc.otf" --js-output=content.js \
    > >(grep -v 'FORCE_FILESYSTEM' >&2) 2>&1)
  "$python" tools/web/stamp_worker.py web/sw.js "$out"
}

command="${1:-}"
case "$command" in
  build)
    [ "$#" -le 2 ] || usage
    out="${2:-$work/site}"
    build_site "$out"
    echo "web: the site is in $out"
    ;;
  serve)
    [ "$#" -le 2 ] || usage
    port="${2:-8080}"
    build_site "$work/site"
    echo "web: serving $work/site on http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec "$python" tools/web/serve.py "$work/site" "$port"
    ;;
  test)
    [ "$#" -eq 1 ] || usage
    build_site "$work/site"
    ensure_packages chromium
    command -v npm >/dev/null || ensure_packages nodejs npm
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    ZIPAI_SITE="$repo/$work/site" node --test --test-reporter=spec tests/web/
    ;;
  *)
    usage
    ;;
esac
