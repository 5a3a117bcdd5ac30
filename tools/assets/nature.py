"""The nature and weather picture cards: sun, moon, star, cloud, rain, snow, lightning, rainbow,
mountain, tree, flower and fire, each a flat drawing in its own natural colours on the cream card.

The cards share a board with the paint splashes of the colour names, so none of them is a plain
blob of one colour: every drawing has a shape of its own (rays, points, a flat-bottomed cloud, drops
with tips).
"""

import math

from pictures import WHITE, card, figure
from raster import (
    capsule,
    circle,
    ellipse,
    grow,
    half_plane,
    hex_rgba,
    intersect,
    lens,
    polygon,
    ring,
    rounded_rect,
    smooth_union,
    star_points,
    subtract,
    teardrop,
    translate,
    union,
)

H = hex_rgba


def gleam(cv, shape, dx=-8, dy=-10, shrink=10, opacity=0.35):
    """A soft light on the upper left of a part, so flat parts still have some volume."""
    inner = grow(shape, -shrink)
    cv.fill(subtract(inner, translate(inner, -dx, -dy)), WHITE, soft=6, opacity=opacity)


def sun():
    cv = card()
    rays = []
    for k in range(12):
        a = math.radians(k * 30 - 90)
        w = math.radians(8)
        pts = [
            (128 + 56 * math.cos(a - w), 124 + 56 * math.sin(a - w)),
            (128 + 92 * math.cos(a), 124 + 92 * math.sin(a)),
            (128 + 56 * math.cos(a + w), 124 + 56 * math.sin(a + w)),
        ]
        rays.append(grow(polygon(pts), 3))
    figure(cv, union(*rays), H("#FFC93A"), H("#F59A16"), H("#C9700C"), edge_w=3)
    disc = figure(cv, circle(128, 124, 48), H("#FFE680"), H("#FBB42A"), H("#D9800F"))
    gleam(cv, disc)
    return cv


def moon():
    cv = card()
    shape = subtract(circle(120, 128, 80), circle(154, 104, 68))
    figure(cv, shape, H("#FFF1A8"), H("#F2C240"), H("#B98A1E"))
    for x, y, r in ((70, 140, 8), (92, 184, 6), (64, 104, 5)):
        cv.fill(circle(x, y, r), H("#E0AE32"), opacity=0.8)
    return cv


def star():
    cv = card()
    shape = grow(polygon(star_points(128, 134, 90, 40)), 6)
    figure(cv, shape, H("#FFEA7A"), H("#F6B21C"), H("#C07E0E"), edge_w=4)
    gleam(cv, shape, shrink=14)
    return cv


def cloud_shape(cx, cy, s):
    """A flat-bottomed cloud of three puffs, `s` = 1 for a card-sized cloud."""
    puffs = [circle(cx - 40 * s, cy + 8 * s, 32 * s), circle(cx + 2 * s, cy - 18 * s, 44 * s), circle(cx + 44 * s, cy + 4 * s, 34 * s)]
    base = rounded_rect(cx - 76 * s, cy + 2 * s, cx + 80 * s, cy + 40 * s, 19 * s)
    return smooth_union(puffs + [base], 10 * s)


def cloud():
    cv = card()
    shape = figure(cv, cloud_shape(126, 128, 1.15), H("#F4F9FF"), H("#C6DAEE"), H("#5F86A8"), edge_w=4)
    gleam(cv, shape, dx=0, dy=-12, shrink=12, opacity=0.6)
    return cv


def raindrops():
    cv = card()
    for cx, cy, r in ((82, 104, 22), (178, 92, 20), (136, 168, 30)):
        figure(cv, teardrop(cx, cy, r, cx, cy - r * 2.3), H("#8FD3FF"), H("#2C86DC"), H("#1C5A9E"))
        cv.fill(capsule(cx - r * 0.45, cy - r * 0.1, cx - r * 0.3, cy - r * 0.75, r * 0.14), WHITE, soft=1, opacity=0.75)
    return cv


def snowflake():
    cv = card()
    cx, cy = 128, 124
    parts = [circle(cx, cy, 14)]
    for k in range(6):
        a = math.radians(k * 60 - 90)
        ux, uy = math.cos(a), math.sin(a)
        parts.append(capsule(cx, cy, cx + 88 * ux, cy + 88 * uy, 6))
        for at, length in ((44, 26), (68, 18)):
            bx, by = cx + at * ux, cy + at * uy
            for side in (-1, 1):
                b = a + side * math.radians(50)
                parts.append(capsule(bx, by, bx + length * math.cos(b), by + length * math.sin(b), 5))
    figure(cv, union(*parts), H("#A9DDF7"), H("#4B9BD6"), H("#245F95"), edge_w=3)
    return cv


def lightning():
    cv = card()
    bolt = grow(polygon([(146, 30), (78, 138), (122, 138), (98, 226), (184, 104), (138, 104), (184, 30)]), 3)
    figure(cv, bolt, H("#FFEF7A"), H("#F8B400"), H("#A86A00"), edge_w=4)
    return cv


