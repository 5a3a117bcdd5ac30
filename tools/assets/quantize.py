"""Cuts a picture's colours down to a palette of at most 256, for the picture cards.

A card is a flat drawing: a few hundred flat colours, plus the in-between shades of anti-aliased edges
and soft gradients. Median cut splits the colour cloud (weighted by how many pixels use each colour)
until there are 256 boxes; every pixel then takes the nearest of the boxes' mean colours. Flat colours
keep their exact values (a box of one colour is that colour); only the edges' and gradients' shades
move, by a step too small to see at the size the cards are shown. Colours are compared premultiplied,
so two nearly transparent shades of different colours count as close, as they look.
"""

from collections import Counter

MAX_COLOURS = 256


def _premultiplied(c):
    a = c[3]
    return (c[0] * a // 255, c[1] * a // 255, c[2] * a // 255, a)


def _split_axis(box):
    """(spread, channel) of a box's widest channel, in premultiplied values."""
    best = (-1, 0)
    for ch in range(4):
        values = [p[ch] for p, _, _ in box]
        spread = max(values) - min(values)
        if spread > best[0]:
            best = (spread, ch)
    return best


def _mean(box):
    total = sum(n for _, _, n in box)
    return tuple((sum(c[ch] * n for _, c, n in box) + total // 2) // total for ch in range(4))


def median_cut(counts, limit=MAX_COLOURS):
    """A palette of at most `limit` RGBA colours for {colour: pixel count}."""
    boxes = [[(_premultiplied(c), c, n) for c, n in sorted(counts.items())]]
    while len(boxes) < limit:
        # split the box whose widest channel, weighted by its pixels, is widest
        scored = []
        for i, box in enumerate(boxes):
            if len(box) < 2:
                continue
            spread, ch = _split_axis(box)
            weight = sum(n for _, _, n in box)
            scored.append((spread * weight ** 0.5, -i, i, ch))
        if not scored:
            break
        _, _, i, ch = max(scored)
        box = sorted(boxes[i], key=lambda e: (e[0][ch], e[1]))
        half = sum(n for _, _, n in box) / 2.0
        run, cut = 0, 1
        for k, (_, _, n) in enumerate(box[:-1]):
            run += n
            cut = k + 1
            if run >= half:
                break
        boxes[i:i + 1] = [box[:cut], box[cut:]]
    return [_mean(b) for b in boxes]


def quantize(rows, limit=MAX_COLOURS):
    """(palette, index rows) for 8-bit RGBA rows; fully transparent pixels all take one entry."""
    pixels = []
    for row in rows:
        for i in range(0, len(row), 4):
            c = tuple(row[i:i + 4])
            pixels.append(c if c[3] else (0, 0, 0, 0))
    counts = Counter(pixels)
    palette = sorted(set(median_cut(counts, limit)), key=lambda c: (c[3] == 255, c[3], c))
    if any(c[3] == 0 for c in counts) and (0, 0, 0, 0) not in palette:
        # keep the clear surround exactly clear
        palette = sorted(set(palette) - {min(palette, key=lambda c: c[3])} | {(0, 0, 0, 0)},
                         key=lambda c: (c[3] == 255, c[3], c))
    targets = [_premultiplied(p) for p in palette]
    nearest = {}
    for c in counts:
        q = _premultiplied(c)
        nearest[c] = min(range(len(targets)), key=lambda k: (
            (q[0] - targets[k][0]) ** 2 + (q[1] - targets[k][1]) ** 2 + (q[2] - targets[k][2]) ** 2
            + 2 * (q[3] - targets[k][3]) ** 2, k))
    w = len(rows[0]) // 4
    index_rows = [bytes(nearest[p] for p in pixels[y * w:(y + 1) * w]) for y in range(len(rows))]
    return palette, index_rows
