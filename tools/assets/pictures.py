"""Every picture of the game, drawn from shapes in one calm palette.

Each entry of PICTURES names the sprite file, the function that draws it and what it is for. The
palette: a deep teal night behind everything, warm cream faces for anything that carries dark text
(tiles, pair buttons, panels), jade for action buttons with white text, amber for selection and focus,
and a lacquer red with gold for the title ribbon.
"""

import math

from raster import (
    Canvas,
    Shape,
    arc,
    blob,
    capsule,
    circle,
    ellipse,
    grow,
    half_plane,
    heart,
    hex_rgba,
    intersect,
    linear_gradient,
    memo,
    mix,
    polygon,
    radial_gradient,
    regular_polygon,
    ring,
    rotate,
    rounded_rect,
    smooth_union,
    star_points,
    subtract,
    translate,
    union,
)

# ---------------------------------------------------------------- palette

INK = hex_rgba("#23313A")
CREAM_TOP = hex_rgba("#FFFBF3")
CREAM_BOTTOM = hex_rgba("#F4E7CF")
TAN = hex_rgba("#D4BC93")
TAN_DARK = hex_rgba("#BC9C6C")
JADE_TOP = hex_rgba("#38A390")
JADE_BOTTOM = hex_rgba("#217A6B")
JADE_EDGE = hex_rgba("#175C51")
AMBER_TOP = hex_rgba("#FFE7AE")
AMBER_BOTTOM = hex_rgba("#FFCF6A")
AMBER_EDGE = hex_rgba("#D98E1A")
FOCUS = hex_rgba("#FFC93C")
NIGHT_TOP = hex_rgba("#173E4C")
NIGHT_BOTTOM = hex_rgba("#2A6967")
LACQUER = hex_rgba("#B8372E")
LACQUER_DARK = hex_rgba("#86261F")
GOLD = hex_rgba("#E9C25A")
WHITE = (1.0, 1.0, 1.0, 1.0)
SHADOW = (0.04, 0.10, 0.12, 1.0)
ACCENT_TOP = hex_rgba("#35AFB3")
ACCENT_BOTTOM = hex_rgba("#1B8088")
ACCENT_EDGE = hex_rgba("#11585E")


def vgrad(y0, y1, top, bottom):
    return linear_gradient(0, y0, 0, y1, [(0.0, top), (1.0, bottom)])


def shade(c, t):
    """Darkens (t < 0) or lightens (t > 0) a colour."""
    target = (0.0, 0.0, 0.0, c[3]) if t < 0 else (1.0, 1.0, 1.0, c[3])
    return mix(c, target, abs(t))


def drop_shadow(cv, shape, dx=0.0, dy=5.0, soft=10.0, alpha=0.28):
    cv.fill(translate(shape, dx, dy), SHADOW, soft=soft, opacity=alpha)


# ---------------------------------------------------------------- picture-bank cards

# Every card is designed on a 256-pixel square and written at the size a pair button shows it: the
# picture is 88 canvas units wide on a 720-wide canvas, which a 3x phone 390 points wide draws with
# 143 pixels, so 144 pixels lose nothing there and take a third of the bytes of 256.
CARD = 256
CARD_PIXELS = 144


_CARD = []


def card():
    """The soft cream card every picture-bank sprite sits on (drawn once, then copied)."""
    if not _CARD:
        cv = Canvas(CARD_PIXELS, CARD_PIXELS, scale=CARD_PIXELS / CARD, palette=True)
        face = rounded_rect(14, 10, 242, 238, 30)
        drop_shadow(cv, face, dy=6, soft=12, alpha=0.25)
        cv.fill(face, vgrad(10, 238, CREAM_TOP, CREAM_BOTTOM))
        cv.stroke(grow(face, -1.5), 2.5, TAN)
        _CARD.append(cv)
    return _CARD[0].copy()


COLOURS = [
    ("紅色", "#D7263D"),
    ("橙色", "#F28A1E"),
    ("黃色", "#F9D423"),
    ("綠色", "#35A853"),
    ("藍色", "#2F6BD8"),
    ("紫色", "#8A3FB5"),
    ("黑色", "#1E1E22"),
    ("白色", "#FFFFFF"),
    ("灰色", "#8E9399"),
    ("粉紅色", "#F59AC4"),
    ("棕色", "#8A5530"),
    ("金色", None),
]


