#!/usr/bin/env bash
# Builds the libraries the web build links, for emscripten, from Debian's source packages: SDL2,
# SDL2_ttf with FreeType, SDL2_image with PNG only (libpng, zlib), SDL2_mixer with Ogg Vorbis only (the
# stb_vorbis decoder its source carries). emscripten's own ports download at build time and fail offline,
# so they are not used.
#
# The result is a prefix outside the clone, keyed by the source versions, emcc's version and this
# script: a second run with the same versions builds nothing. The prefix is the last line printed.
#   scripts/web_deps.sh            ZIPAI_WEB_JOBS=N sets the parallel jobs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"

need=(emscripten dpkg-dev cmake ninja-build)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" != 0 ]; then
    echo "web_deps: missing packages; run as root: apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "web_deps: installing ${missing[*]}" >&2
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
. scripts/web_env.sh

sources=(libsdl2 freetype zlib libpng1.6 libsdl2-ttf libsdl2-image libsdl2-mixer)

# Source packages need a deb-src entry: the same archives the machine installs from, as sources.
source_versions() { apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -u -r -V; }
if [ -z "$(source_versions libsdl2)" ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "web_deps: no deb-src entry for Debian's source packages; run once as root" >&2
    exit 1
  fi
  list=/etc/apt/sources.list.d/zipai-deb-src.sources
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ "$f" = "$list" ] || sed -e 's/^Types: deb$/Types: deb-src/' "$f"
      echo
    done
  } >"$list"
  if [ -f /etc/apt/sources.list ]; then
    sed -n -e 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >/etc/apt/sources.list.d/zipai-deb-src.list
  fi
  echo "web_deps: added deb-src entries; apt-get update" >&2
  apt-get update -qq >/dev/null
fi

key_text="emcc $zipai_emcc_version"$'\n'"$(sha256sum "$repo/scripts/web_deps.sh" | cut -c1-16)"
for p in "${sources[@]}"; do
  key_text+=$'\n'"$p $(source_versions "$p" | head -n1)"
done
key="$(printf '%s' "$key_text" | sha256sum | cut -c1-12)"
prefix="$ZIPAI_CACHE/web-deps-$key"
# One build of a prefix at a time: a second run waits for the first and then finds it built.
mkdir -p "$ZIPAI_CACHE"
exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/versions.txt" ]; then
  echo "web_deps: up to date ($(tr '\n' ' ' <"$prefix/versions.txt"))" >&2
  echo "$prefix"
  exit 0
fi

jobs="${ZIPAI_WEB_JOBS:-$(nproc)}"
work="$ZIPAI_CACHE/web-deps-$key.work"
stage="$prefix"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
start=$SECONDS

# The newest version the archive still serves (a mirror may list a security update it cannot give).
: >"$work/versions.txt"
for p in "${sources[@]}"; do
  got=
  for v in $(source_versions "$p"); do
    if (cd "$work/src" && apt-get source -qq "$p=$v" >"$work/apt-$p.log" 2>&1); then
      got="$v"
      break
    fi
  done
  if [ -z "$got" ]; then
    echo "web_deps: could not fetch the source of $p:" >&2
    cat "$work/apt-$p.log" >&2
    exit 1
  fi
  echo "$p $got" >>"$work/versions.txt"
done

# The unpacked source folder of a package: dpkg-source names it NAME-UPSTREAMVERSION.
src_dir() {
  local dsc
  dsc="$(ls "$work/src/$1"_*.dsc | head -n1)"
  local upstream
  upstream="$(awk '/^Version:/ {print $2}' "$dsc" | sed -e 's/^[0-9]*://' -e 's/-[^-]*$//')"
  find "$work/src" -maxdepth 1 -type d -name "*-$upstream" | head -n1
}

# Every library here is static, so the configure checks compile only: linking a test program with emcc
# costs over a second each, and SDL2 alone runs some three hundred checks.
build() {
  local pkg="$1"
  shift
  local src
  src="$(src_dir "$pkg")"
  local t0=$SECONDS
  echo "web_deps: building $pkg ($(basename "$src"))" >&2
  emcmake cmake -S "$src" -B "$work/build-$pkg" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_PREFIX_PATH="$stage" -DCMAKE_FIND_ROOT_PATH="$stage" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY "$@" >"$work/build-$pkg.log" 2>&1 || {
    tail -n 40 "$work/build-$pkg.log" >&2
    exit 1
  }
  cmake --build "$work/build-$pkg" -j "$jobs" >>"$work/build-$pkg.log" 2>&1 &&
    cmake --install "$work/build-$pkg" >>"$work/build-$pkg.log" 2>&1 || {
    tail -n 40 "$work/build-$pkg.log" >&2
    exit 1
  }
  echo "web_deps: $pkg took $((SECONDS - t0)) s" >&2
}

# No threads anywhere: the page must run without cross-origin isolation. No haptics, sensors, HID or
# power subsystems: a page has no use for them.
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF \
  -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF
# zlib's CMake wants a Windows resource file Debian's source leaves out; its own configure script is enough.
src="$(src_dir zlib)"
echo "web_deps: building zlib ($(basename "$src"))" >&2
(cd "$src" && emconfigure ./configure --static --prefix="$stage" && emmake make -j "$jobs" libz.a &&
  emmake make install) >"$work/build-zlib.log" 2>&1 || {
  tail -n 40 "$work/build-zlib.log" >&2
  exit 1
}
build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$stage" -DZLIB_LIBRARY="$stage/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$stage/include"
# FreeType's gzip support on the zlib built above: with zlib turned off it compiles in a copy of its own,
# whose symbols then clash with libpng's zlib at link time.
build freetype -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$stage/lib/libz.a" -DZLIB_INCLUDE_DIR="$stage/include" \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
image_off=()
for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do image_off+=("-DSDL2IMAGE_$f=OFF"); done
build libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON "${image_off[@]}" -DZLIB_LIBRARY="$stage/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$stage/include"
build libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON

# The prefix counts as built once its list of versions is there, so an interrupted run is redone.
rm -rf "$work/src" "$work"/build-*
mv "$work/versions.txt" "$prefix/versions.txt"
rm -rf "$work"
echo "web_deps: built in $((SECONDS - start)) s with -j$jobs into $prefix" >&2
echo "$prefix"
