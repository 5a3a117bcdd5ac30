#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks (as root; otherwise prints the apt-get line), then
# configures and builds. Idempotent and quick when everything is already there.
#   scripts/setup.sh [BUILD_DIR] [extra cmake options...]
set -euo pipefail
cd "$(dirname "$0")/.."

# libsdl2-image-dev is for the tests alone: they compare the game's PNG reader (libpng) with SDL_image.
packages=(build-essential cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsqlite3-dev libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev libsdl2-image-dev libfontconfig-dev
  libespeak-ng-dev espeak-ng-data libchewing3-data fonts-noto-cjk python3-fonttools opencc xvfb xauth xdotool
  python3 time clang-format)
# The fuzz build (scripts/fuzz.sh) needs Clang and its libFuzzer runtime.
for arg in "$@"; do
  [ "$arg" = -DZIPAI_FUZZ=ON ] && packages+=(clang libclang-rt-14-dev)
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" = 0 ]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "setup: missing packages; run as root:"
    echo "  apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

build="${1:-build}"
shift || true
jobs="${ZIPAI_JOBS:-$(nproc)}"  # a shared machine can ask for fewer
# Ninja: a new build folder is made for it (its .ninja_log gives each file's compile time); a folder
# made earlier keeps its generator.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
elif [ "$#" -gt 0 ]; then
  cmake -S . -B "$build" "$@" >/dev/null
fi
cmake --build "$build" -j "$jobs"
