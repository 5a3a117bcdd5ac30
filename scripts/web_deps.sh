#!/usr/bin/env bash
# Builds the libraries the web build links, for emscripten, from Debian's source packages: SDL2,
# SDL2_ttf with FreeType, SDL2_image with PNG only (libpng, zlib), SDL2_mixer with Ogg Vorbis only (the
# stb_vorbis decoder its source carries). emscripten's own ports download at build time and fail offline,
# so they are not used.
#
# The result is a prefix outside the clone, keyed by the source versions, emcc's version, this script
# and tools/web/deps.mk: a second run with the same versions builds nothing. The prefix is the last line
# printed.
#   scripts/web_deps.sh            ZIPAI_WEB_JOBS=N sets the parallel jobs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"

need=(emscripten dpkg-dev make cmake ninja-build)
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

key_text="emcc $zipai_emcc_version"$'\n'"$(cat "$repo/scripts/web_deps.sh" "$repo/tools/web/deps.mk" | sha256sum | cut -c1-16)"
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

# Every library is compiled by tools/web/deps.mk, without the libraries' own configure steps (which
# took minutes), every file of all seven in parallel.
echo "web_deps: building ${sources[*]} with -j$jobs" >&2
make -f "$repo/tools/web/deps.mk" -j "$jobs" BUILD="$work/build" PREFIX="$stage" \
  SDL2_SRC="$(src_dir libsdl2)" ZLIB_SRC="$(src_dir zlib)" PNG_SRC="$(src_dir libpng1.6)" \
  FT_SRC="$(src_dir freetype)" TTF_SRC="$(src_dir libsdl2-ttf)" IMAGE_SRC="$(src_dir libsdl2-image)" \
  MIXER_SRC="$(src_dir libsdl2-mixer)" >"$work/build.log" 2>&1 || {
  tail -n 40 "$work/build.log" >&2
  exit 1
}

# The prefix counts as built once its list of versions is there, so an interrupted run is redone.
rm -rf "$work/src" "$work/build"
mv "$work/versions.txt" "$prefix/versions.txt"
rm -rf "$work"
echo "web_deps: built in $((SECONDS - start)) s with -j$jobs into $prefix" >&2
echo "$prefix"
