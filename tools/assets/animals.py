"""The animal picture cards, each a flat drawing a child names at once: the mammals by their faces
(the ears, the mane, the stripes tell them apart), the others by their whole bodies.

Two animals a player could take for one another never share a level (picture_levels.py keeps them
apart): the cat and the tiger, the penguin and the rooster, the goldfish and the whale.
"""

import math

from pictures import WHITE, card, figure, vgrad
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


def eyes(cv, cx, cy, gap, r=7.5):
    for sx in (-1, 1):
        cv.fill(circle(cx + sx * gap, cy, r), DARK)
        cv.fill(circle(cx + sx * gap - r * 0.3, cy - r * 0.35, r * 0.32), WHITE)


def smile(cv, cx, cy, w=14, thick=2.6):
    cv.fill(arc(cx - w * 0.5, cy, w * 0.5, 70, thick, direction_deg=90), DARK)
    cv.fill(arc(cx + w * 0.5, cy, w * 0.5, 70, thick, direction_deg=90), DARK)


def dog():
    cv = card()
    head = smooth_union([ellipse(128, 128, 66, 60), ellipse(128, 160, 44, 34)], 12)
    ears = [rotate(ellipse(68, 128, 22, 48), 68, 90, 18), rotate(ellipse(188, 128, 22, 48), 188, 90, -18)]
    figure(cv, union(*ears), H("#9A6236"), H("#6E4220"), H("#4A2C14"))
    figure(cv, head, H("#F2C98E"), H("#D9A05E"), H("#8A5A2E"))
    cv.fill(ellipse(150, 106, 20, 16), H("#9A6236"), opacity=0.9)
    cv.fill(ellipse(128, 164, 34, 24), H("#FFF1DC"))
    eyes(cv, 128, 116, 26)
    cv.fill(ellipse(128, 150, 13, 9), DARK)
    smile(cv, 128, 166, 16)
    cv.fill(ellipse(128, 186, 8, 9), H("#E8577A"))
    return cv


def cat():
    cv = card()
    ears = [grow(polygon([(62, 44), (74, 124), (116, 94)]), 4), grow(polygon([(194, 44), (182, 124), (140, 94)]), 4)]
    face = ellipse(128, 140, 72, 60)
    head = smooth_union([face] + ears, 6)
    figure(cv, head, H("#C8CDD2"), H("#8E969E"), H("#4F565C"))
    for pts in ([(70, 60), (78, 110), (104, 92)], [(186, 60), (178, 110), (152, 92)]):
        cv.fill(subtract(polygon(pts), grow(face, 4)), H("#F4A7B9"))
    for k in (-1, 1):
        cv.fill(capsule(128 + k * 40, 104, 128 + k * 30, 118, 3), H("#5F676E"), opacity=0.8)
    for sx in (-1, 1):
        cv.fill(lens(128 + sx * 28, 122, 128 + sx * 28, 148, 8), H("#7CC04A"))
        cv.fill(lens(128 + sx * 28, 124, 128 + sx * 28, 146, 2.6), DARK)
    cv.fill(grow(polygon([(120, 158), (136, 158), (128, 166)]), 2), H("#E8577A"))
    smile(cv, 128, 170, 14, 2.2)
    for sy in (-8, 2):
        for sx in (-1, 1):
            cv.fill(capsule(128 + sx * 42, 164 + sy * 0.4, 128 + sx * 96, 158 + sy * 1.6, 1.6), DARK, opacity=0.8)
    return cv


def lion():
    cv = card()
    mane = smooth_union([circle(128 + 74 * math.cos(a), 128 + 74 * math.sin(a), 30)
                         for a in [math.radians(k * 30) for k in range(12)]], 14)
    figure(cv, mane, H("#D9772A"), H("#A8501A"), H("#6E3210"))
    figure(cv, circle(128, 130, 64), H("#FFD27A"), H("#F0AE48"), H("#A86E1E"), shadow=False)
    for sx in (-1, 1):
        cv.fill(circle(128 + sx * 52, 82, 14), H("#F0AE48"))
        cv.fill(circle(128 + sx * 52, 82, 7), H("#C8822E"))
    cv.fill(ellipse(128, 160, 30, 22), H("#FFF0CE"))
    eyes(cv, 128, 120, 24)
    cv.fill(grow(polygon([(116, 146), (140, 146), (128, 158)]), 3), H("#6E3210"))
    smile(cv, 128, 164, 16)
    return cv


