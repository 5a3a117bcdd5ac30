#!/usr/bin/env python3
"""Draws picture cards side by side on one sheet, to look them over before they ship: a player must
name every card at once, at the size the board shows it.

    python3 tools/assets/contact_sheet.py OUT.png [NAME ...]    # default: every picture-bank card

The cards come out in rows of eight, in the order given (or the order of the banks' scripts); the
names are printed in the same order. The sheet is not part of the game.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import make_all  # noqa: E402
import png_writer  # noqa: E402
from raster import Canvas, rounded_rect, hex_rgba  # noqa: E402

COLUMNS = 8
GAP = 8


def main(argv):
    if not argv:
        print(__doc__, file=sys.stderr)
        return 1
    out, wanted = argv[0], argv[1:]
    cards = [(n, d) for n, d, purpose in make_all.PICTURES if purpose.startswith("picture bank")]
    if wanted:
        by_name = dict(cards)
        missing = [n for n in wanted if n not in by_name]
        if missing:
            print("no such card: " + " ".join(missing), file=sys.stderr)
            return 1
        cards = [(n, by_name[n]) for n in wanted]
    drawn = [d() for _, d in cards]
    size = max(cv.w for cv in drawn)
    rows = (len(drawn) + COLUMNS - 1) // COLUMNS
    sheet = Canvas(COLUMNS * (size + GAP) + GAP, rows * (size + GAP) + GAP)
    # the board's own cream, so the cards are seen on what they sit on in the game
    sheet.fill(rounded_rect(0, 0, sheet.w, sheet.h, 1), hex_rgba("#F4E7CF"))
    for i, cv in enumerate(drawn):
        sheet.blit(cv, GAP + (i % COLUMNS) * (size + GAP), GAP + (i // COLUMNS) * (size + GAP))
    with open(out, "wb") as f:
        f.write(png_writer.encode_rgba(sheet.w, sheet.h, sheet.rgba_rows()))
    for r in range(rows):
        print(" ".join(n for n, _ in cards[r * COLUMNS:(r + 1) * COLUMNS]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