def paint_blob(turn):
    """A splash of paint: a round body with soft bumps, and two drops beside it."""
    cx, cy = 128.0, 126.0
    parts = [(cx, cy, 56)]
    bumps = [(0, 58, 24), (70, 54, 27), (140, 60, 22), (200, 52, 29), (285, 57, 25)]
    for ang, dist, r in bumps:
        a = math.radians(ang + turn)
        parts.append((cx + dist * math.cos(a), cy + dist * math.sin(a), r))
    body = blob(parts, 20.0)
    drops = []
    for ang, dist, r in [(36, 90, 10), (246, 88, 7.5)]:
        a = math.radians(ang + turn)
        drops.append(circle(cx + dist * math.cos(a), cy + dist * math.sin(a), r))
    body = memo(body)
    return memo(union(body, *drops)), body


def colour_card(name, hex_colour, index):
    cv = card()
    blob, body = paint_blob(index * 47.0)
    drop_shadow(cv, blob, dy=4, soft=6, alpha=0.22)
    if hex_colour is None:
        # gold: a metallic sweep of light and dark bands
        paint = linear_gradient(
            50,
            40,
            206,
            216,
            [
                (0.0, hex_rgba("#8C6414")),
                (0.22, hex_rgba("#F3D36E")),
                (0.42, hex_rgba("#B8860F")),
                (0.6, hex_rgba("#FFF0B3")),
                (0.8, hex_rgba("#C99A24")),
                (1.0, hex_rgba("#7A5410")),
            ],
        )
        rim = hex_rgba("#6E4C0E")
    else:
        base = hex_rgba(hex_colour)
        paint = base
        rim = hex_rgba("#9AA3A8") if name == "白色" else shade(base, -0.35)
    cv.fill(blob, rim)
    inner = grow(blob, -3.0)
    cv.fill(inner, paint)
    # volume: a shade on the lower right and a gloss on the upper left
    under = subtract(inner, translate(inner, -9, -11))
    cv.fill(under, SHADOW, soft=8, opacity=0.16 if name != "黑色" else 0.3)
    gloss = intersect(ellipse(100, 94, 28, 18), grow(body, -10))
    cv.fill(gloss, WHITE, soft=8, opacity=0.42 if name != "白色" else 0.0)
    cv.fill(circle(89, 87, 5.5), WHITE, soft=2, opacity=0.7 if name != "白色" else 0.0)
    return cv


def accent_shape(shape_builder):
    def draw():
        cv = card()
        shape = memo(shape_builder())
        drop_shadow(cv, shape, dy=5, soft=7, alpha=0.25)
        b = shape.bbox
        cv.fill(shape, ACCENT_EDGE)
        cv.fill(grow(shape, -3.5), linear_gradient(0, b[1], 0, b[3], [(0.0, ACCENT_TOP), (1.0, ACCENT_BOTTOM)]))
        inner = grow(shape, -9)
        cv.fill(subtract(inner, translate(inner, 0, 12)), WHITE, soft=6, opacity=0.22)
        return cv

    return draw


def figure(cv, shape, top, bottom, edge, edge_w=3.5, shadow=True):
    """A flat drawing part: a dark edge around a top-to-bottom gradient, with a soft shadow under it."""
    shape = memo(shape)
    b = shape.bbox
    if shadow:
        drop_shadow(cv, shape, dy=4, soft=6, alpha=0.22)
    cv.fill(shape, edge)
    cv.fill(grow(shape, -edge_w), vgrad(b[1], b[3], top, bottom))
    return shape


def crescent():
    return subtract(circle(124, 128, 78), circle(156, 108, 66))


SHAPES = [
    ("圓形", lambda: circle(128, 126, 76)),
    ("正方形", lambda: rounded_rect(56, 54, 200, 198, 10)),
    ("三角形", lambda: grow(regular_polygon(128, 140, 82, 3), 7)),
    ("星形", lambda: grow(polygon(star_points(128, 134, 88, 38)), 4)),
    ("心形", lambda: heart(128, 130, 152)),
    ("菱形", lambda: grow(polygon([(128, 40), (192, 126), (128, 212), (64, 126)]), 4)),
    ("長方形", lambda: rounded_rect(36, 74, 220, 178, 10)),
    ("橢圓形", lambda: ellipse(128, 126, 92, 58)),
    ("五邊形", lambda: grow(regular_polygon(128, 134, 82, 5), 6)),
    ("六邊形", lambda: grow(regular_polygon(128, 126, 82, 6, rot=0.0), 5)),
    ("十字形", lambda: union(rounded_rect(102, 46, 154, 206, 7), rounded_rect(48, 100, 208, 152, 7))),
    ("月牙形", crescent),
]

