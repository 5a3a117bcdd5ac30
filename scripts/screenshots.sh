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
# The word book and a review game of a player who has played a game of idioms and one of two-part
# sayings (the bot's), and what a right answer and a matching round teach, on the portrait canvas and on a
# tall phone.
book="$(mktemp -d)"
trap 'rm -rf "$book"' EXIT
"$zipai" bot --screen KW_GameCY,KW_GameXHY --games 1 --prefs "$book/prefs.sqlite" >/dev/null
for shape in 720x1280: 720x1560:_tall; do
  size="${shape%%:*}" tag="${shape#*:}"
  "$zipai" shot --screen KW_WordBook --prefs "$book/prefs.sqlite" --out "$out/word_book$tag.png" --size "$size"
  "$zipai" shot --screen KW_ReviewCY --prefs "$book/prefs.sqlite" --script "$out/start_game.sim" \
    --out "$out/review_idioms$tag.png" --size "$size"
  "$zipai" shot --screen KW_GameCY --seed 7 --script "$out/card_idiom.sim" --out "$out/card_idiom$tag.png" --size "$size"
  "$zipai" shot --screen KW_GameYY --seed 7 --script "$out/card_proverb.sim" --out "$out/card_proverb$tag.png" --size "$size"
  "$zipai" shot --screen KW_GameXHY --seed 7 --script tests/learn/fixtures/round_learned.sim \
    --out "$out/round_learned$tag.png" --size "$size"
done
"$zipai" shot --screen KW_LevelsCY --prefs "$book/prefs.sqlite" --out "$out/level_select_progress.png" --size 720x1280
# Any phone shape: the canvas takes the screen's height (16:9, 19.5:9, 20:9), anchored nodes follow.
for shape in 720x1280 720x1560 1080x2400; do
  "$zipai" shot --screen KW_GameCY --script "$out/start_game.sim" --out "$out/shape_idiom_$shape.png" --size "$shape"
done
"$zipai" shot --screen KW_StartMenu --out "$out/shape_start_menu_720x1560.png" --size 720x1560
"$zipai" shot --screen KW_LevelsXHY --out "$out/shape_level_select_720x1560.png" --size 720x1560
# The background covers a tall screen at its own proportions, its sides cut, on a matching board too.
"$zipai" shot --screen KW_GameTextText3 --out "$out/shape_pictures_1080x2400.png" --size 1080x2400
# Keyboard play: the focus shows only once keys are used, as the tile cursor on a tile and as the ring
# (with the focused tint) on any other control.
"$zipai" shot --screen KW_GameYY --script "$out/keys_game.sim" --focus-ring on --out "$out/keys_focus.png" --size 720x1280
"$zipai" shot --screen KW_GameYY --script "$out/keys_hint.sim" --focus-ring on --out "$out/keys_focus_ring.png" --size 720x1560
# Where the keys start and go: 詞語配對 opens the shared level select on its own row; the pause button in
# the corner gets the ring.
"$zipai" shot --screen KW_StartMenu --script "$out/keys_word_pairs.sim" --focus-ring on --out "$out/keys_word_pairs.png" --size 720x1560
"$zipai" shot --screen KW_GameXHY --script "$out/keys_pause.sim" --focus-ring on --out "$out/keys_pause.png" --size 720x1560
echo "screenshots: written to $out/"
