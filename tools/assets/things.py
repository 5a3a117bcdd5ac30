"""More everyday things for the picture cards: the telephone, the television, the drum, the bed, the
camera, the present, the football, the diamond, the chair, the crown, the snowman and the pencil.

A thing whose outline is one of the shape cards' shapes (the present a square, the diamond a
rhombus, the football a circle) never shares a level with that shape (picture_levels.py).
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
    regular_polygon,
    rotate,
    rounded_rect,
    smooth_union,
    union,
)

H = hex_rgba
DARK = H("#2A2320")
WOOD = (H("#D9A05E"), H("#A8703E"), H("#55321A"))


def telephone():
    cv = card()
    base = smooth_union([polygon([(70, 130), (186, 130), (214, 206), (42, 206)])], 1)
    figure(cv, grow(base, 6), H("#FF6A5A"), H("#D2262A"), H("#7A0A14"))
    handset = union(rounded_rect(40, 84, 216, 112, 14), rounded_rect(36, 76, 80, 126, 14), rounded_rect(176, 76, 220, 126, 14))
    figure(cv, handset, H("#FF7A6A"), H("#D2262A"), H("#7A0A14"))
    dial = circle(128, 170, 28)
    cv.fill(dial, WHITE)
    for k in range(8):
        a = math.radians(k * 36 - 90)
        cv.fill(circle(128 + 18 * math.cos(a), 170 + 18 * math.sin(a), 4.5), H("#7A0A14"))
    cv.fill(circle(128, 170, 7), H("#D2262A"))
    return cv


def television():
    cv = card()
    cv.fill(union(capsule(110, 70, 86, 30, 3), capsule(146, 70, 170, 30, 3)), H("#4A4A52"))
    figure(cv, rounded_rect(30, 66, 226, 196, 16), H("#7A7E88"), H("#4A4E58"), H("#1E2028"))
    screen = rounded_rect(44, 80, 178, 182, 10)
    cv.fill(screen, H("#6FC3F0"))
    cv.fill(intersect(polygon([(44, 182), (100, 120), (140, 160), (178, 130), (178, 182)]), screen), H("#5DBA4A"))
    cv.fill(circle(150, 104, 12), H("#FFE36A"))
    for y in (100, 132):
        cv.fill(circle(204, y, 9), H("#C8CCD2"))
    cv.fill(union(rounded_rect(60, 196, 76, 214, 3), rounded_rect(180, 196, 196, 214, 3)), H("#1E2028"))
    return cv


def drum():
    cv = card()
    body = union(rounded_rect(44, 100, 212, 196, 10), ellipse(128, 196, 84, 22))
    figure(cv, body, H("#FF6A5A"), H("#C81E2A"), H("#6E0A14"))
    zig = []
    for k in range(6):
        x0 = 50 + k * 28
        zig.append(capsule(x0, 112, x0 + 14, 184, 3.5))
        zig.append(capsule(x0 + 14, 184, x0 + 28, 112, 3.5))
    cv.fill(intersect(union(*zig), rounded_rect(46, 104, 210, 194, 8)), H("#FFE36A"))
    top = figure(cv, ellipse(128, 100, 84, 24), H("#FFFFFF"), H("#EDE6D8"), H("#6E0A14"), shadow=False)
    cv.fill(rounded_rect(44, 184, 212, 192, 3), H("#FFE36A"))
    for a, b in (((72, 30), (116, 92)), ((188, 30), (144, 92))):
        cv.fill(capsule(a[0], a[1], b[0], b[1], 5), H("#C8904E"))
        cv.fill(circle(a[0], a[1], 9), H("#F2D2A0"))
    return cv


def bed():
    cv = card()
    figure(cv, rounded_rect(26, 86, 50, 206, 6), *WOOD)
    figure(cv, rounded_rect(206, 126, 230, 206, 6), *WOOD)
    figure(cv, rounded_rect(40, 134, 216, 178, 8), H("#FFFFFF"), H("#DDE4EA"), H("#4A5460"))
    figure(cv, ellipse(80, 124, 30, 16), H("#FFFFFF"), H("#E4ECF2"), H("#4A5460"), shadow=False)
    blanket = rounded_rect(104, 114, 212, 168, 10)
    figure(cv, blanket, H("#7AB8FF"), H("#3A72D8"), H("#173A7A"), shadow=False)
    for x in (128, 160, 192):
        cv.fill(intersect(circle(x, 140, 6), blanket), H("#FFFFFF"), opacity=0.7)
    return cv


def camera():
    cv = card()
    cv.fill(rounded_rect(160, 62, 200, 84, 5), H("#4A4A52"))
    body = smooth_union([rounded_rect(30, 80, 226, 200, 18), rounded_rect(88, 64, 150, 96, 8)], 6)
    figure(cv, body, H("#5E6470"), H("#33373F"), H("#16181C"))
    figure(cv, circle(128, 142, 48), H("#C8CCD2"), H("#8A9098"), H("#16181C"), shadow=False)
    cv.fill(circle(128, 142, 34), H("#1E2A3A"))
    cv.fill(circle(128, 142, 20), H("#3E5A8A"))
    cv.fill(circle(116, 130, 7), WHITE, opacity=0.8)
    cv.fill(rounded_rect(44, 94, 72, 110, 4), H("#FFE36A"))
    return cv


def present():
    cv = card()
    box = rounded_rect(48, 108, 208, 214, 8)
    figure(cv, box, H("#6ACBFF"), H("#2A86DC"), H("#10407A"))
    lid = rounded_rect(38, 86, 218, 116, 8)
    figure(cv, lid, H("#8ADAFF"), H("#3A96E8"), H("#10407A"), shadow=False)
    ribbon = union(rounded_rect(116, 86, 140, 214, 2))
    cv.fill(ribbon, H("#FF5A6A"))
    bow = union(rotate(ellipse(104, 72, 26, 14), 104, 72, -25), rotate(ellipse(152, 72, 26, 14), 152, 72, 25))
    figure(cv, bow, H("#FF7A8A"), H("#E0384E"), H("#7A0A1E"), edge_w=2.5, shadow=False)
    cv.fill(circle(128, 80, 10), H("#E0384E"))
    return cv


def football():
    cv = card()
    ball = figure(cv, circle(128, 128, 82), H("#FFFFFF"), H("#E4E8EC"), DARK)
    inner = grow(ball, -3)
    patches = [regular_polygon(128, 128, 26, 5)]
    for k in range(5):
        a = math.radians(-90 + 36 + k * 72)
        patches.append(regular_polygon(128 + 78 * math.cos(a), 128 + 78 * math.sin(a), 26, 5, rot=math.degrees(a) + 180))
    cv.fill(intersect(union(*patches), inner), DARK)
    for k in range(5):
        a = math.radians(-90 + k * 72)
        b = math.radians(-90 + 36 + k * 72)
        cv.fill(intersect(capsule(128 + 26 * math.cos(a), 128 + 26 * math.sin(a), 128 + 56 * math.cos(a), 128 + 56 * math.sin(a), 2), inner), DARK)
    cv.fill(circle(98, 96, 12), WHITE, soft=6, opacity=0.5)
    return cv


def diamond():
    cv = card()
    outline = [(74, 74), (182, 74), (222, 114), (128, 218), (34, 114)]
    gem = figure(cv, grow(polygon(outline), 3), H("#C8F4FF"), H("#6AC8F0"), H("#1E6E9A"))
    facets = [
        ([(74, 74), (104, 114), (34, 114)], "#E8FCFF"),
        ([(74, 74), (128, 74), (104, 114)], "#A8E8FF"),
        ([(128, 74), (152, 114), (104, 114)], "#E8FCFF"),
        ([(128, 74), (182, 74), (152, 114)], "#A8E8FF"),
        ([(182, 74), (222, 114), (152, 114)], "#E8FCFF"),
        ([(34, 114), (104, 114), (128, 218)], "#8AD8F8"),
        ([(104, 114), (152, 114), (128, 218)], "#B8EEFF"),
        ([(152, 114), (222, 114), (128, 218)], "#5AB8E8"),
    ]
    for pts, colour in facets:
        cv.fill(intersect(polygon(pts), grow(gem, -3)), H(colour))
    for pts, _ in facets:
        cv.stroke(polygon(pts), 1.6, H("#1E6E9A"), opacity=0.6)
    for x, y, r in ((196, 54, 8), (48, 176, 6)):
        cv.fill(union(capsule(x - r, y, x + r, y, 1.6), capsule(x, y - r, x, y + r, 1.6)), H("#FFD23A"))
    return cv


def chair():
    cv = card()
    legs = union(rounded_rect(70, 150, 84, 216, 4), rounded_rect(170, 150, 184, 216, 4), rounded_rect(150, 150, 162, 200, 4))
    figure(cv, legs, *WOOD)
    back = union(rounded_rect(64, 34, 84, 156, 6), rounded_rect(64, 40, 184, 64, 8), rounded_rect(64, 84, 184, 100, 6))
    figure(cv, back, *WOOD)
    figure(cv, rounded_rect(58, 138, 198, 160, 6), H("#E6B476"), H("#B8803E"), H("#55321A"), shadow=False)
    return cv


def crown():
    cv = card()
    body = grow(polygon([(44, 180), (36, 84), (84, 128), (128, 62), (172, 128), (220, 84), (212, 180)]), 4)
    body = figure(cv, body, H("#FFE36A"), H("#F2B21E"), H("#8A5A0A"))
    for x, y in ((36, 80), (128, 56), (220, 80)):
        cv.fill(circle(x, y, 10), H("#FFD23A"))
        cv.stroke(circle(x, y, 10), 2.5, H("#8A5A0A"))
    cv.fill(rounded_rect(42, 166, 214, 190, 4), H("#F2B21E"))
    cv.stroke(rounded_rect(42, 166, 214, 190, 4), 2.5, H("#8A5A0A"))
    for x, colour in ((86, "#E0384E"), (128, "#3A72D8"), (170, "#2A9A4A")):
        cv.fill(circle(x, 178, 7), H(colour))
    cv.fill(grow(polygon([(128, 116), (140, 134), (128, 152), (116, 134)]), 1), H("#E0384E"))
    return cv


def snowman():
    cv = card()
    figure(cv, circle(128, 166, 56), H("#FFFFFF"), H("#DCE6F0"), H("#5F7A96"))
    figure(cv, circle(128, 88, 40), H("#FFFFFF"), H("#DCE6F0"), H("#5F7A96"))
    cv.fill(rounded_rect(84, 116, 172, 130, 7), H("#E0384E"))
    cv.fill(rounded_rect(146, 120, 162, 158, 6), H("#E0384E"))
    cv.fill(union(rounded_rect(96, 46, 160, 54, 3), rounded_rect(106, 14, 150, 50, 5)), H("#2A2A34"))
    for sx in (-1, 1):
        cv.fill(circle(128 + sx * 14, 80, 5), DARK)
        cv.fill(capsule(128 + sx * 54, 150, 128 + sx * 94, 116, 3.5), H("#6E4220"))
    cv.fill(grow(polygon([(128, 88), (160, 96), (128, 100)]), 1.5), H("#FF8A1E"))
    for y in (150, 174, 198):
        cv.fill(circle(128, y, 5), DARK)
    return cv


def pencil():
    cv = card()
    p = lambda pts: rotate(polygon(pts), 128, 128, -40)
    figure(cv, rotate(rounded_rect(20, 104, 190, 152, 6), 128, 128, -40), H("#FFE36A"), H("#F2B21E"), H("#8A5A0A"))
    cv.fill(rotate(rounded_rect(24, 120, 188, 136, 2), 128, 128, -40), H("#FFD02A"))
    figure(cv, p([(190, 104), (236, 128), (190, 152)]), H("#FBE2C0"), H("#E6C496"), H("#8A6A3A"), shadow=False)
    cv.fill(p([(222, 120), (236, 128), (222, 136)]), DARK)
    cv.fill(rotate(rounded_rect(12, 104, 40, 152, 6), 128, 128, -40), H("#FF8AA0"))
    cv.fill(rotate(rounded_rect(38, 102, 52, 154, 2), 128, 128, -40), H("#C8CCD2"))
    return cv


THINGS = [
    ("電話", telephone),
    ("電視", television),
    ("鼓", drum),
    ("床", bed),
    ("相機", camera),
    ("禮物", present),
    ("足球", football),
    ("鑽石", diamond),
    ("椅子", chair),
    ("皇冠", crown),
    ("雪人", snowman),
    ("鉛筆", pencil),
]

PICTURES = [(name, draw, "picture bank: thing " + name) for name, draw in THINGS]
