"""The everyday-object picture cards: house, umbrella, key, envelope, bell, cup, book, clock, light
bulb, balloon, sailing boat and arrow, drawn from simple geometry on the cream card.

They share a board with the teal shape cards, so none of them is drawn in the shapes' teal accent and
each is more than one plain outline: a roof on a wall, a hook under a canopy, a flap on a letter.
"""

import math

from pictures import INK, LACQUER, WHITE, card, figure
from raster import (
    arc,
    bezier,
    capsule,
    circle,
    ellipse,
    grow,
    half_plane,
    hex_rgba,
    intersect,
    polygon,
    polyline,
    ring,
    rounded_rect,
    smooth_union,
    subtract,
    translate,
    union,
)

H = hex_rgba


def gleam(cv, shape, dx=-8, dy=-10, shrink=10, opacity=0.3):
    inner = grow(shape, -shrink)
    cv.fill(subtract(inner, translate(inner, -dx, -dy)), WHITE, soft=6, opacity=opacity)


def house():
    cv = card()
    figure(cv, rounded_rect(160, 52, 184, 110, 3), H("#C0563F"), H("#8E3A2A"), H("#5E241A"))
    figure(cv, rounded_rect(58, 112, 198, 212, 6), H("#FFE2A6"), H("#F2BE62"), H("#A9772E"))
    roof = grow(polygon([(128, 40), (218, 120), (38, 120)]), 5)
    figure(cv, roof, H("#E2574A"), H("#B8372E"), H("#7A2019"))
    figure(cv, rounded_rect(110, 148, 146, 212, 6), H("#A8703E"), H("#7A4A22"), H("#55321A"), shadow=False)
    cv.fill(circle(138, 184, 3.2), H("#F6D774"))
    for x0 in (72, 160):
        figure(cv, rounded_rect(x0, 136, x0 + 28, 164, 4), H("#BFE6FF"), H("#7CC3EE"), H("#3E6E8E"), edge_w=3, shadow=False)
        cv.fill(capsule(x0 + 14, 138, x0 + 14, 162, 1.6), H("#3E6E8E"))
        cv.fill(capsule(x0 + 2, 150, x0 + 26, 150, 1.6), H("#3E6E8E"))
    return cv


def umbrella():
    cv = card()
    cx, cy, r = 128, 124, 84
    dome = intersect(circle(cx, cy, r), half_plane(0, 1, 0, cy))
    for k in range(4):
        sx = cx - r + r * 0.25 + k * r * 0.5
        dome = subtract(dome, circle(sx, cy + 6, r * 0.25 + 1))
    handle = union(capsule(cx, cy - 4, cx, 192, 5), arc(cx - 16, 192, 16, 90, 5, direction_deg=90))
    figure(cv, handle, H("#8A5A32"), H("#5E3A1C"), H("#3E2410"), edge_w=2.5)
    dome = figure(cv, dome, H("#6A8CFF"), H("#3552C8"), H("#1F2F7A"))
    for ang in (-60, -20, 20, 60):
        a = math.radians(ang - 90)
        rib = capsule(cx, cy - r + 4, cx + (r - 8) * math.cos(a) * 0.9, cy + 2, 1.6)
        cv.fill(intersect(rib, grow(dome, -3)), H("#1F2F7A"), opacity=0.45)
    gleam(cv, dome, shrink=12)
    cv.fill(capsule(cx, cy - r - 6, cx, cy - r + 2, 4), H("#3E2410"))
    return cv


def key():
    cv = card()
    head = subtract(circle(80, 124, 44), circle(80, 124, 18))
    blade = union(rounded_rect(112, 114, 214, 134, 5), rounded_rect(170, 130, 186, 162, 3), rounded_rect(194, 130, 210, 154, 3))
    shape = figure(cv, union(head, blade), H("#FFE38A"), H("#E0A628"), H("#8C6414"))
    gleam(cv, shape, shrink=6, opacity=0.4)
    return cv


