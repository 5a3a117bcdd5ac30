"""Writes the game's pictures as small PNG files.

A picture of at most 256 distinct colours is written with a palette (colour type 3, one byte a
pixel, transparency in tRNS); the others as 8-bit RGBA. Each row gets the filter that suits it and the
whole image is deflated at level 9; of a few such encodings the smallest is kept, so the file never
grows for the choice. The output depends only on the pixels (and zlib), so every run writes the same
bytes.
"""

import struct
import zlib

# Cost of a filtered byte for choosing a row's filter: its magnitude as a signed value.
_COST = bytes(min(i, 256 - i) for i in range(256))


def _lanes(data):
    """Spreads bytes into 16-bit lanes of one big integer, so bytewise sums need no Python loop."""
    wide = bytearray(2 * len(data))
    wide[1::2] = data
    return int.from_bytes(wide, "big")


def _unlanes(value, n):
    return value.to_bytes(2 * n, "big")[1::2]


def _paeth(raw, prev, bpp):
    out = bytearray(len(raw))
    for i in range(len(raw)):
        a = raw[i - bpp] if i >= bpp else 0
        b = prev[i]
        c = prev[i - bpp] if i >= bpp else 0
        p = a + b - c
        pa = abs(p - a)
        pb = abs(p - b)
        pc = abs(p - c)
        pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
        out[i] = (raw[i] - pred) & 0xFF
    return bytes(out)


def filtered_rows(rows, bpp):
    """[(filter type, filtered bytes) for each of the five filters] per row."""
    n = len(rows[0])
    bias = int.from_bytes(b"\x01\x00" * n, "big")  # +256 per lane keeps lanes from borrowing
    low = int.from_bytes(b"\x00\xff" * n, "big")
    prev = bytes(n)
    prev_l = _lanes(prev)
    out = []
    for raw in rows:
        raw_l = _lanes(raw)
        left_l = _lanes(bytes(bpp) + raw[:-bpp])
        out.append(
            [
                (0, raw),
                (1, _unlanes(raw_l + bias - left_l, n)),
                (2, _unlanes(raw_l + bias - prev_l, n)),
                (3, _unlanes(raw_l + bias - (((left_l + prev_l) >> 1) & low), n)),
                (4, _paeth(raw, prev, bpp)),
            ]
        )
        prev, prev_l = raw, raw_l
    return out


def _deflate(data):
    best = None
    for strategy in (zlib.Z_DEFAULT_STRATEGY, zlib.Z_FILTERED):
        c = zlib.compressobj(9, zlib.DEFLATED, 15, 9, strategy)
        z = c.compress(data) + c.flush()
        if best is None or len(z) < len(best):
            best = z
    return best


def _best_stream(rows, bpp):
    """The smallest deflated stream among: one filter for every row (each of the five), and per row
    the filter whose bytes are smallest as signed values (the usual heuristic)."""
    cands = filtered_rows(rows, bpp)
    streams = [b"".join(bytes([k]) + c[k][1] for c in cands) for k in range(5)]
    streams.append(b"".join(bytes([b[0]]) + b[1] for b in (min(c, key=lambda f: sum(f[1].translate(_COST))) for c in cands)))
    return min((_deflate(s) for s in streams), key=len)


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def _png(w, h, colour_type, extra, idat):
    ihdr = struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0)
    chunks = [_chunk(b"IHDR", ihdr)] + [_chunk(k, d) for k, d in extra] + [_chunk(b"IDAT", idat), _chunk(b"IEND", b"")]
    return b"\x89PNG\r\n\x1a\n" + b"".join(chunks)


def encode_rgba(w, h, rows):
    """8-bit RGBA rows (straight alpha) as a PNG of colour type 6."""
    return _png(w, h, 6, [], _best_stream(rows, 4))


def encode_palette(w, h, palette, index_rows):
    """Rows of palette indices as a PNG of colour type 3; `palette` holds RGBA tuples, the ones with
    transparency first, so that tRNS stops at the last of them."""
    plte = b"".join(bytes(c[:3]) for c in palette)
    alphas = [c[3] for c in palette]
    while alphas and alphas[-1] == 255:
        alphas.pop()
    extra = [(b"PLTE", plte)] + ([(b"tRNS", bytes(alphas))] if alphas else [])
    return _png(w, h, 3, extra, _best_stream(index_rows, 1))


def palette_order(colours):
    """A fixed order for a palette: transparent entries first (tRNS stays short), then by colour."""
    return sorted(colours, key=lambda c: (c[3] == 255, c[3], c))


def exact_palette(rows):
    """(palette, index rows) of RGBA rows that hold at most 256 colours, else None."""
    colours = set()
    for row in rows:
        colours.update(row[i : i + 4] for i in range(0, len(row), 4))
        if len(colours) > 256:
            return None
    palette = palette_order([tuple(c) for c in colours])
    index = {bytes(c): i for i, c in enumerate(palette)}
    return palette, [bytes(index[row[i : i + 4]] for i in range(0, len(row), 4)) for row in rows]


def encode(w, h, rows, palette=None, index_rows=None):
    """The smaller of the rows as RGBA and as a palette picture: the given palette and indices, or else
    the rows' own colours when they have at most 256."""
    if palette is None:
        exact = exact_palette(rows)
        if exact is None:
            return encode_rgba(w, h, rows)
        palette, index_rows = exact
    return min(encode_palette(w, h, palette, index_rows), encode_rgba(w, h, rows), key=len)