# ---------------------------------------------------------------- tiles and buttons


def raised(w, h, face, depth, face_paint, side, edge, edge_w=2.0, shadow_alpha=0.3):
    """A face standing `depth` pixels above its darker side, with a soft drop shadow."""
    cv = Canvas(w, h)
    drop_shadow(cv, translate(face, 0, depth), dy=3, soft=7, alpha=shadow_alpha)
    cv.fill(translate(face, 0, depth), side)
    cv.fill(face, face_paint)
    cv.stroke(grow(face, -edge_w * 0.5), edge_w, edge)
    return cv


def tile():
    face = rounded_rect(6, 4, 122, 116, 20)
    return raised(128, 128, face, 6, vgrad(4, 116, CREAM_TOP, CREAM_BOTTOM), TAN_DARK, TAN)


def tile_selected():
    face = rounded_rect(6, 4, 122, 116, 20)
    return raised(128, 128, face, 6, vgrad(4, 116, AMBER_TOP, AMBER_BOTTOM), AMBER_EDGE, AMBER_EDGE, edge_w=3.5)


def pair_button():
    face = rounded_rect(6, 4, 294, 108, 24)
    return raised(300, 120, face, 6, vgrad(4, 108, CREAM_TOP, CREAM_BOTTOM), TAN_DARK, TAN)


def gloss(cv, face, top, bottom):
    band = intersect(grow(face, -5), half_plane(0, 1, 0, top + (bottom - top) * 0.42))
    cv.fill(band, WHITE, soft=9, opacity=0.14)


def button():
    face = rounded_rect(6, 4, 394, 98, 28)
    cv = raised(400, 110, face, 6, vgrad(4, 98, JADE_TOP, JADE_BOTTOM), JADE_EDGE, JADE_EDGE)
    gloss(cv, face, 4, 98)
    return cv


def button_small():
    face = circle(55, 52, 48)
    cv = raised(110, 110, face, 5, vgrad(4, 100, JADE_TOP, JADE_BOTTOM), JADE_EDGE, JADE_EDGE)
    gloss(cv, face, 4, 100)
    return cv


def panel():
    cv = Canvas(640, 900)
    body = rounded_rect(10, 8, 630, 884, 42)
    drop_shadow(cv, body, dy=8, soft=16, alpha=0.35)
    cv.fill(body, vgrad(8, 884, CREAM_TOP[:3] + (0.95,), CREAM_BOTTOM[:3] + (0.95,)))
    cv.stroke(grow(body, -2.5), 5.0, TAN)
    cv.stroke(rounded_rect(28, 26, 612, 866, 28), 2.0, TAN, opacity=0.6)
    # small lattice corners, a quiet nod to window tracery
    for cx, cy, sx, sy in [(28, 26, 1, 1), (612, 26, -1, 1), (28, 866, 1, -1), (612, 866, -1, -1)]:
        cv.fill(capsule(cx + sx * 14, cy + sy * 44, cx + sx * 14, cy + sy * 14, 1.6), TAN_DARK, opacity=0.7)
        cv.fill(capsule(cx + sx * 14, cy + sy * 14, cx + sx * 44, cy + sy * 14, 1.6), TAN_DARK, opacity=0.7)
        cv.fill(circle(cx + sx * 14, cy + sy * 14, 4.0), TAN_DARK, opacity=0.8)
    return cv


def timer_bar_back():
    cv = Canvas(480, 28)
    bar = rounded_rect(1, 1, 479, 27, 13)
    cv.fill(bar, hex_rgba("#0B2730", 0.55))
    cv.stroke(grow(bar, -1), 2.0, WHITE, opacity=0.35)
    return cv


def timer_bar_fill():
    cv = Canvas(480, 28)
    bar = rounded_rect(4, 4, 476, 24, 10)
    cv.fill(bar, vgrad(4, 24, hex_rgba("#FFE08A"), hex_rgba("#F29B26")))
    cv.fill(rounded_rect(10, 6, 470, 11, 2.5), WHITE, soft=1.5, opacity=0.45)
    return cv


def focus_ring(w, h, radius, inset):
    """High-contrast focus outline: amber band between two dark lines, clear in the middle."""
    cv = Canvas(w, h)
    outline = rounded_rect(inset, inset, w - inset, h - inset, radius)
    cv.stroke(outline, 11.0, hex_rgba("#0E1C22"), opacity=0.85)
    cv.stroke(outline, 6.0, FOCUS)
    cv.fill(ring(grow(outline, 1.0), 0.8), WHITE, opacity=0.5)
    return cv