def tiger():
    cv = card()
    ears = [circle(74, 80, 24), circle(182, 80, 24)]
    figure(cv, union(*ears), H("#FFA23A"), H("#E67A10"), H("#7A3A08"))
    for sx in (-1, 1):
        cv.fill(circle(128 + sx * 54, 82, 11), H("#FFF0D8"))
    head = ellipse(128, 138, 84, 72)
    head = figure(cv, head, H("#FFA23A"), H("#E67A10"), H("#7A3A08"))
    inner = grow(head, -4)
    stripes = [
        polygon([(128, 68), (116, 68), (122, 96), (134, 96), (140, 68)]),
        polygon([(50, 120), (86, 128), (50, 136)]),
        polygon([(206, 120), (170, 128), (206, 136)]),
        polygon([(54, 150), (84, 150), (56, 164)]),
        polygon([(202, 150), (172, 150), (200, 164)]),
        polygon([(98, 74), (106, 100), (112, 74)]),
        polygon([(158, 74), (150, 100), (144, 74)]),
    ]
    cv.fill(intersect(union(*stripes), inner), DARK)
    cv.fill(smooth_union([ellipse(108, 168, 28, 22), ellipse(148, 168, 28, 22)], 8), H("#FFF6E6"))
    eyes(cv, 128, 126, 30, 7)
    cv.fill(grow(polygon([(116, 150), (140, 150), (128, 162)]), 3), H("#E8577A"))
    cv.fill(capsule(128, 162, 128, 172, 2.2), DARK)
    return cv


def rabbit():
    cv = card()
    for sx in (-1, 1):
        ear = rotate(ellipse(128 + sx * 26, 72, 17, 52), 128 + sx * 26, 110, sx * 10)
        figure(cv, ear, H("#FFFFFF"), H("#E4E2E8"), H("#8A8794"))
        cv.fill(rotate(ellipse(128 + sx * 26, 74, 8, 38), 128 + sx * 26, 110, sx * 10), H("#F7A9C0"))
    head = figure(cv, ellipse(128, 158, 66, 58), H("#FFFFFF"), H("#E4E2E8"), H("#8A8794"))
    eyes(cv, 128, 150, 26, 7)
    cv.fill(ellipse(128, 172, 8, 6), H("#E8577A"))
    smile(cv, 128, 180, 12, 2.2)
    for sx in (-1, 1):
        cv.fill(circle(128 + sx * 44, 176, 9), H("#F7A9C0"), opacity=0.6)
    return cv


def elephant():
    cv = card()
    ear = ellipse(140, 110, 40, 50)
    body = smooth_union([ellipse(112, 150, 70, 48), circle(168, 108, 40)], 14)
    legs = union(rounded_rect(58, 170, 84, 214, 8), rounded_rect(104, 176, 130, 214, 8), rounded_rect(136, 176, 160, 214, 8))
    trunk = union(capsule(196, 112, 212, 160, 13), capsule(212, 160, 222, 190, 10), capsule(222, 190, 232, 182, 8))
    figure(cv, union(body, legs, trunk), H("#B4BEC8"), H("#7C8896"), H("#444E5A"))
    figure(cv, ear, H("#C7D0D9"), H("#95A1AE"), H("#444E5A"), shadow=False)
    cv.fill(ellipse(136, 112, 28, 38), H("#F2B8C6"), opacity=0.85)
    cv.fill(circle(182, 96, 6.5), DARK)
    cv.fill(circle(180, 94, 2), WHITE)
    cv.fill(capsule(40, 146, 50, 168, 4), H("#444E5A"))
    cv.fill(lens(186, 134, 200, 150, 4), WHITE)
    return cv