def envelope():
    cv = card()
    body = rounded_rect(40, 70, 216, 186, 10)
    figure(cv, body, H("#FFFFFF"), H("#DDE7F0"), H("#5F7D98"))
    cv.fill(polyline([(48, 78), (128, 140), (208, 78)], 3.2), H("#5F7D98"))
    cv.fill(polyline([(48, 178), (104, 124)], 2.2), H("#5F7D98"), opacity=0.6)
    cv.fill(polyline([(208, 178), (152, 124)], 2.2), H("#5F7D98"), opacity=0.6)
    figure(cv, circle(128, 140, 15), H("#E2574A"), H("#B8372E"), H("#7A2019"), edge_w=2.5, shadow=False)
    return cv


def bell():
    cv = card()
    figure(cv, ring(circle(128, 48, 12), 4.5), H("#E0A628"), H("#B8860F"), H("#6E4C0E"), edge_w=2)
    figure(cv, circle(128, 194, 16), H("#E0A628"), H("#9A6E10"), H("#5E400A"), edge_w=2.5)
    body = smooth_union(
        [circle(128, 100, 44), polygon([(86, 104), (170, 104), (198, 178), (58, 178)]), rounded_rect(44, 168, 212, 190, 11)],
        14,
    )
    body = figure(cv, body, H("#FFE68A"), H("#E3A82A"), H("#8C6414"))
    gleam(cv, body, shrink=14, opacity=0.4)
    cv.fill(rounded_rect(58, 160, 198, 166, 3), H("#8C6414"), opacity=0.5)
    return cv


def cup():
    cv = card()
    handle = ring(ellipse(180, 146, 26, 32), 8)
    figure(cv, handle, H("#F0785C"), H("#C24A34"), H("#7E2A1C"), edge_w=2.5)
    body = union(rounded_rect(58, 92, 182, 212, 18), rounded_rect(58, 92, 182, 130, 4))
    body = figure(cv, body, H("#FF8F70"), H("#D4553C"), H("#7E2A1C"))
    cv.fill(rounded_rect(62, 92, 178, 104, 3), H("#7E2A1C"), opacity=0.55)
    cv.fill(rounded_rect(64, 138, 176, 156, 2), WHITE, opacity=0.85)
    gleam(cv, body, shrink=12, opacity=0.25)
    for x in (92, 120, 148):
        steam = bezier((x, 80), (x - 14, 66), (x + 14, 54), (x, 38))
        cv.fill(polyline(steam, 3.5), H("#9AA8B2"), opacity=0.8)
    return cv


def book():
    cv = card()
    cover = polygon([(30, 84), (128, 100), (226, 84), (226, 196), (128, 212), (30, 196)])
    figure(cv, grow(cover, 4), H("#4F7FE0"), H("#2B4FA8"), H("#1A2F6A"))
    left = polygon([(40, 70), (124, 84), (124, 196), (40, 182)])
    right = polygon([(132, 84), (216, 70), (216, 182), (132, 196)])
    for page in (left, right):
        figure(cv, grow(page, 2), H("#FFFFFF"), H("#EDE4D2"), H("#9C8A6A"), edge_w=2.5, shadow=False)
    for k in range(5):
        y = 102 + k * 18
        cv.fill(capsule(54, y - 1 + k * 0.0, 112, y + 10, 2.2), INK, opacity=0.35)
        cv.fill(capsule(144, y + 10, 202, y - 1, 2.2), INK, opacity=0.35)
    cv.fill(capsule(128, 86, 128, 202, 2.5), H("#9C8A6A"))
    return cv


def clock():
    cv = card()
    figure(cv, circle(128, 124, 90), H("#E2574A"), H("#A8302A"), H("#6E1C16"))
    cv.fill(circle(128, 124, 74), H("#FFFDF6"))
    for k in range(12):
        a = math.radians(k * 30)
        r0 = 58 if k % 3 == 0 else 63
        w = 4 if k % 3 == 0 else 2.2
        cv.fill(capsule(128 + r0 * math.cos(a), 124 + r0 * math.sin(a), 128 + 68 * math.cos(a), 124 + 68 * math.sin(a), w), INK)
    # ten past ten
    cv.fill(capsule(128, 124, 128 + 38 * math.cos(math.radians(-150)), 124 + 38 * math.sin(math.radians(-150)), 5.5), INK)
    cv.fill(capsule(128, 124, 128 + 56 * math.cos(math.radians(-30)), 124 + 56 * math.sin(math.radians(-30)), 4), INK)
    cv.fill(capsule(128, 124, 128, 124 + 52, 1.6), LACQUER)
    cv.fill(circle(128, 124, 7), INK)
    return cv


