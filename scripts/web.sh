#!/usr/bin/env bash
# The game as a web site for phones: the WebAssembly build, the packed content (sounds as Ogg, the font cut
# to the characters the game uses), the page, its icons, manifest and offline service worker.
#   scripts/web.sh build [OUT]    builds the site into OUT (default build-web/site)
#   scripts/web.sh serve [PORT]   builds it, then serves it on 127.0.0.1:PORT (default 8080) for trying
#   scripts/web.sh test           builds it, then plays it in headless Chromium as a phone (tests/web)
# ZIPAI_WEB_DIR (default build-web) holds the intermediate files. What is slow to make is cached outside
# the clone ($ZIPAI_CACHE, else /var/cache/zipai), keyed by its inputs: the compiled game and the cut font
# here, the libraries it links in scripts/web_deps.sh.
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

build_site() {
  local out="$1"
  ensure_packages python3 python3-fonttools python3-pil vorbis-tools fonts-noto-cjk emscripten
  mkdir -p "$work"
  local stage="$work/stage" wasm="$work/wasm"

  # The compiled game: zipai.js and zipai.wasm, kept outside the clone by everything that goes into them
  # (the libraries' prefix, which names their versions, emcc's version and every compiled source), so a
  # fresh clone of a tree that was built before compiles nothing.
  if [ ! -x scripts/web_build.sh ]; then
    echo "web: scripts/web_build.sh (the WebAssembly build) is missing" >&2
    exit 1
  fi
  local deps key game
  deps="$(scripts/web_deps.sh | tail -n 1)"
  key="$({ echo "$deps"; emcc -dumpversion 2>/dev/null; echo "opt ${ZIPAI_WEB_OPT:-}"
    find src cmake CMakeLists.txt scripts/web_build.sh scripts/web_deps.sh scripts/web_env.sh -type f -print0 |
      sort -z | xargs -0 sha256sum; } | sha256sum | cut -c1-16)"
  game="$cache/game-$key"
  if [ ! -f "$game/zipai.wasm" ] || [ ! -f "$game/zipai.js" ]; then
    scripts/web_build.sh "$wasm"
    for f in zipai.js zipai.wasm; do
      [ -f "$wasm/$f" ] || { echo "web: the WebAssembly build left no $wasm/$f" >&2; exit 1; }
    done
    mkdir -p "$game.part"
    cp "$wasm/zipai.js" "$wasm/zipai.wasm" "$game.part/"
    rm -rf "$game"
    mv "$game.part" "$game"
    # Builds of older trees: the last few are kept, for a branch and its main.
    find "$cache" -maxdepth 1 -name 'game-*' -type d -printf '%T@ %p\n' | sort -rn | tail -n +6 | cut -d' ' -f2- |
      xargs -r rm -rf
  fi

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
  local font_key cut
  font_key="$({ "$python" tools/web/font_chars.py content src
    dpkg-query -W -f='${Version}' fonts-noto-cjk python3-fonttools
    cat tools/web/font_subset.py; } | sha256sum | cut -c1-16)"
  cut="$cache/font-$font_key.otf"
  if [ ! -f "$cut" ]; then
    mkdir -p "$cache"
    "$python" tools/web/font_subset.py --content content --source src --out "$cut.part"
    mv "$cut.part" "$cut"
  fi
  cp "$cut" "$stage/fonts/zipai-tc.otf"

  # The site, made afresh; a folder that holds something else is never emptied.
  if [ -e "$out" ] && [ -n "$(ls -A "$out" 2>/dev/null)" ] && [ ! -f "$out/sw.js" ]; then
    echo "web: $out is not empty and holds no earlier site; give an empty or new folder" >&2
    exit 1
  fi
  rm -rf "$out"
  mkdir -p "$out/icons"
  cp web/index.html web/page.js web/style.css web/manifest.webmanifest "$out/"
  # The game's script starts with V8's compile hint: every function of it is compiled while it
  # streams in, off the page's thread, rather than each at its first call on it (the start calls most).
  { echo '//# allFunctionsCalledOnLoad'; cat "$game/zipai.js"; } >"$out/zipai.js"
  cp "$game/zipai.wasm" "$out/"
  "$python" tools/web/make_icons.py --content content --out "$out/icons"
  "$python" tools/web/pack_content.py web/content.js "$out" "$stage/content@/content" \
    "$stage/fonts/zipai-tc.otf@/fonts/zipai-tc.otf"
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
    ZIPAI_SITE="$(realpath "$work/site")" node --test tests/web/
    ;;
  *)
    usage
    ;;
esac