def cursor():
    return focus_ring(140, 140, 26, 7)


def cursor_wide():
    return focus_ring(420, 130, 34, 7)


# ---------------------------------------------------------------- icons

ICON = 96


def icon_disc():
    cv = Canvas(ICON, ICON)
    face = circle(48, 46, 42)
    cv.fill(translate(face, 0, 4), SHADOW, soft=5, opacity=0.3)
    cv.fill(translate(face, 0, 3), JADE_EDGE)
    cv.fill(face, vgrad(4, 88, JADE_TOP, JADE_BOTTOM))
    return cv


def glyph(cv, shape):
    cv.fill(translate(shape, 0, 1.5), JADE_EDGE, soft=1.5, opacity=0.6)
    cv.fill(shape, WHITE)


def speaker():
    return grow(polygon([(24, 38), (34, 38), (48, 26), (48, 66), (34, 54), (24, 54)]), 2.5)


def icon_sound_on():
    cv = icon_disc()
    glyph(cv, union(speaker(), arc(50, 46, 10, 45, 3.0), arc(50, 46, 20, 48, 3.0)))
    return cv


def strike(cv):
    """The slash of a switched-off toggle, corner to corner over the disc: it must read as off even at the
    half opacity the toggle gives an off button."""
    bar = capsule(24, 20, 72, 72, 4.6)
    cv.fill(translate(bar, 0, 2), SHADOW, soft=2.5, opacity=0.45)
    cv.fill(grow(bar, 2.2), WHITE)
    cv.fill(bar, LACQUER)


def icon_sound_off():
    cv = icon_disc()
    glyph(cv, union(speaker(), arc(50, 46, 10, 45, 3.0), arc(50, 46, 20, 48, 3.0)))
    strike(cv)
    return cv


def notes():
    """Two beamed eighth notes."""
    heads = union(rotate(ellipse(34, 64, 9, 6.5), 34, 64, -20), rotate(ellipse(62, 58, 9, 6.5), 62, 58, -20))
    stems = union(capsule(41, 62, 41, 28, 2.4), capsule(69, 56, 69, 22, 2.4))
    beam = polygon([(39, 24), (71, 18), (71, 27), (39, 33)])
    return union(heads, stems, beam)


def icon_music_on():
    cv = icon_disc()
    glyph(cv, notes())
    return cv


def icon_music_off():
    cv = icon_disc()
    glyph(cv, notes())
    strike(cv)
    return cv


def icon_pause():
    cv = icon_disc()
    glyph(cv, union(rounded_rect(32, 26, 44, 66, 4), rounded_rect(52, 26, 64, 66, 4)))
    return cv


def icon_hint():
    cv = icon_disc()
    bulb = smooth_union([circle(48, 40, 15), rounded_rect(40, 46, 56, 60, 3)], 6.0)
    base = union(capsule(42, 63, 54, 63, 2.6), capsule(44, 69, 52, 69, 2.4))
    rays = []
    for ang in (-150, -110, -70, -30):
        a = math.radians(ang)
        rays.append(capsule(48 + 22 * math.cos(a), 40 + 22 * math.sin(a), 48 + 28 * math.cos(a), 40 + 28 * math.sin(a), 2.2))
    glyph(cv, union(bulb, base, *rays))
    # a gleam inside the bulb keeps it from reading as a plain blob
    cv.fill(arc(48, 40, 8, 40, 1.6, direction_deg=-135), JADE_BOTTOM, opacity=0.8)
    return cv


def icon_voice():
    cv = icon_disc()
    bubble = union(rounded_rect(20, 24, 76, 62, 12), grow(polygon([(30, 58), (44, 58), (28, 74)]), 1.5))
    glyph(cv, bubble)
    for x, hh in ((36, 6), (44, 11), (52, 7), (60, 10)):
        cv.fill(capsule(x, 43 - hh, x, 43 + hh, 2.6), JADE_BOTTOM)
    return cv


def icon_next():
    cv = icon_disc()
    glyph(cv, union(capsule(28, 46, 64, 46, 4.5), capsule(50, 30, 66, 46, 4.5), capsule(50, 62, 66, 46, 4.5)))
    return cv


