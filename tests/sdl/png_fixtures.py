"""Writes small pictures with the game's PNG writer (tools/assets/png_writer.py) for the decoding test:
for each case NAME.rgba, the straight-alpha RGBA rows (width and height first, as two big-endian 16-bit
numbers), NAME.rgba.png written as RGBA, NAME.palette.png written with a palette (of the rows' own
colours, or cut down to 256 by quantize.py when there are more) and NAME.png, the smaller of the two as
the asset scripts choose.

    python3 png_fixtures.py OUT_DIR
"""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "assets"))
sys.dont_write_bytecode = True

import png_writer  # noqa: E402
import quantize  # noqa: E402


def image(w, h, colour):
    return [bytes(v for x in range(w) for v in colour(x, y)) for y in range(h)]


FEW = [(0, 0, 0, 0), (215, 38, 61, 255), (255, 251, 243, 255), (35, 49, 58, 128), (53, 175, 179, 255)]

CASES = {
    # five colours, one clear and one half-clear: a palette with its transparency
    "few_colours": image(9, 7, lambda x, y: FEW[(x * 3 + y) % 5]),
    # the most a palette holds
    "exactly_256": image(16, 16, lambda x, y: (x * 16, y * 16, (x * 7 + y * 3) % 256, 255 - x)),
    # one colour too many for a palette
    "colours_257": image(257, 1, lambda x, y: (x % 256, x // 256 * 200, 7, 255)),
    # a soft gradient over alpha, every row different: RGBA, and every filter has something to do
    "gradient": image(40, 30, lambda x, y: (x * 6, y * 8, (x * y) % 256, 40 + y * 7)),
    "one_pixel": image(1, 1, lambda x, y: (1, 2, 3, 4)),
}


def card_like():
    """A gradient card with a clear rim and three flat patches: far more than 256 colours, cut down."""

    def colour(x, y):
        if x < 2 or y < 2 or x > 61 or y > 61:
            return (0, 0, 0, 0)
        if 10 <= x < 20 and 10 <= y < 20:
            return (215, 38, 61, 255)
        if 30 <= x < 40 and 10 <= y < 20:
            return (53, 175, 179, 255)
        if 10 <= x < 20 and 30 <= y < 40:
            return (35, 49, 58, 255)
        return (255 - y, 251 - x // 2, 200 + (x + y) // 4, 255 if y < 50 else 160 + x)

    return image(64, 64, colour)


def write(out, name, rows, palette, index_rows):
    w, h = len(rows[0]) // 4, len(rows)
    files = {
        ".rgba": struct.pack(">HH", w, h) + b"".join(rows),
        ".rgba.png": png_writer.encode_rgba(w, h, rows),
        ".palette.png": png_writer.encode_palette(w, h, palette, index_rows),
        ".png": png_writer.encode(w, h, rows, palette, index_rows),
    }
    for suffix, data in files.items():
        with open(os.path.join(out, name + suffix), "wb") as f:
            f.write(data)


def main(out):
    for name, rows in CASES.items():
        write(out, name, rows, *(png_writer.exact_palette(rows) or quantize.quantize(rows)))
    rows = card_like()
    write(out, "card_cut", rows, *quantize.quantize(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
