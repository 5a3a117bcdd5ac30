#!/usr/bin/env bash
# The WebAssembly build of the game: zipai.js and zipai.wasm into OUT (default build-web/wasm), for the
# page scripts/web.sh makes. Builds the SDL libraries first (scripts/web_deps.sh, cached outside the
# clone), then the game with emscripten; a second run with nothing changed takes seconds.
#   scripts/web_build.sh [OUT]      ZIPAI_WEB_BUILD_DIR (default build-web/cmake), ZIPAI_WEB_JOBS,
#                                   ZIPAI_WEB_OPT (default -Oz)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build-web/wasm}"
deps="$(scripts/web_deps.sh | tail -n 1)"
. scripts/web_env.sh
build="${ZIPAI_WEB_BUILD_DIR:-build-web/cmake}"
jobs="${ZIPAI_WEB_JOBS:-$(nproc)}"

# The optimisation (cmake/web.cmake explains the choice); a build folder made with another is configured anew.
opt="${ZIPAI_WEB_OPT:--Oz}"

if [ ! -f "$build/CMakeCache.txt" ] || ! grep -qxF "ZIPAI_WEB_DEPS:PATH=$deps" "$build/CMakeCache.txt" ||
  ! grep -qxF "ZIPAI_WEB_OPT:STRING=$opt" "$build/CMakeCache.txt"; then
  mkdir -p "$build"
  emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZIPAI_WEB_DEPS="$deps" -DZIPAI_WEB_OPT="$opt" \
    >"$build/configure.log" 2>&1 || {
    cat "$build/configure.log" >&2
    exit 1
  }
fi
cmake --build "$build" -j "$jobs" --target zipai_page
mkdir -p "$out"
cp "$build/src/app/zipai.js" "$build/src/app/zipai.wasm" "$out/"
echo "web_build: $out/zipai.js $(stat -c %s "$out/zipai.js") bytes, $out/zipai.wasm $(stat -c %s "$out/zipai.wasm") bytes" >&2