def turtle():
    cv = card()
    limbs = union(ellipse(66, 180, 20, 14), ellipse(176, 184, 20, 14), ellipse(100, 186, 18, 13), circle(204, 146, 24))
    figure(cv, limbs, H("#9BD36A"), H("#5FA83A"), H("#2F6A1E"))
    shell = intersect(ellipse(126, 160, 84, 70), half_plane(0, 1, 0, 176))
    shell = figure(cv, shell, H("#8FCB5A"), H("#3E8E36"), H("#1F5A1E"))
    for x, y in ((126, 124), (90, 150), (162, 150), (126, 162)):
        cv.fill(grow(polygon([(x + 16 * math.cos(math.radians(a)), y + 14 * math.sin(math.radians(a)))
                              for a in range(0, 360, 60)]), 2), H("#C9E58A"), opacity=0.85)
    cv.fill(rounded_rect(44, 170, 208, 182, 6), H("#6E4A22"))
    cv.fill(circle(212, 138, 5), DARK)
    return cv


def frog():
    cv = card()
    body = smooth_union([ellipse(128, 150, 82, 60), circle(90, 96, 28), circle(166, 96, 28)], 14)
    figure(cv, body, H("#8FDB5A"), H("#3FA83A"), H("#1E6A1E"))
    for sx in (-1, 1):
        cv.fill(circle(128 + sx * 38, 94, 20), WHITE)
        cv.fill(circle(128 + sx * 38, 96, 10), DARK)
        cv.fill(circle(128 + sx * 38 - 3, 92, 3.2), WHITE)
    cv.fill(arc(128, 138, 44, 62, 3.5, direction_deg=90), H("#1E6A1E"))
    for sx in (-1, 1):
        cv.fill(circle(128 + sx * 54, 150, 8), H("#F49AB0"), opacity=0.7)
    cv.fill(ellipse(128, 196, 60, 12), H("#C9F29A"), opacity=0.6)
    return cv


def butterfly():
    cv = card()
    wings = []
    for sx in (-1, 1):
        wings.append(rotate(ellipse(128 + sx * 50, 96, 46, 38), 128 + sx * 50, 96, sx * 30))
        wings.append(rotate(ellipse(128 + sx * 40, 164, 32, 28), 128 + sx * 40, 164, -sx * 25))
    figure(cv, union(*wings), H("#FFB36A"), H("#F06A2A"), H("#8A3210"))
    for sx in (-1, 1):
        cv.fill(circle(128 + sx * 56, 92, 14), H("#FFF2C4"))
        cv.fill(circle(128 + sx * 40, 166, 10), H("#FFF2C4"))
        cv.fill(circle(128 + sx * 56, 92, 6), H("#8A3210"))
    cv.fill(ellipse(128, 132, 10, 54), DARK)
    cv.fill(circle(128, 74, 11), DARK)
    for sx in (-1, 1):
        cv.fill(capsule(128, 68, 128 + sx * 22, 38, 2.2), DARK)
        cv.fill(circle(128 + sx * 22, 38, 5), DARK)
    return cv


def snail():
    cv = card()
    foot = union(rounded_rect(40, 176, 214, 200, 12), capsule(196, 186, 206, 130, 16),
                 capsule(198, 134, 188, 100, 3), capsule(210, 134, 222, 104, 3))
    figure(cv, foot, H("#D8E6A0"), H("#A8BE62"), H("#5E6E2A"))
    cv.fill(circle(188, 98, 6), DARK)
    cv.fill(circle(222, 102, 6), DARK)
    shell = figure(cv, circle(116, 130, 62), H("#F0B070"), H("#C06A2E"), H("#6E3512"))
    spiral = [arc(116 + 4 * k, 130 - 2 * k, r, 100, 4, direction_deg=180 + 90 * k) for k, r in enumerate((48, 34, 22, 12))]
    cv.fill(intersect(union(*spiral), grow(shell, -4)), H("#7A3E16"), opacity=0.85)
    cv.fill(arc(116, 130, 36, 50, 4, direction_deg=-45), H("#FFD8A8"), opacity=0.5)
    smile(cv, 210, 146, 10, 2)
    return cv


