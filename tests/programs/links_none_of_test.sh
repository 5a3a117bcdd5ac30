#!/usr/bin/env bash
# A program starts without the libraries it has no use for at start:
#   the headless program links no display, sound or speech library (a bot run, a check or a script pays
#   nothing for the window it never opens);
#   the window program loads the mixer (with its codecs) and espeak-ng once its first frame is up, and
#   reads its PNG pictures with the libpng that FreeType loads, without the readers of other formats.
#   links_none_of_test.sh BINARY PATTERN WHAT
set -euo pipefail
libs="$(ldd "$1")"
if grep -Ei "$2" <<<"$libs"; then
  echo "$1 links the libraries above at start"
  exit 1
fi
echo "$(wc -l <<<"$libs") libraries at start, none of them $3"
