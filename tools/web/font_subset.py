"""Cuts the page's font: the Traditional Chinese face of Noto Sans CJK reduced to the characters the game
can show (font_chars.py), as one OpenType file. Fails, naming them, when the face lacks any of them: the
page would draw an empty box there.

  font_subset.py --content DIR --source DIR --out FILE [--font FILE.ttc] [--index N]
"""

import argparse
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import font_chars  # noqa: E402

DEFAULT_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
DEFAULT_INDEX = 3  # Noto Sans CJK TC in Debian's collection


def missing_from(font, code_points):
    cmap = font.getBestCmap()
    return [c for c in code_points if c not in cmap]


def describe(code_points):
    return " ".join("U+%04X %s" % (c, chr(c)) for c in code_points)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--font", default=DEFAULT_FONT)
    parser.add_argument("--index", type=int, default=DEFAULT_INDEX)
    args = parser.parse_args()

    wanted = font_chars.game_chars(args.content, args.source)
    font = TTFont(args.font, fontNumber=args.index, lazy=False)
    lacking = missing_from(font, wanted)
    if lacking:
        sys.exit("font_subset: %s has no glyph for %s" % (args.font, describe(lacking)))

    options = subset.Options()
    options.layout_features = []  # the game's text is laid out glyph by glyph, never shaped
    options.hinting = False  # drawn at the canvas's pixel size; outlines only
    # Outlines written out in full rather than through shared subroutines: about 3 % smaller here and 7 %
    # smaller gzipped, since the cut keeps few of the shared pieces' users, and nothing to call when drawn.
    options.desubroutinize = True
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted)
    subsetter.subset(font)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    font.save(args.out)

    check = TTFont(args.out)
    lacking = missing_from(check, wanted)
    if lacking:
        sys.exit("font_subset: the cut font lost %s" % describe(lacking))
    print("font_subset: %d characters, %d bytes -> %s" % (len(wanted), os.path.getsize(args.out), args.out))


if __name__ == "__main__":
    main()
