"""A small software rasteriser for the game's pictures.

Shapes are signed distance functions in pixel space (negative inside). Coverage comes straight from the
distance, so edges are anti-aliased without supersampling, and blocks far from any edge are filled or
skipped whole, which keeps pure Python fast enough. The canvas holds premultiplied RGBA floats and is
written by png_writer.py. A canvas may be drawn at a scale: the shapes and paints keep the coordinates
they were designed in (a card is designed 256 pixels wide) and the canvas samples them at its own size.
"""

import math

import png_writer
import quantize

BLOCK = 8


class Shape:
    """A signed distance function with a bounding box; `lip` bounds how fast the distance can change."""

    __slots__ = ("f", "bbox", "lip")

    def __init__(self, f, bbox, lip=1.0):
        self.f = f
        self.bbox = bbox
        self.lip = lip


# ---------------------------------------------------------------- primitives


def circle(cx, cy, r):
    def f(x, y):
        return math.hypot(x - cx, y - cy) - r

    return Shape(f, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    # First-order distance estimate: exact on the axes and accurate near the outline.
    irx2 = 1.0 / (rx * rx)
    iry2 = 1.0 / (ry * ry)

    def f(x, y):
        px = x - cx
        py = y - cy
        k0 = math.hypot(px / rx, py / ry)
        k1 = math.hypot(px * irx2, py * iry2)
        if k1 == 0.0:
            return -min(rx, ry)
        return k0 * (k0 - 1.0) / k1

    return Shape(f, (cx - rx, cy - ry, cx + rx, cy + ry), lip=1.3)


def rounded_rect(x0, y0, x1, y1, r):
    cx = (x0 + x1) * 0.5
    cy = (y0 + y1) * 0.5
    hx = (x1 - x0) * 0.5 - r
    hy = (y1 - y0) * 0.5 - r

    def f(x, y):
        qx = abs(x - cx) - hx
        qy = abs(y - cy) - hy
        if qx > 0.0 and qy > 0.0:
            return math.hypot(qx, qy) - r
        return (qx if qx > qy else qy) - r

    return Shape(f, (x0, y0, x1, y1))


def capsule(ax, ay, bx, by, r):
    ex = bx - ax
    ey = by - ay
    ll = ex * ex + ey * ey or 1e-9

    def f(x, y):
        wx = x - ax
        wy = y - ay
        t = (wx * ex + wy * ey) / ll
        t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
        return math.hypot(wx - ex * t, wy - ey * t) - r

    return Shape(f, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def polygon(points):
    """Exact distance to a closed polygon (any winding), inside by the even-odd rule."""
    n = len(points)
    edges = []
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[i - 1]
        ex = bx - ax
        ey = by - ay
        edges.append((ax, ay, ex, ey, 1.0 / (ex * ex + ey * ey), by))

    def f(x, y):
        d = 1e30
        inside = False
        for ax, ay, ex, ey, il, by in edges:
            wx = x - ax
            wy = y - ay
            t = (wx * ex + wy * ey) * il
            t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
            qx = wx - ex * t
            qy = wy - ey * t
            dd = qx * qx + qy * qy
            if dd < d:
                d = dd
            c1 = y >= ay
            c2 = y < by
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                inside = not inside
        d = math.sqrt(d)
        return -d if inside else d

    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(f, (min(xs), min(ys), max(xs), max(ys)))


def regular_polygon(cx, cy, r, n, rot=-90.0):
    pts = []
    for i in range(n):
        a = math.radians(rot + 360.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def star_points(cx, cy, outer, inner, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + 180.0 * i / n)
        rr = outer if i % 2 == 0 else inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def heart(cx, cy, size):
    """A heart `size` pixels high centred on (cx, cy); exact distance (after a well-known construction)."""
    s = size / 1.1036
    top = cy - 0.5518 * s
    r2 = math.sqrt(2.0) / 4.0

    def f(x, y):
        px = abs(x - cx) / s
        py = (top + 1.1036 * s - y) / s  # y up, tip at 0
        if py + px > 1.0:
            return (math.hypot(px - 0.25, py - 0.75) - r2) * s
        m = max(px + py, 0.0) * 0.5
        d1 = px * px + (py - 1.0) ** 2
        d2 = (px - m) ** 2 + (py - m) ** 2
        d = math.sqrt(min(d1, d2))
        return (d if px > py else -d) * s

    half_w = 0.6036 * s
    return Shape(f, (cx - half_w, top, cx + half_w, top + 1.1036 * s))


def arc(cx, cy, radius, half_angle_deg, thickness, direction_deg=0.0):
    """A round-capped arc opening towards `direction_deg` (0 = right, 90 = down)."""
    sa = math.sin(math.radians(half_angle_deg))
    ca = math.cos(math.radians(half_angle_deg))
    dr = math.radians(direction_deg)
    dx = math.cos(dr)
    dy = math.sin(dr)

    def f(x, y):
        px = x - cx
        py = y - cy
        # local frame: u along the direction, v across
        u = px * dx + py * dy
        v = abs(-px * dy + py * dx)
        if ca * v > sa * u:
            return math.hypot(v - sa * radius, u - ca * radius) - thickness
        return abs(math.hypot(u, v) - radius) - thickness

    e = radius + thickness
    return Shape(f, (cx - e, cy - e, cx + e, cy + e))


def half_plane(nx, ny, px, py):
    """Inside where (p - point) . n < 0; n need not be unit length."""
    ln = math.hypot(nx, ny)
    nx /= ln
    ny /= ln

    def f(x, y):
        return (x - px) * nx + (y - py) * ny

    return Shape(f, (-1e6, -1e6, 1e6, 1e6))


def teardrop(cx, cy, r, tx, ty):
    """A round drop of radius r centred on (cx, cy) that narrows to a point at (tx, ty)."""
    dx = tx - cx
    dy = ty - cy
    d = math.hypot(dx, dy)
    ux, uy = dx / d, dy / d
    c = r / d
    s = math.sqrt(max(0.0, 1.0 - c * c))
    t1 = (cx + r * (c * ux - s * uy), cy + r * (c * uy + s * ux))
    t2 = (cx + r * (c * ux + s * uy), cy + r * (c * uy - s * ux))
    return union(circle(cx, cy, r), polygon([(tx, ty), t1, t2]))


def lens(ax, ay, bx, by, half_width):
    """A leaf: the overlap of two circles, pointed at a and b, `half_width` across at the middle."""
    half = math.hypot(bx - ax, by - ay) * 0.5
    big = (half * half + half_width * half_width) / (2.0 * half_width)
    mx, my = (ax + bx) * 0.5, (ay + by) * 0.5
    nx, ny = -(by - ay) / (2.0 * half), (bx - ax) / (2.0 * half)
    off = big - half_width
    return intersect(circle(mx + nx * off, my + ny * off, big), circle(mx - nx * off, my - ny * off, big))


def polyline(points, r):
    """A round-capped line of half-width r through the points."""
    return union(*[capsule(a[0], a[1], b[0], b[1], r) for a, b in zip(points, points[1:])])


def bezier(p0, p1, p2, p3, steps=12):
    """Points along a cubic Bezier curve, for polylines that bend smoothly."""
    out = []
    for i in range(steps + 1):
        t = i / steps
        u = 1.0 - t
        a, b, c, d = u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t
        out.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0], a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return out


# ---------------------------------------------------------------- combinators


def union(*shapes):
    first = shapes[0].f
    rest = [s.f for s in shapes[1:]]

    def f(x, y):
        d = first(x, y)
        for g in rest:
            e = g(x, y)
            if e < d:
                d = e
        return d

    return Shape(f, _bbox_union(shapes), max(s.lip for s in shapes))


def blob(circles, k):
    """Circles [(cx, cy, r)] melted together by a polynomial smooth minimum (still 1-Lipschitz)."""
    hypot = math.hypot
    quarter = k * 0.25
    ik = 1.0 / k

    def f(x, y):
        d = 1e30
        for cx, cy, r in circles:
            b = hypot(x - cx, y - cy) - r
            h = k - abs(d - b)
            if h > 0.0:
                h *= ik
                d = (d if d < b else b) - h * h * quarter
            elif b < d:
                d = b
        return d

    return Shape(
        f,
        (
            min(c[0] - c[2] for c in circles) - k,
            min(c[1] - c[2] for c in circles) - k,
            max(c[0] + c[2] for c in circles) + k,
            max(c[1] + c[2] for c in circles) + k,
        ),
    )


def smooth_union(shapes, k):
    """Blends the outlines with a polynomial smooth minimum (still 1-Lipschitz)."""
    fs = [s.f for s in shapes]

    def f(x, y):
        d = fs[0](x, y)
        for g in fs[1:]:
            b = g(x, y)
            h = max(k - abs(d - b), 0.0) / k
            d = min(d, b) - h * h * k * 0.25
        return d

    return Shape(f, _bbox_union(shapes, k), max(s.lip for s in shapes))


def memo(s):
    """Remembers distances already asked for; drawing one shape in several layers asks the same points."""
    g = s.f
    cache = {}

    def f(x, y):
        key = (x, y)
        d = cache.get(key)
        if d is None:
            d = cache[key] = g(x, y)
        return d

    return Shape(f, s.bbox, s.lip)


def intersect(a, b):
    fa = a.f
    fb = b.f

    def f(x, y):
        return max(fa(x, y), fb(x, y))

    ab, bb = a.bbox, b.bbox
    box = (max(ab[0], bb[0]), max(ab[1], bb[1]), min(ab[2], bb[2]), min(ab[3], bb[3]))
    return Shape(f, box, max(a.lip, b.lip))


def subtract(a, b):
    fa = a.f
    fb = b.f

    def f(x, y):
        return max(fa(x, y), -fb(x, y))

    return Shape(f, a.bbox, max(a.lip, b.lip))


def grow(s, r):
    """Offsets the outline outwards by r (rounds convex corners); negative r shrinks."""
    g = s.f

    def f(x, y):
        return g(x, y) - r

    b = s.bbox
    return Shape(f, (b[0] - r, b[1] - r, b[2] + r, b[3] + r), s.lip)


def ring(s, half_width):
    """A band of width 2*half_width centred on the outline."""
    g = s.f

    def f(x, y):
        return abs(g(x, y)) - half_width

    b = s.bbox
    hw = half_width
    return Shape(f, (b[0] - hw, b[1] - hw, b[2] + hw, b[3] + hw), s.lip)


def translate(s, dx, dy):
    g = s.f

    def f(x, y):
        return g(x - dx, y - dy)

    b = s.bbox
    return Shape(f, (b[0] + dx, b[1] + dy, b[2] + dx, b[3] + dy), s.lip)


def rotate(s, cx, cy, degrees):
    """Turns a shape about (cx, cy); positive degrees turn clockwise on the screen (y points down)."""
    g = s.f
    a = math.radians(degrees)
    ca, sa = math.cos(a), math.sin(a)

    def f(x, y):
        px = x - cx
        py = y - cy
        return g(cx + px * ca + py * sa, cy - px * sa + py * ca)

    b = s.bbox
    xs, ys = [], []
    for x, y in ((b[0], b[1]), (b[2], b[1]), (b[0], b[3]), (b[2], b[3])):
        px, py = x - cx, y - cy
        xs.append(cx + px * ca - py * sa)
        ys.append(cy + px * sa + py * ca)
    return Shape(f, (min(xs), min(ys), max(xs), max(ys)), s.lip)


def _bbox_union(shapes, pad=0.0):
    return (
        min(s.bbox[0] for s in shapes) - pad,
        min(s.bbox[1] for s in shapes) - pad,
        max(s.bbox[2] for s in shapes) + pad,
        max(s.bbox[3] for s in shapes) + pad,
    )


# ---------------------------------------------------------------- paints


def hex_rgba(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


def mix(c0, c1, t):
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def _stops_at(stops, t):
    if t <= stops[0][0]:
        return stops[0][1]
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            u = (t - t0) / (t1 - t0) if t1 > t0 else 0.0
            return mix(c0, c1, u)
    return stops[-1][1]


def linear_gradient(x0, y0, x1, y1, stops, steps=256):
    """Colour stops [(t, rgba)] along the line p0 -> p1, looked up from a table."""
    dx = x1 - x0
    dy = y1 - y0
    il = 1.0 / (dx * dx + dy * dy)
    table = [_stops_at(stops, i / (steps - 1)) for i in range(steps)]
    top = steps - 1

    def paint(x, y):
        t = ((x - x0) * dx + (y - y0) * dy) * il
        i = int(t * top + 0.5)
        return table[0 if i < 0 else top if i > top else i]

    paint.vertical = dx == 0
    return paint


def radial_gradient(cx, cy, r, stops, steps=256):
    table = [_stops_at(stops, i / (steps - 1)) for i in range(steps)]
    top = steps - 1
    ir = 1.0 / r

    def paint(x, y):
        i = int(math.hypot(x - cx, y - cy) * ir * top + 0.5)
        return table[top if i > top else i]

    return paint


# ---------------------------------------------------------------- canvas


def scaled(s, k):
    """The shape drawn k times larger about the origin (distances scale with it)."""
    g = s.f
    ik = 1.0 / k

    def f(x, y):
        return g(x * ik, y * ik) * k

    b = s.bbox
    return Shape(f, (b[0] * k, b[1] * k, b[2] * k, b[3] * k), s.lip)


def scaled_paint(paint, k):
    if isinstance(paint, tuple):
        return paint
    ik = 1.0 / k

    def at(x, y):
        return paint(x * ik, y * ik)

    at.vertical = getattr(paint, "vertical", False)
    return at


class Canvas:
    """`scale` maps design coordinates to pixels: a 144-pixel canvas of scale 144/256 shows what was
    designed for 256. `palette` asks the PNG writer to cut the colours down to 256 (the picture cards)."""

    def __init__(self, w, h, scale=1.0, palette=False):
        self.w = w
        self.h = h
        self.scale = scale
        self.palette = palette
        n = w * h
        self.r = [0.0] * n
        self.g = [0.0] * n
        self.b = [0.0] * n
        self.a = [0.0] * n

    def fill(self, shape, paint, soft=0.0, opacity=1.0):
        """Paints `shape` over the canvas. `soft` widens the edge (blur radius in design pixels, for
        shadows)."""
        if self.scale != 1.0:
            shape = scaled(shape, self.scale)
            paint = scaled_paint(paint, self.scale)
            soft *= self.scale
        width = 1.0 + soft
        half = width * 0.5
        bx0, by0, bx1, by1 = shape.bbox
        pad = half + 1.0
        x0 = max(0, int(math.floor(bx0 - pad)))
        y0 = max(0, int(math.floor(by0 - pad)))
        x1 = min(self.w, int(math.ceil(bx1 + pad)))
        y1 = min(self.h, int(math.ceil(by1 + pad)))
        if x0 >= x1 or y0 >= y1:
            return
        f = shape.f
        lip = shape.lip
        inv_w = 1.0 / width
        smooth = soft > 0.0
        for by in range(y0, y1, BLOCK):
            bh = min(BLOCK, y1 - by)
            # Classify the blocks of this band: outside (skipped), inside (filled as spans) or on an edge.
            runs = []
            for bx in range(x0, x1, BLOCK):
                bw = min(BLOCK, x1 - bx)
                reach = math.hypot(bw - 1, bh - 1) * 0.5 * lip + 1e-6
                d = f(bx + bw * 0.5, by + bh * 0.5)
                if d - reach >= half:
                    continue
                state = 1 if d + reach <= -half else 2
                if runs and state == 1 and runs[-1][2] == 1 and runs[-1][1] == bx:
                    runs[-1][1] = bx + bw
                else:
                    runs.append([bx, bx + bw, state])
            for y in range(by, by + bh):
                yc = y + 0.5
                row = y * self.w
                for sx, ex, state in runs:
                    if state == 1:
                        self._span(row, sx, ex, yc, paint, opacity)
                        continue
                    for x in range(sx, ex):
                        t = 0.5 - f(x + 0.5, yc) * inv_w
                        if t <= 0.0:
                            continue
                        if t > 1.0:
                            t = 1.0
                        elif smooth:
                            t = t * t * (3.0 - 2.0 * t)
                        self._blend(row + x, paint if isinstance(paint, tuple) else paint(x + 0.5, yc), t * opacity)

    def _blend(self, i, colour, c):
        cr, cg, cb, ca = colour
        sa = ca * c
        if sa <= 0.0:
            return
        k = 1.0 - sa
        self.r[i] = cr * sa + self.r[i] * k
        self.g[i] = cg * sa + self.g[i] * k
        self.b[i] = cb * sa + self.b[i] * k
        self.a[i] = sa + self.a[i] * k

    def _span(self, row, sx, ex, yc, paint, opacity):
        s = row + sx
        e = row + ex
        if isinstance(paint, tuple) or getattr(paint, "vertical", False):
            cr, cg, cb, ca = paint if isinstance(paint, tuple) else paint(sx + 0.5, yc)
            sa = ca * opacity
            if sa <= 0.0:
                return
            n = e - s
            if sa >= 1.0:
                self.r[s:e] = [cr] * n
                self.g[s:e] = [cg] * n
                self.b[s:e] = [cb] * n
                self.a[s:e] = [1.0] * n
                return
            k = 1.0 - sa
            pr, pg, pb = cr * sa, cg * sa, cb * sa
            self.r[s:e] = [pr + v * k for v in self.r[s:e]]
            self.g[s:e] = [pg + v * k for v in self.g[s:e]]
            self.b[s:e] = [pb + v * k for v in self.b[s:e]]
            self.a[s:e] = [sa + v * k for v in self.a[s:e]]
            return
        for x in range(sx, ex):
            self._blend(row + x, paint(x + 0.5, yc), opacity)

    def copy(self):
        cv = Canvas(self.w, self.h, self.scale, self.palette)
        cv.r, cv.g, cv.b, cv.a = self.r[:], self.g[:], self.b[:], self.a[:]
        return cv

    def stroke(self, shape, width, paint, opacity=1.0):
        self.fill(ring(shape, width * 0.5), paint, opacity=opacity)

    def rgba_rows(self):
        """Straight-alpha 8-bit rows."""
        n = self.w * self.h
        alpha = self.a
        data = bytearray(4 * n)
        data[3::4] = bytes([int(a * 255.0 + 0.5) for a in alpha])
        scale = [255.0 / a if a > 0.0 else 0.0 for a in alpha]
        for ch, chan in enumerate((self.r, self.g, self.b)):
            data[ch::4] = bytes([int(v * k + 0.5) for v, k in zip(chan, scale)])
        stride = 4 * self.w
        return [bytes(data[y * stride : (y + 1) * stride]) for y in range(self.h)]

    def blit(self, src, ox, oy):
        """Copies another canvas over this one (source over), for contact sheets."""
        for y in range(src.h):
            ty = oy + y
            if not 0 <= ty < self.h:
                continue
            for x in range(src.w):
                tx = ox + x
                if not 0 <= tx < self.w:
                    continue
                i = y * src.w + x
                j = ty * self.w + tx
                sa = src.a[i]
                k = 1.0 - sa
                self.r[j] = src.r[i] + self.r[j] * k
                self.g[j] = src.g[i] + self.g[j] * k
                self.b[j] = src.b[i] + self.b[j] * k
                self.a[j] = sa + self.a[j] * k

    def png(self):
        rows = self.rgba_rows()
        if self.palette:
            palette, index_rows = quantize.quantize(rows)
            return png_writer.encode(self.w, self.h, rows, palette, index_rows)
        return png_writer.encode(self.w, self.h, rows)


