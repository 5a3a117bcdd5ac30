#!/usr/bin/env bash
# The installed game: `cmake --install` puts the programs in bin/ and the content in share/zipai/content,
# and the programs find that content with no --content option, wherever the prefix is.
#   installed_program_test.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/zipai"
test -f "$prefix/share/zipai/content/settings.json"
# Moved after installing, it still finds its own content, not the source tree's.
mv "$prefix" "$prefix.moved" && prefix="$prefix.moved"
trap 'rm -rf "$prefix"' EXIT
out="$("$prefix/bin/zipai" check 2>&1)" || { echo "$out"; exit 1; }
"$prefix/bin/zipai" bot --screen KW_GameXHY --games 1 --json "$prefix/bot.json" >/dev/null
grep -q '"won"' "$prefix/bot.json" || { echo "the installed bot did not win a game"; cat "$prefix/bot.json"; exit 1; }
echo "installed program runs from $prefix"
