"""The body-part and clothing picture cards: the eye, the ear and the mouth, and the shoe, the hat,
the gloves and the glasses. An eye and a pair of glasses, or a hand and a glove, never share a level
(picture_levels.py), so no card can take the other's name.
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
    rounded_rect,
    smooth_union,
    union,
)

H = hex_rgba
DARK = H("#2A2320")
SKIN = (H("#FFE0C4"), H("#F2B98E"), H("#9A5E36"))


def eye():
    cv = card()
    white = lens(36, 128, 220, 128, 54)
    figure(cv, white, H("#FFFFFF"), H("#EEF2F6"), DARK, edge_w=4)
    cv.fill(intersect(circle(128, 128, 40), grow(white, -3)), H("#8A5E36"))
    cv.fill(circle(128, 128, 19), DARK)
    cv.fill(circle(140, 116, 8), WHITE)
    for k in range(-3, 4):
        a = math.radians(-90 + k * 20)
        x0, y0 = 128 + 96 * math.cos(a) * 0.95, 128 + 62 * math.sin(a) * 0.95 + 10
        cv.fill(capsule(x0, y0, x0 + k * 5, y0 - 20, 3), DARK)
    return cv


def ear():
    cv = card()
    outer = smooth_union([ellipse(128, 112, 58, 74), ellipse(118, 182, 30, 34)], 24)
    outer = figure(cv, outer, *SKIN)
    cv.fill(intersect(arc(128, 112, 38, 120, 8, direction_deg=-30), grow(outer, -8)), H("#D9956A"))
    cv.fill(intersect(arc(132, 130, 18, 100, 6, direction_deg=180), grow(outer, -8)), H("#D9956A"))
    return cv


def mouth():
    cv = card()
    upper = smooth_union([ellipse(100, 116, 52, 26), ellipse(156, 116, 52, 26)], 12)
    lips = smooth_union([upper, ellipse(128, 150, 90, 38)], 16)
    lips = figure(cv, lips, H("#FF7A8A"), H("#E0384E"), H("#7A0A1E"))
    gap = lens(50, 132, 206, 132, 16)
    cv.fill(gap, H("#6E0A1E"))
    cv.fill(intersect(gap, half_plane(0, 1, 0, 130)), WHITE)
    cv.fill(ellipse(110, 160, 22, 7), WHITE, opacity=0.45)
    return cv


def shoe():
    cv = card()
    sole = rounded_rect(24, 168, 234, 192, 10)
    upper = smooth_union([rounded_rect(40, 84, 120, 176, 20), ellipse(170, 156, 64, 30)], 24)
    figure(cv, upper, H("#5AA8F2"), H("#2462C8"), H("#10306E"))
    figure(cv, sole, H("#FFFFFF"), H("#DCE2E8"), H("#4A5460"), shadow=False)
    for k in range(3):
        y = 116 + k * 16
        cv.fill(capsule(108, y, 134, y - 6, 3), WHITE)
    cv.fill(capsule(40, 104, 120, 104, 3), H("#10306E"), opacity=0.6)
    return cv


def hat():
    cv = card()
    brim = ellipse(128, 176, 108, 26)
    figure(cv, brim, H("#D9A05E"), H("#A8703E"), H("#55321A"))
    crown = smooth_union([rounded_rect(62, 72, 194, 180, 30)], 1)
    crown = figure(cv, intersect(crown, half_plane(0, 1, 0, 176)), H("#E6B476"), H("#B8803E"), H("#55321A"), shadow=False)
    cv.fill(rounded_rect(62, 142, 194, 164, 2), H("#D2262A"))
    return cv


def gloves():
    cv = card()
    for sx in (-1, 1):
        cx = 128 + sx * 42
        palm = smooth_union([rounded_rect(cx - 30, 76, cx + 30, 180, 28), capsule(cx + sx * 26, 150, cx + sx * 48, 110, 12)], 8)
        cuff = rounded_rect(cx - 32, 176, cx + 32, 214, 8)
        figure(cv, union(palm, cuff), H("#FF7A5A"), H("#E0482A"), H("#7A1E0A"))
        cv.fill(rounded_rect(cx - 30, 184, cx + 30, 190, 2), WHITE, opacity=0.8)
        cv.fill(rounded_rect(cx - 30, 198, cx + 30, 204, 2), WHITE, opacity=0.8)
    return cv


def glasses():
    cv = card()
    frame = H("#2A2A34")
    for cx in (80, 176):
        lens_shape = rounded_rect(cx - 44, 100, cx + 44, 164, 26)
        cv.fill(lens_shape, H("#BFE6FF"), opacity=0.75)
        cv.fill(capsule(cx - 24, 118, cx - 8, 110, 5), WHITE, opacity=0.7)
        cv.stroke(lens_shape, 8, frame)
    cv.fill(arc(128, 120, 14, 60, 4, direction_deg=-90), frame)
    cv.fill(union(capsule(36, 112, 16, 96, 4), capsule(220, 112, 240, 96, 4)), frame)
    return cv


def boot():
    cv = card()
    leg = rounded_rect(70, 30, 146, 170, 14)
    foot = smooth_union([leg, ellipse(160, 168, 70, 34)], 26)
    figure(cv, intersect(foot, rounded_rect(0, 0, 256, 196, 1)), H("#FFD84A"), H("#F2A81E"), H("#8A5A0A"))
    figure(cv, rounded_rect(60, 186, 234, 210, 10), H("#6E5A46"), H("#4A3A2A"), H("#2A1E14"), shadow=False)
    cv.fill(rounded_rect(64, 30, 152, 50, 8), H("#F2A81E"))
    cv.stroke(rounded_rect(64, 30, 152, 50, 8), 2.5, H("#8A5A0A"))
    return cv


WEARABLES = [
    ("眼睛", eye),
    ("耳朵", ear),
    ("嘴巴", mouth),
    ("鞋子", shoe),
    ("帽子", hat),
    ("手套", gloves),
    ("眼鏡", glasses),
    ("靴子", boot),
]

PICTURES = [(name, draw, "picture bank: body or clothing " + name) for name, draw in WEARABLES]
