#!/usr/bin/env bash
# Writes docs/screenshots/ from the shipped screens with the software renderer: the same pixels on every
# machine with the same font. Run after changing how a screen looks.
#   scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
scripts/setup.sh "$build" >/dev/null
zipai="$build/src/app/zipai"
out=docs/screenshots
size=540x960
"$zipai" shot --screen KW_StartMenu --out "$out/start_menu.png" --size "$size"
"$zipai" shot --screen KW_GameCY --script "$out/start_game.sim" --out "$out/scrambled_idiom.png" --size "$size"
"$zipai" shot --screen KW_GameYY --script "$out/start_game.sim" --out "$out/scrambled_proverb.png" --size "$size"
"$zipai" shot --screen KW_GameTextText3 --out "$out/matching_pictures.png" --size "$size"
"$zipai" shot --screen KW_GameXHY --out "$out/matching_texts.png" --size "$size"
echo "screenshots: written to $out/"
