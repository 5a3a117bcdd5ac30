#!/usr/bin/env bash
# The window program starts without the sound and speech libraries: the mixer (with its codecs) and
# espeak-ng are loaded once the first frame is up, so they cost its start nothing.
#   desktop_links_test.sh ZIPAI_DESKTOP_BINARY
set -euo pipefail
libs="$(ldd "$1")"
if grep -Ei 'libSDL2_mixer|libespeak|libfluidsynth|libmodplug|libopusfile|libvorbisfile|libpcaudio|libsonic' <<<"$libs"; then
  echo "the window program links the sound or speech libraries above at start"
  exit 1
fi
echo "$(wc -l <<<"$libs") libraries at start, none of them the mixer's or speech's"
