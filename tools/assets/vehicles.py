"""The vehicle picture cards, seen from the side: the car, the train, the aeroplane, the bus and the
fire engine. Picture_levels.py keeps the car apart from the bus and the fire engine (both could be
called a car), so each level shows one kind of road vehicle a child would call by one name.
"""

from pictures import WHITE, card, figure
from raster import (
    capsule,
    circle,
    ellipse,
    grow,
    hex_rgba,
    polygon,
    rotate,
    rounded_rect,
    smooth_union,
    union,
)

H = hex_rgba
TYRE = H("#2A2A30")
GLASS = (H("#D8F0FF"), H("#8CC8EE"), H("#3E6E8E"))


def wheels(cv, xs, y, r=19):
    for x in xs:
        figure(cv, circle(x, y, r), H("#4A4A52"), H("#1E1E24"), H("#0A0A0E"), edge_w=2.5)
        cv.fill(circle(x, y, r * 0.45), H("#C8CCD2"))


def window(cv, shape):
    figure(cv, shape, *GLASS, edge_w=2.5, shadow=False)


def car():
    cv = card()
    body = smooth_union([rounded_rect(30, 120, 226, 176, 18), rounded_rect(70, 80, 180, 136, 22)], 8)
    figure(cv, body, H("#FF6A5A"), H("#D2262A"), H("#7A0A14"))
    window(cv, polygon([(84, 90), (122, 90), (122, 124), (76, 124)]))
    window(cv, polygon([(132, 90), (164, 90), (178, 124), (132, 124)]))
    cv.fill(rounded_rect(208, 134, 224, 146, 4), H("#FFE36A"))
    cv.fill(rounded_rect(32, 134, 44, 146, 4), H("#FF9A3A"))
    cv.fill(capsule(118, 146, 134, 146, 2.5), H("#7A0A14"))
    wheels(cv, (76, 180), 178)
    return cv


def train():
    cv = card()
    body = union(rounded_rect(26, 96, 170, 180, 8), rounded_rect(110, 60, 170, 112, 6), rounded_rect(36, 58, 66, 100, 4))
    nose = smooth_union([rounded_rect(150, 120, 232, 180, 14)], 1)
    figure(cv, union(body, nose), H("#5AA8F2"), H("#2462C8"), H("#10306E"))
    cv.fill(rounded_rect(30, 50, 72, 62, 4), H("#10306E"))
    window(cv, rounded_rect(120, 70, 160, 100, 5))
    for x in (40, 84):
        window(cv, rounded_rect(x, 112, x + 32, 140, 5))
    cv.fill(rounded_rect(26, 150, 232, 160, 3), H("#FFD23A"))
    for x, y, r in ((50, 38, 9), (64, 24, 12), (84, 14, 10)):
        cv.fill(circle(x, y, r), H("#DDE4EA"), opacity=0.9)
    wheels(cv, (60, 112, 190), 188, 17)
    cv.fill(rounded_rect(20, 206, 236, 212, 3), H("#6E5A46"))
    return cv


def aeroplane():
    cv = card()
    wing_back = grow(polygon([(120, 128), (150, 128), (112, 44), (96, 44)]), 4)
    figure(cv, wing_back, H("#C8D8E8"), H("#8CA6C2"), H("#3E5A7A"))
    tail = grow(polygon([(40, 124), (60, 124), (46, 76), (30, 76)]), 4)
    figure(cv, tail, H("#FF6A5A"), H("#D2262A"), H("#7A0A14"))
    body = smooth_union([rounded_rect(30, 116, 212, 150, 17), ellipse(212, 133, 26, 17)], 10)
    figure(cv, body, H("#FFFFFF"), H("#DCE6F0"), H("#3E5A7A"))
    for x in range(76, 190, 20):
        cv.fill(circle(x, 128, 5), H("#5AA8F2"))
    cv.fill(polygon([(212, 120), (230, 130), (212, 130)]), H("#3E5A7A"))
    wing = grow(polygon([(104, 140), (140, 140), (98, 214), (82, 214)]), 4)
    figure(cv, wing, H("#E4ECF4"), H("#A8BED4"), H("#3E5A7A"))
    cv.fill(rounded_rect(30, 136, 212, 142, 3), H("#D2262A"))
    return cv


def bus():
    cv = card()
    body = rounded_rect(22, 70, 234, 184, 16)
    figure(cv, body, H("#FFD84A"), H("#F2A81E"), H("#8A5A0A"))
    for x in (34, 78, 122, 166):
        window(cv, rounded_rect(x, 84, x + 36, 124, 5))
    window(cv, rounded_rect(208, 84, 228, 150, 5))
    cv.fill(rounded_rect(22, 136, 234, 146, 2), H("#2A9A6A"))
    cv.fill(rounded_rect(210, 160, 228, 170, 3), WHITE)
    wheels(cv, (66, 190), 186)
    return cv


def fire_engine():
    cv = card()
    ladder = rotate(union(rounded_rect(40, 64, 200, 72, 3), rounded_rect(40, 84, 200, 92, 3),
                          *[rounded_rect(x, 64, x + 6, 92, 2) for x in range(46, 196, 18)]), 120, 78, -8)
    cv.fill(ladder, H("#C8CCD2"))
    cv.stroke(ladder, 1.5, H("#5E6670"))
    body = union(rounded_rect(22, 110, 170, 180, 8), smooth_union([rounded_rect(164, 82, 234, 180, 14)], 1))
    figure(cv, body, H("#FF5A4A"), H("#D21E1E"), H("#6E0A0A"))
    window(cv, rounded_rect(180, 94, 222, 130, 6))
    cv.fill(rounded_rect(190, 68, 214, 82, 5), H("#4AB8F2"))
    for x in (36, 80, 124):
        cv.fill(rounded_rect(x, 126, x + 32, 160, 4), H("#B81414"))
    cv.fill(rounded_rect(22, 164, 234, 170, 2), WHITE)
    wheels(cv, (62, 192), 186)
    return cv


VEHICLES = [
    ("汽車", car),
    ("火車", train),
    ("飛機", aeroplane),
    ("公車", bus),
    ("消防車", fire_engine),
]

PICTURES = [(name, draw, "picture bank: vehicle " + name) for name, draw in VEHICLES]
