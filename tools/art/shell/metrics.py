"""Advance widths of the bold game font, read from its OpenType tables.

Used to check that labels fit their buttons and cards; falls back to a
rough estimate when the font file is not installed.
"""

import struct

FONT_FILES = (
    "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
    "/usr/share/fonts/truetype/comic-neue/ComicNeue-Bold.ttf",
)

_cache = {}


def _load():
    if "widths" in _cache:
        return _cache["widths"]
    widths = None
    for name in FONT_FILES:
        try:
            with open(name, "rb") as fh:
                data = fh.read()
        except OSError:
            continue
        widths = _parse(data)
        break
    _cache["widths"] = widths
    return widths


def _parse(data):
    num = struct.unpack_from(">H", data, 4)[0]
    tables = {}
    for i in range(num):
        tag, _, off, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        tables[tag.decode("latin-1")] = off
    head = tables["head"]
    units = struct.unpack_from(">H", data, head + 18)[0]
    hhea = tables["hhea"]
    n_hmetrics = struct.unpack_from(">H", data, hhea + 34)[0]
    hmtx = tables["hmtx"]
    advances = [struct.unpack_from(">H", data, hmtx + 4 * i)[0] for i in range(n_hmetrics)]

    cmap = tables["cmap"]
    n_sub = struct.unpack_from(">H", data, cmap + 2)[0]
    sub = None
    for i in range(n_sub):
        pid, eid, off = struct.unpack_from(">HHI", data, cmap + 4 + 8 * i)
        if struct.unpack_from(">H", data, cmap + off)[0] == 4 and (pid, eid) in ((3, 1), (0, 3), (0, 4)):
            sub = cmap + off
            break
    glyph_of = {}
    if sub is not None:
        seg2 = struct.unpack_from(">H", data, sub + 6)[0]
        segs = seg2 // 2
        ends = struct.unpack_from(f">{segs}H", data, sub + 14)
        starts = struct.unpack_from(f">{segs}H", data, sub + 16 + seg2)
        deltas = struct.unpack_from(f">{segs}h", data, sub + 16 + 2 * seg2)
        ro_pos = sub + 16 + 3 * seg2
        ranges = struct.unpack_from(f">{segs}H", data, ro_pos)
        for s in range(segs):
            for code in range(starts[s], min(ends[s], 0x24F) + 1):
                if ranges[s] == 0:
                    g = (code + deltas[s]) & 0xFFFF
                else:
                    at = ro_pos + 2 * s + ranges[s] + 2 * (code - starts[s])
                    g = struct.unpack_from(">H", data, at)[0]
                    if g:
                        g = (g + deltas[s]) & 0xFFFF
                glyph_of[code] = g
    out = {}
    for code, g in glyph_of.items():
        out[chr(code)] = advances[min(g, len(advances) - 1)] / units
    return out


def width(content, size, spacing=0):
    """Width of one line of bold text in stage units."""
    widths = _load()
    if widths is None:
        return len(content) * size * 0.52 + spacing * len(content)
    return sum(widths.get(ch, 0.55) for ch in content) * size + spacing * len(content)