def rainbow():
    cv = card()
    cx, cy = 128, 182
    bands = ["#E53935", "#FB8C00", "#FDD835", "#43A047", "#1E88E5", "#8E24AA"]
    outer, width = 102, 10
    whole = intersect(ring(circle(cx, cy, outer - width * 3), width * 3 + 1.5), half_plane(0, 1, 0, cy))
    cv.fill(translate(whole, 0, 4), (0.04, 0.10, 0.12, 1.0), soft=6, opacity=0.22)
    for i, colour in enumerate(bands):
        r = outer - width * (i + 0.5)
        cv.fill(intersect(ring(circle(cx, cy, r), width * 0.5 + 0.3), half_plane(0, 1, 0, cy)), H(colour))
    for fx in (cx - (outer - width * 3), cx + (outer - width * 3)):
        figure(cv, cloud_shape(fx, cy - 2, 0.42), H("#FFFFFF"), H("#D6E4F0"), H("#6E8FAE"), edge_w=3)
    return cv


def mountain():
    cv = card()
    back = grow(polygon([(172, 82), (224, 198), (120, 198)]), 4)
    figure(cv, back, H("#A9BCD0"), H("#7890AA"), H("#4C6078"))
    front = grow(polygon([(104, 44), (184, 200), (34, 200)]), 4)
    front = figure(cv, front, H("#8CA0B8"), H("#4F6682"), H("#33455C"))
    cap = polygon([(0, 0), (256, 0), (256, 98), (134, 96), (122, 110), (110, 94), (96, 112), (84, 96), (0, 98)])
    cv.fill(intersect(grow(front, -3.5), cap), H("#FFFFFF"))
    back_cap = polygon([(120, 0), (256, 0), (256, 114), (194, 114), (184, 126), (174, 114), (162, 126), (150, 114), (120, 114)])
    cv.fill(intersect(grow(back, -3.5), back_cap), H("#F4F8FC"))
    cv.fill(rounded_rect(34, 198, 222, 212, 7), H("#5DAA4A"))
    return cv


def tree():
    cv = card()
    trunk = union(rounded_rect(112, 132, 144, 214, 8), capsule(128, 168, 100, 140, 6), capsule(128, 160, 158, 136, 6))
    figure(cv, trunk, H("#A8703E"), H("#7A4A22"), H("#55321A"))
    crown = smooth_union(
        [circle(128, 78, 46), circle(84, 112, 38), circle(172, 112, 38), circle(104, 146, 32), circle(154, 146, 32)], 14
    )
    crown = figure(cv, crown, H("#7DCB55"), H("#2F8C3C"), H("#1E6A2A"))
    gleam(cv, crown, shrink=14, opacity=0.25)
    cv.fill(ellipse(128, 216, 70, 8), H("#5DAA4A"), opacity=0.7)
    return cv


def flower():
    cv = card()
    stem = capsule(128, 110, 128, 220, 5)
    leaves = union(lens(128, 196, 80, 160, 14), lens(128, 182, 176, 150, 14))
    figure(cv, union(stem, leaves), H("#6CC04A"), H("#2E8B3A"), H("#1F6B2A"), edge_w=3)
    cx, cy = 128, 92
    petals = union(*[circle(cx + 38 * math.cos(math.radians(k * 60 - 90)), cy + 38 * math.sin(math.radians(k * 60 - 90)), 26) for k in range(6)])
    figure(cv, petals, H("#FF9CC0"), H("#E3437A"), H("#A82C5A"))
    figure(cv, circle(cx, cy, 22), H("#FFE36E"), H("#F5A623"), H("#C47A0E"), shadow=False)
    for k in range(6):
        a = math.radians(k * 60 - 60)
        cv.fill(circle(cx + 10 * math.cos(a), cy + 10 * math.sin(a), 2.4), H("#C47A0E"), opacity=0.7)
    return cv


def fire():
    cv = card()
    logs = union(capsule(70, 210, 186, 190, 9), capsule(70, 190, 186, 210, 9))
    figure(cv, logs, H("#A8703E"), H("#6E4220"), H("#4A2C14"), edge_w=3)
    outer = smooth_union(
        [teardrop(128, 150, 50, 122, 28), teardrop(90, 160, 28, 62, 92), teardrop(168, 158, 30, 196, 88)], 12
    )
    figure(cv, outer, H("#FF9A3A"), H("#E2381A"), H("#A82414"))
    inner = smooth_union([teardrop(128, 168, 30, 132, 84), teardrop(108, 176, 16, 96, 134)], 8)
    figure(cv, inner, H("#FFF3A0"), H("#FFB32E"), H("#E48A18"), edge_w=2, shadow=False)
    return cv


NATURE = [
    ("太陽", sun),
    ("月亮", moon),
    ("星星", star),
    ("雲朵", cloud),
    ("雨滴", raindrops),
    ("雪花", snowflake),
    ("閃電", lightning),
    ("彩虹", rainbow),
    ("大山", mountain),
    ("大樹", tree),
    ("花朵", flower),
    ("火焰", fire),
]

PICTURES = [(name, draw, "picture bank: nature " + name) for name, draw in NATURE]
