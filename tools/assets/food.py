"""The fruit, vegetable and food picture cards: each drawn whole, in its own colours, with the one
detail that names it (the apple's leaf, the strawberry's seeds, the corn's kernels, the cake's candle).
"""

import math

from pictures import WHITE, card, figure
from raster import (
    arc,
    capsule,
    circle,
    ellipse,
    grow,
    half_plane,
    hex_rgba,
    intersect,
    lens,
    polygon,
    rotate,
    rounded_rect,
    smooth_union,
    subtract,
    union,
)

H = hex_rgba
DARK = H("#2A2320")


def shine(cv, shape, x, y, rx, ry, opacity=0.45):
    cv.fill(intersect(ellipse(x, y, rx, ry), grow(shape, -6)), WHITE, soft=5, opacity=opacity)


def apple():
    cv = card()
    cv.fill(capsule(128, 78, 136, 48, 5), H("#6E4220"))
    figure(cv, lens(138, 66, 186, 44, 14), H("#8FDB5A"), H("#3FA83A"), H("#1E6A1E"), edge_w=2.5)
    body = smooth_union([circle(100, 136, 62), circle(156, 136, 62), circle(128, 168, 52)], 16)
    body = subtract(body, circle(128, 66, 16))
    body = figure(cv, body, H("#FF6A5A"), H("#D21E2A"), H("#7A0A14"))
    shine(cv, body, 92, 110, 18, 26)
    return cv


def cake():
    cv = card()
    cv.fill(ellipse(128, 206, 96, 14), H("#C9CFD6"))
    base = figure(cv, rounded_rect(52, 120, 204, 204, 12), H("#FFE0B0"), H("#F2BE7A"), H("#9A6A2E"))
    cream = union(rounded_rect(48, 108, 208, 134, 12), *[circle(62 + 22 * k, 134, 11) for k in range(8)])
    figure(cv, cream, H("#FFFFFF"), H("#FBDDE6"), H("#B86A86"), shadow=False)
    cv.fill(rounded_rect(56, 160, 200, 170, 5), H("#F07AA0"))
    for x in (84, 128, 172):
        cv.fill(circle(x, 102, 10), H("#E02A3A"))
        cv.fill(circle(x - 3, 98, 3), WHITE, opacity=0.7)
    figure(cv, rounded_rect(122, 52, 134, 92, 4), H("#9AD8FF"), H("#4A9ADC"), H("#1E5A9A"), edge_w=2, shadow=False)
    cv.fill(smooth_union([circle(128, 40, 7), polygon([(128, 22), (122, 38), (134, 38)])], 4), H("#FFB020"))
    return cv


def bread():
    cv = card()
    loaf = smooth_union([ellipse(128, 150, 96, 46), ellipse(128, 122, 84, 46)], 20)
    loaf = figure(cv, loaf, H("#F2BE72"), H("#C8782E"), H("#6E3A12"))
    for k in (-1, 0, 1):
        cv.fill(rotate(capsule(128 + 42 * k - 10, 104, 128 + 42 * k + 10, 136, 4), 128 + 42 * k, 120, 0), H("#FFE2A8"))
    shine(cv, loaf, 96, 104, 30, 12, 0.3)
    return cv


def milk():
    cv = card()
    body = polygon([(72, 96), (184, 96), (184, 216), (72, 216)])
    roof = polygon([(72, 98), (96, 54), (160, 54), (184, 98)])
    figure(cv, union(body, roof), H("#FFFFFF"), H("#E4ECF4"), H("#4A6A8A"))
    cv.fill(polygon([(96, 54), (160, 54), (160, 40), (96, 40)]), H("#E4ECF4"))
    cv.stroke(polygon([(96, 54), (160, 54), (160, 40), (96, 40)]), 3, H("#4A6A8A"))
    cv.fill(rounded_rect(76, 120, 180, 184, 4), H("#3E86D8"))
    drop = smooth_union([circle(128, 160, 16), polygon([(128, 128), (114, 154), (142, 154)])], 4)
    cv.fill(drop, WHITE)
    cv.fill(capsule(128, 98, 128, 54, 1.8), H("#4A6A8A"), opacity=0.6)
    return cv


def corn():
    cv = card()
    husk = union(lens(128, 220, 70, 96, 22), lens(128, 220, 186, 96, 22))
    cob = ellipse(128, 120, 34, 90)
    cob_shape = figure(cv, cob, H("#FFE66A"), H("#F2B81E"), H("#9A6A0A"))
    for row in range(-4, 6):
        for col in (-2, -1, 0, 1, 2):
            x, y = 128 + col * 13 + (6 if row % 2 else 0), 120 + row * 16
            cv.fill(intersect(circle(x, y, 5.5), grow(cob_shape, -4)), H("#FFF6B0"), opacity=0.9)
    figure(cv, husk, H("#A8E06A"), H("#4FA83A"), H("#24641E"))
    return cv