def penguin():
    cv = card()
    body = smooth_union([ellipse(128, 150, 58, 72), circle(128, 82, 42)], 20)
    flippers = union(rotate(ellipse(70, 150, 14, 40), 70, 150, 20), rotate(ellipse(186, 150, 14, 40), 186, 150, -20))
    figure(cv, flippers, H("#3A4350"), H("#1C222A"), H("#0A0D10"))
    figure(cv, body, H("#3A4350"), H("#1C222A"), H("#0A0D10"))
    belly = smooth_union([ellipse(128, 164, 42, 56), ellipse(112, 94, 20, 22), ellipse(144, 94, 20, 22)], 12)
    cv.fill(belly, vgrad(80, 220, H("#FFFFFF"), H("#E2E8EE")))
    eyes(cv, 128, 90, 16, 6)
    cv.fill(grow(polygon([(116, 106), (140, 106), (128, 122)]), 2), H("#FFA928"))
    for sx in (-1, 1):
        cv.fill(ellipse(128 + sx * 22, 218, 18, 8), H("#FFA928"))
    return cv


def goldfish():
    cv = card()
    tail = polygon([(70, 128), (28, 84), (40, 128), (28, 172)])
    fins = union(polygon([(120, 84), (150, 56), (160, 92)]), polygon([(130, 168), (150, 196), (160, 164)]))
    figure(cv, union(grow(tail, 6), grow(fins, 4)), H("#FFB870"), H("#F47A22"), H("#9A3E0A"))
    body = figure(cv, ellipse(140, 128, 76, 50), H("#FFA44A"), H("#F06A14"), H("#9A3E0A"))
    for x in (124, 148):
        cv.fill(intersect(arc(x, 128, 30, 50, 2.5, direction_deg=180), grow(body, -6)), H("#FFD29A"), opacity=0.8)
    cv.fill(circle(184, 118, 10), WHITE)
    cv.fill(circle(186, 119, 5.5), DARK)
    cv.fill(arc(212, 140, 8, 60, 2.2, direction_deg=180), DARK)
    for x, y, r in ((220, 82, 7), (206, 58, 5), (226, 42, 4)):
        cv.stroke(circle(x, y, r), 2.2, H("#5FA8DC"))
    return cv


def dinosaur():
    cv = card()
    plates = union(*[grow(polygon([(x - 12, y + 8), (x, y - 14), (x + 12, y + 8)]), 2)
                     for x, y in ((84, 104), (108, 92), (132, 92), (154, 100))])
    figure(cv, plates, H("#FFC24A"), H("#F08A1A"), H("#8A4A0A"))
    body = smooth_union([
        ellipse(118, 146, 60, 44),
        capsule(150, 130, 186, 80, 18),
        ellipse(196, 74, 28, 20),
        capsule(70, 160, 26, 190, 14),
        rounded_rect(84, 170, 108, 214, 8),
        rounded_rect(132, 170, 156, 214, 8),
    ], 10)
    figure(cv, body, H("#8BD36A"), H("#3E9A48"), H("#1E5A26"))
    cv.fill(ellipse(124, 160, 34, 22), H("#D6F0A8"), opacity=0.8)
    cv.fill(circle(200, 66, 6), DARK)
    cv.fill(circle(198, 64, 2), WHITE)
    cv.fill(capsule(204, 84, 220, 82, 2), DARK)
    return cv


