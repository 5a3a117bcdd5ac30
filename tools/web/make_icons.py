"""Draws the home-screen icons from the game's own art: a tile of the board (sprites/tile.png) with the
character 字 on the start menu's background colour.

  make_icons.py --content DIR --out DIR [--font FILE] [--index N]

Writes icon-192.png and icon-512.png (rounded, for launchers that show the icon as it is) and
icon-maskable-192.png and icon-maskable-512.png (full bleed, the tile inside the central safe circle, for
launchers that cut their own shape).
"""

import argparse
import os

from PIL import Image, ImageDraw, ImageFont

BACKGROUND_TOP = (24, 63, 77)
BACKGROUND_BOTTOM = (56, 113, 112)
INK = (35, 49, 58)  # the title's colour on the start menu
CHARACTER = "字"


def backdrop(size):
    """The start menu's background: a vertical gradient of its teal."""
    image = Image.new("RGBA", (size, size))
    draw = ImageDraw.Draw(image)
    for y in range(size):
        t = y / max(1, size - 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(BACKGROUND_TOP, BACKGROUND_BOTTOM))
        draw.line([(0, y), (size, y)], fill=colour + (255,))
    return image


def tile_with_character(tile, font, side):
    tile = tile.resize((side, side), Image.LANCZOS)
    draw = ImageDraw.Draw(tile)
    font = ImageFont.truetype(font[0], round(side * 0.66), index=font[1])
    # The tile's face is its upper part (the lower edge is its thickness), as on the board.
    draw.text((side / 2, side * 0.47), CHARACTER, font=font, fill=INK + (255,), anchor="mm")
    return tile


def icon(tile, font, size, tile_share, rounded):
    image = backdrop(size)
    side = round(size * tile_share)
    face = tile_with_character(tile, font, side)
    image.alpha_composite(face, ((size - side) // 2, (size - side) // 2))
    if rounded:
        mask = Image.new("L", (size, size), 0)
        ImageDraw.Draw(mask).rounded_rectangle([0, 0, size - 1, size - 1], radius=round(size * 0.18), fill=255)
        image.putalpha(mask)
    return image


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", required=True)
    parser.add_argument("--font", default="/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc")
    parser.add_argument("--index", type=int, default=3, help="the face in a collection (3: TC)")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    tile = Image.open(os.path.join(args.content, "sprites", "tile.png")).convert("RGBA")
    os.makedirs(args.out, exist_ok=True)
    for size in (192, 512):
        # A maskable icon's safe zone is the central circle of 80% of its width: the tile's corners stay in.
        icon(tile, (args.font, args.index), size, 0.72, True).save(os.path.join(args.out, "icon-%d.png" % size), optimize=True)
        icon(tile, (args.font, args.index), size, 0.56, False).save(
            os.path.join(args.out, "icon-maskable-%d.png" % size), optimize=True
        )


if __name__ == "__main__":
    main()