def icon_lock():
    cv = Canvas(64, 64)
    body = rounded_rect(12, 28, 52, 58, 7)
    shackle = intersect(ring(circle(32, 26, 12), 3.6), half_plane(0, 1, 0, 30))
    shackle = union(shackle, capsule(20, 26, 20, 31, 3.6), capsule(44, 26, 44, 31, 3.6))
    cv.fill(translate(union(body, shackle), 0, 2), SHADOW, soft=3, opacity=0.35)
    cv.fill(grow(shackle, 1.2), hex_rgba("#3E4A50"))
    cv.fill(shackle, linear_gradient(0, 10, 0, 32, [(0.0, hex_rgba("#E3E7E8")), (1.0, hex_rgba("#9AA5A9"))]))
    cv.fill(body, hex_rgba("#7A5410"))
    cv.fill(grow(body, -2.2), vgrad(28, 58, hex_rgba("#F6D774"), hex_rgba("#C9961E")))
    cv.fill(union(circle(32, 40, 4.2), rounded_rect(30.2, 40, 33.8, 50, 1.5)), hex_rgba("#4A3208"))
    return cv


def timer_icon():
    """An alarm clock: cream face, dark rim, two bells; it rings (shakes) when time is up."""
    cv = Canvas(ICON, ICON)
    rim_col = hex_rgba("#2C3E46")
    bells = union(
        intersect(circle(24, 24, 13), half_plane(math.cos(math.radians(45)), math.sin(math.radians(45)), 27, 27)),
        intersect(circle(72, 24, 13), half_plane(-math.cos(math.radians(45)), math.sin(math.radians(45)), 69, 27)),
    )
    legs = union(capsule(28, 80, 22, 88, 3.2), capsule(68, 80, 74, 88, 3.2))
    face = circle(48, 52, 34)
    everything = union(bells, legs, face, capsule(48, 14, 48, 18, 3))
    cv.fill(translate(everything, 0, 2), SHADOW, soft=3, opacity=0.35)
    cv.fill(bells, AMBER_EDGE)
    cv.fill(grow(bells, -2), vgrad(10, 32, AMBER_TOP, AMBER_BOTTOM))
    cv.fill(legs, rim_col)
    cv.fill(capsule(48, 14, 48, 18, 3), rim_col)
    cv.fill(face, rim_col)
    cv.fill(grow(face, -5), vgrad(22, 82, CREAM_TOP, CREAM_BOTTOM))
    for k in range(12):
        a = math.radians(k * 30)
        r0 = 23 if k % 3 == 0 else 25
        cv.fill(capsule(48 + r0 * math.cos(a), 52 + r0 * math.sin(a), 48 + 26 * math.cos(a), 52 + 26 * math.sin(a),
                        1.8 if k % 3 == 0 else 1.0), rim_col)
    cv.fill(capsule(48, 52, 48, 34, 2.6), rim_col)
    cv.fill(capsule(48, 52, 61, 59, 2.6), rim_col)
    cv.fill(circle(48, 52, 3.6), LACQUER)
    return cv


# ---------------------------------------------------------------- decoration


def background():
    """Drawn at a quarter of the canvas area; the game stretches it over 720x1280."""
    w, h = 360, 640
    cv = Canvas(w, h)
    cv.fill(rounded_rect(-10, -10, w + 10, h + 10, 1), vgrad(0, h, NIGHT_TOP, NIGHT_BOTTOM))
    cv.fill(circle(w * 0.5, h * 0.36, 300), radial_gradient(w * 0.5, h * 0.36, 300, [(0.0, WHITE[:3] + (0.07,)), (1.0, WHITE[:3] + (0.0,))]))
    # a faint lattice of diamonds with a dot in each, like a paper window screen
    cv.stroke(lattice(40, 9.0), 1.4, WHITE, opacity=0.06)
    cv.fill(lattice(40, 0.0, dot=True), WHITE, opacity=0.07)
    return cv


def lattice(step, size, dot=False):
    """Staggered rows of diamonds (or dots) every `step` pixels, as one distance function."""
    half = step * 0.5
    inv = 1.0 / math.sqrt(2.0)

    def f(x, y):
        best = 1e30
        j0 = int(math.floor(y / step))
        for j in (j0, j0 + 1):
            shift = half if j % 2 else 0.0
            i = round((x - shift) / step)
            dx = abs(x - (i * step + shift))
            dy = abs(y - j * step)
            d = math.hypot(dx, dy) - 1.8 if dot else (dx + dy - size) * inv
            if d < best:
                best = d
        return best

    return Shape(f, (-step, -step, 1e5, 1e5))