def light_bulb():
    cv = card()
    for ang in (-160, -125, -90, -55, -20):
        a = math.radians(ang)
        cv.fill(capsule(128 + 74 * math.cos(a), 96 + 74 * math.sin(a), 128 + 90 * math.cos(a), 96 + 90 * math.sin(a), 4.5), H("#F5A623"))
    glass = smooth_union([circle(128, 96, 54), rounded_rect(102, 128, 154, 168, 6)], 18)
    glass = figure(cv, glass, H("#FFF6B0"), H("#FFD23F"), H("#B98A1E"))
    gleam(cv, glass, shrink=14, opacity=0.6)
    cv.fill(polyline([(114, 150), (114, 112), (124, 98), (132, 112), (142, 98), (142, 150)], 2.6), H("#C47A0E"))
    base = union(rounded_rect(100, 164, 156, 200, 7), rounded_rect(114, 198, 142, 212, 6))
    figure(cv, base, H("#D8DEE2"), H("#8E979E"), H("#4C555C"))
    for y in (176, 188):
        cv.fill(capsule(102, y, 154, y, 2.2), H("#4C555C"), opacity=0.8)
    return cv


def balloon():
    cv = card()
    string = bezier((128, 166), (108, 186), (150, 204), (126, 228))
    cv.fill(polyline(string, 2.2), INK, opacity=0.75)
    knot = grow(polygon([(128, 160), (140, 176), (116, 176)]), 2)
    figure(cv, knot, H("#E2574A"), H("#B8372E"), H("#6E1C16"), edge_w=2.5, shadow=False)
    figure(cv, ellipse(128, 98, 58, 70), H("#FF6B5E"), H("#C8302A"), H("#7A1C16"))
    cv.fill(ellipse(102, 74, 12, 20), WHITE, soft=4, opacity=0.55)
    return cv


def sailboat():
    cv = card()
    cv.fill(capsule(128, 46, 128, 178, 3.5), H("#5E3A1C"))
    figure(cv, grow(polygon([(136, 46), (136, 164), (206, 164)]), 3), H("#FFFFFF"), H("#E4E8EC"), H("#6E7E8A"))
    figure(cv, grow(polygon([(120, 68), (120, 164), (66, 164)]), 3), H("#E2574A"), H("#B8372E"), H("#7A2019"))
    hull = grow(polygon([(40, 170), (216, 170), (190, 204), (66, 204)]), 4)
    figure(cv, hull, H("#B07840"), H("#7A4A22"), H("#4A2C14"))
    waves = []
    for k in range(4):
        x = 56 + k * 48
        waves.append(arc(x, 222, 22, 60, 3.5, direction_deg=-90))
    cv.fill(union(*waves), H("#3A8FD0"))
    return cv


def arrow():
    cv = card()
    shape = grow(polygon([(40, 104), (134, 104), (134, 62), (220, 124), (134, 186), (134, 144), (40, 144)]), 5)
    shape = figure(cv, shape, H("#FFB347"), H("#EF6C1A"), H("#9A3E0A"))
    gleam(cv, shape, shrink=10)
    return cv


OBJECTS = [
    ("房子", house),
    ("雨傘", umbrella),
    ("鑰匙", key),
    ("信封", envelope),
    ("鈴鐺", bell),
    ("杯子", cup),
    ("書本", book),
    ("時鐘", clock),
    ("燈泡", light_bulb),
    ("氣球", balloon),
    ("帆船", sailboat),
    ("箭頭", arrow),
]

PICTURES = [(name, draw, "picture bank: object " + name) for name, draw in OBJECTS]
