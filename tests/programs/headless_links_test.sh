#!/usr/bin/env bash
# The headless program links no display, sound or speech library: a bot run, a check or a script pays
# nothing for the window it never opens.
#   headless_links_test.sh ZIPAI_BINARY
set -euo pipefail
libs="$(ldd "$1")"
if grep -Ei 'libSDL|libespeak|libpulse|libasound|libX11|libwayland|libGL|libdrm|libfreetype' <<<"$libs"; then
  echo "the headless program links the libraries above"
  exit 1
fi
echo "$(wc -l <<<"$libs") libraries, none of them for a window, sound or speech"
