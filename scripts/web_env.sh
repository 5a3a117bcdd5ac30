# Sourced by the web build scripts: the environment Debian's emscripten needs, and where the web build's
# caches live (outside the clone, so a fresh clone on the same machine reuses them).
#   . scripts/web_env.sh

# emcc runs its JavaScript steps with node; Debian keeps node's packages (acorn) in /usr/share/nodejs,
# which a node from outside Debian does not search.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

if [ -z "${ZIPAI_CACHE:-}" ]; then
  if mkdir -p /var/cache/zipai 2>/dev/null && [ -w /var/cache/zipai ]; then
    ZIPAI_CACHE=/var/cache/zipai
  else
    ZIPAI_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/zipai"
  fi
fi
export ZIPAI_CACHE

# emcc's own cache of system libraries (libc, libc++, GL, ...). Debian ships them prebuilt in a frozen
# cache under /usr/share/emscripten/cache, so the first build on a fresh machine builds none of them and
# needs no network. Where an emscripten without that cache is used, emcc builds what is missing into a
# folder per emscripten version.
zipai_emcc_version="$(emcc -dumpversion 2>/dev/null || echo unknown)"
if [ ! -f /usr/share/emscripten/cache/sysroot_install.stamp ]; then
  export EM_CACHE="${EM_CACHE:-$ZIPAI_CACHE/emscripten-$zipai_emcc_version}"
fi
