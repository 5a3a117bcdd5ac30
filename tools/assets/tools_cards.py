"""The tool picture cards: scissors, toothbrush, hammer, comb, fork, nail, ladder, axe and broom,
each laid across the card with its handle in one colour and its working end in metal or bristles.
"""

import math

from pictures import WHITE, card, figure
from raster import (
    capsule,
    circle,
    ellipse,
    grow,
    hex_rgba,
    intersect,
    polygon,
    rotate,
    rounded_rect,
    smooth_union,
    subtract,
    union,
)

H = hex_rgba
METAL = (H("#EEF2F6"), H("#A8B2BE"), H("#4A5460"))
WOOD = (H("#D9A05E"), H("#A8703E"), H("#55321A"))


def scissors():
    cv = card()
    blades = [rotate(polygon([(120, 120), (226, 118), (232, 124), (120, 136)]), 128, 128, a) for a in (-58, -32)]
    for b in blades:
        figure(cv, grow(b, 3), *METAL)
    for a in (-58 + 180 - 10, -32 + 180 + 10):
        r = math.radians(a)
        cx, cy = 128 + 64 * math.cos(r), 128 + 64 * math.sin(r)
        figure(cv, subtract(ellipse(cx, cy, 34, 26), ellipse(cx, cy, 19, 12)), H("#FF7A5A"), H("#E0482A"), H("#7A1E0A"))
        cv.fill(capsule(128, 128, cx, cy, 8), H("#E0482A"))
    cv.fill(circle(128, 128, 8), H("#4A5460"))
    return cv


def toothbrush():
    cv = card()
    turn = -30
    handle = smooth_union([rounded_rect(16, 134, 160, 158, 12), rounded_rect(140, 128, 232, 152, 10)], 8)
    figure(cv, rotate(handle, 128, 128, turn), H("#6ACBFF"), H("#2A86DC"), H("#10407A"))
    tuft = rounded_rect(150, 84, 226, 130, 6)
    figure(cv, rotate(tuft, 128, 128, turn), H("#FFFFFF"), H("#E4ECF2"), H("#5F7A96"), edge_w=2.5, shadow=False)
    for k in range(6):
        x = 160 + k * 12
        cv.fill(rotate(rounded_rect(x, 88, x + 6, 126, 3), 128, 128, turn), H("#B8E0F2"))
    cv.fill(rotate(rounded_rect(150, 84, 226, 100, 6), 128, 128, turn), H("#7AD8C8"))
    return cv


def hammer():
    cv = card()
    figure(cv, rotate(rounded_rect(116, 80, 140, 228, 10), 128, 128, 35), *WOOD)
    head = rotate(union(rounded_rect(70, 44, 178, 84, 8), polygon([(176, 48), (214, 36), (206, 64), (176, 80)])), 128, 128, 35)
    figure(cv, head, *METAL)
    return cv


def comb():
    cv = card()
    teeth = union(*[rounded_rect(x, 120, x + 8, 196, 3) for x in range(40, 216, 14)])
    body = union(rounded_rect(30, 86, 226, 128, 12), teeth)
    figure(cv, rotate(body, 128, 140, -12), H("#FF9AC0"), H("#E8508A"), H("#7A1444"), edge_w=2.5)
    return cv


def fork():
    cv = card()
    tines = union(*[rounded_rect(x - 5, 30, x + 5, 100, 5) for x in (98, 118, 138, 158)])
    head = smooth_union([tines, rounded_rect(92, 86, 164, 112, 12)], 6)
    shape = union(head, rounded_rect(120, 104, 136, 226, 8))
    figure(cv, rotate(shape, 128, 128, 20), *METAL)
    return cv


def nail():
    cv = card()
    shaft = union(rounded_rect(116, 70, 140, 196, 4), polygon([(116, 194), (140, 194), (128, 230)]))
    head = rounded_rect(84, 48, 172, 72, 8)
    figure(cv, rotate(union(shaft, head), 128, 128, 30), *METAL)
    cv.fill(rotate(rounded_rect(122, 76, 128, 190, 3), 128, 128, 30), WHITE, opacity=0.6)
    return cv


def ladder():
    cv = card()
    rails = union(rounded_rect(70, 24, 90, 232, 6), rounded_rect(166, 24, 186, 232, 6))
    rungs = union(*[rounded_rect(84, y, 172, y + 14, 4) for y in range(44, 220, 38)])
    figure(cv, union(rails, rungs), *WOOD)
    return cv


def axe():
    cv = card()
    figure(cv, rotate(rounded_rect(118, 60, 138, 232, 9), 128, 128, -30), *WOOD)
    blade = smooth_union([rounded_rect(92, 56, 136, 96, 6), polygon([(100, 58), (40, 30), (28, 120), (100, 96)])], 6)
    blade = subtract(blade, circle(-30, 76, 62))
    figure(cv, rotate(blade, 128, 128, -30), *METAL)
    cv.fill(rotate(capsule(36, 44, 30, 108, 3), 128, 128, -30), WHITE, opacity=0.8)
    return cv


def broom():
    cv = card()
    figure(cv, rotate(rounded_rect(120, 0, 136, 130, 7), 128, 128, 20), *WOOD)
    bristles = polygon([(100, 130), (156, 130), (192, 206), (64, 206)])
    straw = figure(cv, rotate(grow(bristles, 4), 128, 128, 20), H("#FFE08A"), H("#E6B43A"), H("#8A6414"))
    for k in range(-3, 4):
        cv.fill(intersect(rotate(capsule(128 + k * 8, 140, 128 + k * 17, 204, 1.6), 128, 128, 20), grow(straw, -3)), H("#B8862A"))
    cv.fill(rotate(rounded_rect(98, 126, 158, 142, 4), 128, 128, 20), H("#D2262A"))
    return cv


def shovel():
    cv = card()
    turn = 35
    figure(cv, rotate(union(rounded_rect(120, 20, 136, 150, 7), rounded_rect(104, 14, 152, 30, 8)), 128, 128, turn), *WOOD)
    blade = smooth_union([rounded_rect(96, 140, 160, 196, 10), polygon([(96, 190), (160, 190), (128, 240)])], 12)
    figure(cv, rotate(blade, 128, 128, turn), *METAL)
    cv.fill(rotate(capsule(110, 154, 110, 196, 3), 128, 128, turn), WHITE, opacity=0.7)
    return cv


def saw():
    cv = card()
    turn = -20
    teeth = union(*[polygon([(x, 150), (x + 12, 150), (x + 6, 164)]) for x in range(92, 232, 12)])
    blade = union(polygon([(92, 96), (232, 118), (232, 152), (92, 152)]), teeth)
    figure(cv, rotate(blade, 128, 128, turn), *METAL, edge_w=2.5)
    handle = subtract(rounded_rect(20, 84, 100, 164, 22), rounded_rect(42, 104, 78, 144, 12))
    figure(cv, rotate(handle, 128, 128, turn), H("#FF7A5A"), H("#E0482A"), H("#7A1E0A"))
    return cv


TOOLS = [
    ("剪刀", scissors),
    ("牙刷", toothbrush),
    ("鐵鎚", hammer),
    ("梳子", comb),
    ("叉子", fork),
    ("釘子", nail),
    ("梯子", ladder),
    ("斧頭", axe),
    ("掃把", broom),
    ("鏟子", shovel),
    ("鋸子", saw),
]

PICTURES = [(name, draw, "picture bank: tool " + name) for name, draw in TOOLS]