def spider():
    cv = card()
    legs = []
    for sx in (-1, 1):
        for k, (ky, kx) in enumerate(((-40, 40), (-12, 52), (16, 52), (42, 40))):
            knee = (128 + sx * (kx + 12), 120 + ky - 18)
            foot = (128 + sx * (kx + 44), 128 + ky + 20)
            legs.append(capsule(128, 130, knee[0], knee[1], 4.5))
            legs.append(capsule(knee[0], knee[1], foot[0], foot[1], 4))
    figure(cv, union(*legs), H("#4A4050"), H("#2A2230"), H("#100A14"), edge_w=2)
    figure(cv, union(circle(128, 150, 40), circle(128, 100, 26)), H("#5A4E62"), H("#2A2230"), H("#100A14"))
    for sx in (-1, 1):
        cv.fill(circle(128 + sx * 10, 96, 8), WHITE)
        cv.fill(circle(128 + sx * 10, 98, 4), DARK)
    cv.fill(capsule(128, 20, 128, 74, 1.4), H("#8A8A90"))
    return cv


def whale():
    cv = card()
    body = smooth_union([ellipse(118, 148, 88, 52), polygon([(190, 150), (232, 108), (226, 150), (236, 186)])], 10)
    body = figure(cv, body, H("#5FA8E6"), H("#2C6CB8"), H("#173E6E"))
    cv.fill(intersect(ellipse(112, 182, 76, 30), grow(body, -4)), H("#D8ECFA"))
    cv.fill(circle(72, 138, 6.5), DARK)
    cv.fill(circle(70, 136, 2), WHITE)
    cv.fill(arc(60, 160, 18, 40, 2.2, direction_deg=90), H("#173E6E"))
    spout = union(capsule(110, 96, 110, 66, 4), capsule(110, 70, 90, 50, 4), capsule(110, 70, 130, 50, 4))
    cv.fill(spout, H("#7CC6F2"))
    for x, y in ((86, 44), (134, 44), (110, 56)):
        cv.fill(circle(x, y, 6), H("#7CC6F2"))
    return cv


def zebra():
    cv = card()
    body = smooth_union([
        ellipse(112, 146, 58, 34),
        capsule(150, 130, 176, 78, 16),
        rotate(ellipse(196, 84, 30, 16), 196, 84, 35),
        rounded_rect(62, 160, 78, 214, 6), rounded_rect(86, 164, 102, 214, 6),
        rounded_rect(122, 164, 138, 214, 6), rounded_rect(146, 160, 162, 214, 6),
    ], 8)
    body = figure(cv, body, H("#FFFFFF"), H("#E8E8EC"), H("#1C1C20"))
    inner = grow(body, -2)
    stripes = union(*[rotate(rounded_rect(x - 5, 96, x + 5, 200, 5), x, 150, 14) for x in range(64, 170, 18)],
                    rotate(rounded_rect(150, 100, 200, 106, 3), 176, 100, -55),
                    rotate(rounded_rect(150, 80, 200, 86, 3), 176, 80, -55))
    cv.fill(intersect(stripes, inner), H("#1C1C20"))
    mane = union(*[circle(150 + 7 * k, 116 - 14 * k, 7) for k in range(4)])
    cv.fill(mane, H("#1C1C20"))
    cv.fill(capsule(56, 140, 40, 176, 4), H("#1C1C20"))
    cv.fill(circle(196, 76, 5), H("#1C1C20"))
    cv.fill(ellipse(214, 98, 10, 8), H("#3A3A40"))
    return cv


def ladybird():
    cv = card()
    for sx in (-1, 1):
        for y in (150, 180):
            cv.fill(capsule(128, y - 20, 128 + sx * 78, y, 3.5), DARK)
    head = circle(128, 70, 30)
    cv.fill(head, DARK)
    for sx in (-1, 1):
        cv.fill(capsule(128 + sx * 10, 46, 128 + sx * 30, 26, 2.2), DARK)
        cv.fill(circle(128 + sx * 30, 26, 5), DARK)
        cv.fill(circle(128 + sx * 12, 64, 6), WHITE)
    shell = figure(cv, circle(128, 148, 72), H("#FF5A4A"), H("#D61E1E"), H("#6E0A0A"))
    cv.fill(capsule(128, 78, 128, 218, 2.6), DARK)
    for x, y, r in ((96, 118, 12), (160, 118, 12), (86, 164, 13), (170, 164, 13), (112, 196, 9), (144, 196, 9)):
        cv.fill(intersect(circle(x, y, r), grow(shell, -3)), DARK)
    cv.fill(ellipse(100, 104, 16, 9), WHITE, opacity=0.35)
    return cv