def title_banner():
    """A lacquer-red ribbon with swallow-tail ends and a gold trim; the title text sits on the band."""
    cv = Canvas(600, 160)
    band = rounded_rect(70, 22, 530, 128, 14)
    tail_l = polygon([(8, 48), (110, 48), (110, 146), (8, 146), (36, 97)])
    tail_r = polygon([(592, 48), (490, 48), (490, 146), (592, 146), (564, 97)])
    fold_l = polygon([(70, 128), (110, 128), (110, 146)])
    fold_r = polygon([(530, 128), (490, 128), (490, 146)])
    drop_shadow(cv, union(band, tail_l, tail_r), dy=5, soft=8, alpha=0.35)
    for tail in (tail_l, tail_r):
        cv.fill(tail, LACQUER_DARK)
        cv.stroke(grow(tail, -7), 1.6, GOLD, opacity=0.7)
    cv.fill(fold_l, hex_rgba("#5E1A15"))
    cv.fill(fold_r, hex_rgba("#5E1A15"))
    cv.fill(band, vgrad(22, 128, hex_rgba("#CF4A3C"), LACQUER))
    cv.stroke(rounded_rect(80, 31, 520, 119, 8), 3.0, GOLD)
    cv.fill(intersect(grow(band, -4), half_plane(0, 1, 0, 56)), WHITE, soft=4, opacity=0.12)
    for cx in (96, 504):
        cv.fill(grow(polygon([(cx, 66), (cx + 8, 75), (cx, 84), (cx - 8, 75)]), 0.5), GOLD)
    return cv


def star():
    cv = Canvas(128, 128)
    s = grow(polygon(star_points(64, 68, 56, 25)), 4)
    drop_shadow(cv, s, dy=4, soft=6, alpha=0.3)
    cv.fill(s, hex_rgba("#B07A0C"))
    cv.fill(grow(s, -3.5), radial_gradient(54, 50, 70, [(0.0, hex_rgba("#FFF4BF")), (0.45, hex_rgba("#FFD23F")), (1.0, hex_rgba("#E89B0C"))]))
    cv.fill(intersect(grow(s, -12), translate(grow(s, -12), -6, -8)), WHITE, soft=6, opacity=0.28)
    return cv


# ---------------------------------------------------------------- the list

PICTURES = []
for _i, (_name, _hex) in enumerate(COLOURS):
    PICTURES.append((_name, (lambda n=_name, h=_hex, i=_i: colour_card(n, h, i)), "picture bank: colour " + _name))
for _name, _builder in SHAPES:
    PICTURES.append((_name, accent_shape(_builder), "picture bank: shape " + _name))
PICTURES += [
    ("tile", tile, "letter tile (template tile image); glyph area 116x112"),
    ("tile_selected", tile_selected, "letter tile while selected"),
    ("pair_button", pair_button, "matching board button (template button image)"),
    ("button", button, "generic action button, white text"),
    ("button_small", button_small, "round small button (level numbers, toggles)"),
    ("panel", panel, "start, pause, game-over and victory panels (95% opaque)"),
    ("timer_icon", timer_icon, "alarm clock of the TimerIcon node"),
    ("timer_bar_back", timer_bar_back, "track behind the timer bar"),
    ("timer_bar_fill", timer_bar_fill, "timer bar (ImageView filled from the left)"),
    ("cursor", cursor, "focus ring around a tile or small button (clear centre)"),
    ("cursor_wide", cursor_wide, "focus ring around a wide button or pair button"),
    ("icon_sound_on", icon_sound_on, "sound toggle, sound on"),
    ("icon_sound_off", icon_sound_off, "sound toggle, sound off (struck through)"),
    ("icon_music_on", icon_music_on, "music toggle, music on"),
    ("icon_music_off", icon_music_off, "music toggle, music off (struck through)"),
    ("icon_pause", icon_pause, "pause button"),
    ("icon_hint", icon_hint, "hint button"),
    ("icon_voice", icon_voice, "hear the answer again (ButtonVoice)"),
    ("icon_next", icon_next, "next question (ButtonNext)"),
    ("icon_lock", icon_lock, "locked level marker"),
    ("background", background, "screen background, drawn to cover the screen (cut at the sides of a tall one)"),
    ("title_banner", title_banner, "ribbon behind the menu title"),
    ("star", star, "victory decoration"),
]