def grapes():
    cv = card()
    cv.fill(capsule(128, 70, 136, 40, 5), H("#6E4220"))
    figure(cv, lens(136, 56, 190, 46, 14), H("#8FDB5A"), H("#3FA83A"), H("#1E6A1E"), edge_w=2.5)
    rows = [(4, 82), (4, 112), (3, 142), (2, 172), (1, 200)]
    for n, y in rows:
        for k in range(n):
            x = 128 + (k - (n - 1) / 2) * 30
            g = figure(cv, circle(x, y, 17), H("#B07ADC"), H("#7A3AB0"), H("#3E1466"), edge_w=2.5, shadow=False)
            cv.fill(circle(x - 6, y - 6, 4), WHITE, opacity=0.6)
    return cv


def banana():
    """A bunch of three, so it reads as fruit and not as a crescent moon."""
    cv = card()
    for turn in (32, 16, 0):
        one = rotate(arc(122, 52, 120, 33, 17, direction_deg=95), 180, 160, turn)
        figure(cv, one, H("#FFEA6A"), H("#F2C21E"), H("#8A6A0A"), edge_w=3)
    cv.fill(union(capsule(180, 158, 204, 118, 9), circle(182, 156, 13)), H("#7A6A22"))
    cv.fill(capsule(204, 118, 210, 108, 7), H("#4A3A12"))
    return cv


def egg():
    cv = card()
    shape = smooth_union([ellipse(128, 142, 62, 70), ellipse(128, 110, 46, 64)], 20)
    shape = figure(cv, shape, H("#FBE9D2"), H("#E6C49A"), H("#8A6A42"))
    shine(cv, shape, 104, 100, 14, 24, 0.6)
    return cv


def strawberry():
    cv = card()
    body = smooth_union([circle(100, 112, 46), circle(156, 112, 46), polygon([(60, 124), (196, 124), (128, 220)])], 22)
    body = figure(cv, body, H("#FF5A5A"), H("#D21E2E"), H("#7A0A14"))
    for row in range(5):
        for col in range(-3, 4):
            x, y = 128 + col * 22 + (11 if row % 2 else 0), 110 + row * 22
            cv.fill(intersect(lens(x, y - 4, x, y + 4, 2.4), grow(body, -8)), H("#FFE66A"))
    leaves = union(*[rotate(lens(128, 80, 128, 44, 12), 128, 80, a) for a in (-70, -35, 0, 35, 70)])
    figure(cv, leaves, H("#8FDB5A"), H("#3FA83A"), H("#1E6A1E"), edge_w=2.5, shadow=False)
    return cv


def pumpkin():
    cv = card()
    cv.fill(capsule(128, 80, 136, 46, 7), H("#6E5A1E"))
    ribs = [ellipse(128 + dx, 142, rx, 66) for dx, rx in ((-52, 40), (52, 40), (-24, 42), (24, 42), (0, 40))]
    for r in ribs:
        figure(cv, r, H("#FFA44A"), H("#E86A12"), H("#8A3A08"), edge_w=2.5, shadow=False)
    cv.fill(lens(140, 64, 184, 54, 10), H("#3FA83A"))
    return cv


def pear():
    cv = card()
    cv.fill(capsule(128, 64, 134, 36, 4.5), H("#6E4220"))
    figure(cv, lens(134, 48, 176, 30, 11), H("#8FDB5A"), H("#3FA83A"), H("#1E6A1E"), edge_w=2.5)
    body = smooth_union([circle(128, 162, 56), circle(128, 94, 30)], 40)
    body = figure(cv, body, H("#E6F27A"), H("#B8CC3A"), H("#5E6A12"))
    shine(cv, body, 106, 140, 14, 24, 0.4)
    for x, y in ((150, 176), (138, 196), (162, 150)):
        cv.fill(circle(x, y, 2.2), H("#8A9A2A"))
    return cv


def eggplant():
    cv = card()
    body = smooth_union([circle(98, 160, 48), capsule(110, 150, 176, 78, 26)], 30)
    body = figure(cv, body, H("#A05AC8"), H("#5E1E8A"), H("#2A0A44"))
    shine(cv, body, 96, 140, 12, 22, 0.35)
    cap = union(circle(182, 72, 22), *[rotate(lens(182, 72, 150, 104, 9), 182, 72, a) for a in (-28, 0, 28)])
    figure(cv, cap, H("#8FDB5A"), H("#3FA83A"), H("#1E6A1E"), edge_w=2.5, shadow=False)
    cv.fill(capsule(190, 62, 206, 40, 5), H("#3FA83A"))
    return cv