def rooster():
    cv = card()
    tail = union(*[rotate(ellipse(62, 110, 16, 44), 70, 150, a) for a in (-40, -15, 10)])
    figure(cv, tail, H("#3FA86A"), H("#1E6E48"), H("#0E3A24"))
    body = smooth_union([ellipse(116, 150, 56, 44), capsule(140, 120, 160, 80, 22)], 14)
    figure(cv, union(capsule(108, 190, 108, 218, 4), capsule(132, 190, 132, 218, 4),
                     capsule(98, 218, 118, 218, 3), capsule(122, 218, 142, 218, 3)), H("#F5A623"), H("#E08A10"), H("#8A5208"),
           edge_w=1.5, shadow=False)
    figure(cv, body, H("#FFF6E8"), H("#EBD9BC"), H("#8A6A3A"))
    comb = union(circle(146, 52, 11), circle(162, 48, 11), circle(176, 56, 10))
    cv.fill(comb, H("#E02A2A"))
    cv.fill(grow(polygon([(178, 76), (204, 84), (178, 94)]), 2), H("#F5A623"))
    cv.fill(ellipse(176, 104, 8, 12), H("#E02A2A"))
    cv.fill(circle(162, 76, 5.5), DARK)
    wing = rotate(ellipse(110, 150, 34, 22), 110, 150, -15)
    cv.fill(wing, H("#E6CFA8"))
    cv.stroke(wing, 2.4, H("#8A6A3A"))
    return cv


def hedgehog():
    cv = card()
    spikes = []
    for k in range(11):
        a = math.radians(190 + k * 16)
        x, y = 118 + 64 * math.cos(a), 150 + 58 * math.sin(a)
        tip = (118 + 96 * math.cos(a), 150 + 90 * math.sin(a))
        n = (-math.sin(a) * 14, math.cos(a) * 14)
        spikes.append(polygon([(x - n[0], y - n[1]), tip, (x + n[0], y + n[1])]))
    spikes = union(*spikes, ellipse(118, 150, 72, 56))
    figure(cv, intersect(spikes, half_plane(0, 1, 0, 190)), H("#9A7656"), H("#6A4A2E"), H("#3A2616"))
    face = smooth_union([ellipse(168, 164, 44, 32), ellipse(206, 170, 20, 14)], 10)
    figure(cv, face, H("#FBE2C0"), H("#E9C496"), H("#8A6A3A"), shadow=False)
    cv.fill(circle(226, 168, 7), DARK)
    cv.fill(circle(178, 154, 5.5), DARK)
    cv.fill(circle(176, 152, 1.8), WHITE)
    cv.fill(union(ellipse(112, 204, 14, 8), ellipse(164, 204, 14, 8)), H("#8A6A3A"))
    return cv


ANIMALS = [
    ("小狗", dog),
    ("小貓", cat),
    ("獅子", lion),
    ("老虎", tiger),
    ("兔子", rabbit),
    ("大象", elephant),
    ("烏龜", turtle),
    ("青蛙", frog),
    ("蝴蝶", butterfly),
    ("蝸牛", snail),
    ("企鵝", penguin),
    ("金魚", goldfish),
    ("恐龍", dinosaur),
    ("蜘蛛", spider),
    ("鯨魚", whale),
    ("斑馬", zebra),
    ("瓢蟲", ladybird),
    ("公雞", rooster),
    ("刺蝟", hedgehog),
]

PICTURES = [(name, draw, "picture bank: animal " + name) for name, draw in ANIMALS]