def cabbage():
    """A head of cabbage: pale inner leaves folded over the top, dark outer leaves cupping it, and the
    veins that run up every leaf, so it is not read as a ball."""
    cv = card()
    outer = [rotate(ellipse(128 + sx * 46, 150, 44, 70), 128 + sx * 46, 150, sx * 28) for sx in (-1, 1)]
    outer.append(ellipse(128, 176, 84, 44))
    outer_shape = figure(cv, union(*outer), H("#7CCB5A"), H("#3E8E36"), H("#1E5A1E"))
    for sx in (-1, 1):
        for k in (-1, 0, 1):
            vein = capsule(128 + sx * 30, 206, 128 + sx * (60 + k * 14), 120 + abs(k) * 24, 2.2)
            cv.fill(intersect(vein, grow(outer_shape, -5)), H("#C9EFA0"), opacity=0.9)
    head = figure(cv, circle(128, 126, 62), H("#F0FCD0"), H("#B8E68A"), H("#4E8A2E"), shadow=False)
    fold = intersect(circle(128, 160, 74), circle(128, 126, 58))
    cv.stroke(fold, 3, H("#6EAA48"))
    for a in (-40, 0, 40):
        vein = rotate(capsule(128, 200, 128, 76, 2), 128, 200, a * 0.6)
        cv.fill(intersect(vein, grow(head, -8)), H("#8CC866"), opacity=0.8)
    cv.fill(intersect(arc(128, 58, 60, 30, 3, direction_deg=90), grow(head, -4)), H("#6EAA48"))
    return cv


def mushroom():
    cv = card()
    stem = smooth_union([rounded_rect(100, 120, 156, 214, 22)], 1)
    figure(cv, stem, H("#FFF6E4"), H("#EAD6B6"), H("#8A6A3A"))
    cap = intersect(ellipse(128, 130, 100, 86), half_plane(0, 1, 0, 132))
    cap = figure(cv, grow(cap, 4), H("#FF5A4A"), H("#D21E1E"), H("#6E0A0A"))
    for x, y, r in ((86, 104, 13), (128, 72, 14), (172, 104, 13), (110, 118, 8), (150, 118, 8)):
        cv.fill(intersect(circle(x, y, r), grow(cap, -4)), WHITE)
    return cv


def lollipop():
    cv = card()
    figure(cv, rounded_rect(122, 140, 134, 228, 5), H("#FFFFFF"), H("#E4E4E4"), H("#8A8A8A"), edge_w=2)
    disc = figure(cv, circle(128, 98, 66), H("#FF7AB0"), H("#E83A7A"), H("#8A1444"))
    swirl = [arc(128, 98, r, 150, 6, direction_deg=a) for r, a in ((50, 0), (34, 120), (18, 240))]
    cv.fill(intersect(union(*swirl), grow(disc, -4)), WHITE, opacity=0.9)
    return cv


def doughnut():
    cv = card()
    ringo = subtract(ellipse(128, 134, 92, 80), ellipse(128, 130, 30, 24))
    figure(cv, ringo, H("#F2BE72"), H("#C8782E"), H("#6E3A12"))
    icing = subtract(smooth_union([ellipse(128, 126, 84, 68)] + [circle(128 + 78 * math.cos(math.radians(a)), 126 + 62 * math.sin(math.radians(a)), 12)
                                                             for a in (20, 70, 130, 160)], 10), ellipse(128, 130, 38, 32))
    icing = intersect(icing, ellipse(128, 130, 90, 78))
    cv.fill(icing, H("#F7A0C8"))
    for k in range(14):
        a = math.radians(k * 26)
        r = 58 if k % 2 else 46
        x, y = 128 + r * math.cos(a) * 1.1, 126 + r * math.sin(a) * 0.9
        cv.fill(rotate(capsule(x - 5, y, x + 5, y, 2.4), x, y, k * 40), [H("#FFFFFF"), H("#4AB8F2"), H("#FFE03A")][k % 3])
    return cv


def hot_dog():
    cv = card()
    bun_back = rotate(rounded_rect(28, 96, 228, 150, 27), 128, 128, -12)
    figure(cv, bun_back, H("#FFD08A"), H("#E6A04E"), H("#8A5A1E"))
    sausage = rotate(rounded_rect(18, 112, 238, 144, 16), 128, 128, -12)
    figure(cv, sausage, H("#E8705A"), H("#B8402A"), H("#6E1E0E"), shadow=False)
    wave = [(30 + 14 * k, 128 + (6 if k % 2 else -6)) for k in range(15)]
    cv.fill(rotate(union(*[capsule(a[0], a[1], b[0], b[1], 3.5) for a, b in zip(wave, wave[1:])]), 128, 128, -12), H("#FFD23A"))
    bun_front = rotate(rounded_rect(34, 138, 222, 186, 24), 128, 128, -12)
    figure(cv, bun_front, H("#FFDCA0"), H("#E6A04E"), H("#8A5A1E"), shadow=False)
    return cv


FOOD = [
    ("蘋果", apple),
    ("蛋糕", cake),
    ("麵包", bread),
    ("牛奶", milk),
    ("玉米", corn),
    ("葡萄", grapes),
    ("香蕉", banana),
    ("雞蛋", egg),
    ("草莓", strawberry),
    ("南瓜", pumpkin),
    ("梨子", pear),
    ("茄子", eggplant),
    ("高麗菜", cabbage),
    ("蘑菇", mushroom),
    ("棒棒糖", lollipop),
    ("甜甜圈", doughnut),
    ("熱狗", hot_dog),
]

PICTURES = [(name, draw, "picture bank: food " + name) for name, draw in FOOD]
