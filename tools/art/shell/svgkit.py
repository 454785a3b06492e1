"""Small SVG building blocks shared by the shell drawings."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import outline  # noqa: E402
import style  # noqa: E402

import metrics  # noqa: E402

OUT = style.OUTLINE
SW = style.OUTLINE_WIDTH


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    """Colour a moved towards b by t (0..1)."""
    ra, rb = _rgb(a), _rgb(b)
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ra, rb))


def light(c, t):
    return mix(c, "#ffffff", t)


def dark(c, t):
    # Shade towards the warm outline brown rather than black, so shadows stay friendly.
    return mix(c, OUT, t)


def soft(c, t=0.55):
    """Paler, less saturated version of a palette colour, for backdrops."""
    return mix(c, style.CREAM, t)


def f(v):
    """Number formatting that keeps files short and stable."""
    return f"{round(v, 2):g}"


class Canvas:
    """One SVG document being drawn; hands out unique paint ids."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._n = 0

    def _id(self, kind):
        self._n += 1
        return f"{kind}{self._n}"

    def grad(self, top, bottom, vertical=True, stops=None):
        gid = self._id("g")
        if stops is None:
            self.defs.append(style.linear_gradient(gid, top, bottom, vertical))
        else:
            x2, y2 = ("0", "1") if vertical else ("1", "0")
            s = "".join(f'<stop offset="{f(o)}" stop-color="{c}"/>' for o, c in stops)
            self.defs.append(f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, inner, outer, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self._id("r")
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        self.defs.append(
            f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fx="{f(fx)}" fy="{f(fy)}">'
            f'<stop offset="0" stop-color="{inner}"/><stop offset="1" stop-color="{outer}"/></radialGradient>'
        )
        return f"url(#{gid})"

    def radial_alpha(self, color, a0, a1):
        gid = self._id("r")
        self.defs.append(
            f'<radialGradient id="{gid}"><stop offset="0" stop-color="{color}" stop-opacity="{f(a0)}"/>'
            f'<stop offset="1" stop-color="{color}" stop-opacity="{f(a1)}"/></radialGradient>'
        )
        return f"url(#{gid})"

    def clip_rect(self, x, y, w, h, rx=0):
        cid = self._id("c")
        self.defs.append(
            f'<clipPath id="{cid}"><rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}"/></clipPath>'
        )
        return f"url(#{cid})"

    def add(self, *parts):
        self.body.extend(parts)

    def svg(self, opacity=1.0):
        body = "".join(self.body)
        if opacity < 1:
            body = f'<g opacity="{f(opacity)}">{body}</g>'
        return style.svg(self.w, self.h, body, "".join(self.defs))


def stroke(sw=SW, color=OUT):
    return f'stroke="{color}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"'


def rect(x, y, w, h, rx, fill, sw=SW, extra=""):
    s = stroke(sw) if sw else ""
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" fill="{fill}" {s} {extra}/>'


def circle(cx, cy, r, fill, sw=SW, extra=""):
    s = stroke(sw) if sw else ""
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}" {s} {extra}/>'


def ellipse(cx, cy, rx, ry, fill, sw=SW, extra=""):
    s = stroke(sw) if sw else ""
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}" {s} {extra}/>'


def path(d, fill, sw=SW, extra=""):
    s = stroke(sw) if sw else ""
    return f'<path d="{d}" fill="{fill}" {s} {extra}/>'


def group(inner, x=0, y=0, s=1, rot=0, extra=""):
    t = []
    if x or y:
        t.append(f"translate({f(x)} {f(y)})")
    if rot:
        t.append(f"rotate({f(rot)})")
    if s != 1:
        t.append(f"scale({f(s)})")
    tr = f' transform="{" ".join(t)}"' if t else ""
    return f"<g{tr} {extra}>{''.join(inner) if isinstance(inner, list) else inner}</g>"


def label(x, y, content, size, fill="#ffffff", edge=OUT, edge_w=None, anchor="middle", spacing=0):
    """Text with a rounded outline drawn behind the fill, readable on any colour."""
    edge_w = max(4.0, size * 0.16) if edge_w is None else edge_w
    return style.text(
        x, y, content, size, fill=fill, anchor=anchor, spacing=spacing,
        extra=f'stroke="{edge}" stroke-width="{f(edge_w)}" stroke-linejoin="round" paint-order="stroke"',
    )


def plain_text(x, y, content, size, fill=OUT, anchor="middle"):
    return style.text(x, y, content, size, fill=fill, anchor=anchor)


def bubbly(c, x, y, content, size, top, bottom, wobble=0.07, edge=OUT, rim="#ffffff"):
    """Big sticker-like letters: dark edge, white rim, gradient fill, bouncing baseline."""
    d = size * wobble
    spans = []
    gap = 0.0
    prev = 0.0
    for i, ch in enumerate(content):
        if ch == " ":
            gap += metrics.width(" ", size)
            continue
        # Alternate the baseline so the word looks hand-placed; each letter moves from the previous one.
        target = d * math.sin(i * 2.1)
        spans.append(outline.Span(ch, gap, target - prev))
        prev, gap = target, 0.0
    letters = outline.path_data(x, y, spans, size, "bold", "middle")
    fill = c.grad(top, bottom)
    ew = size * 0.24
    rw = size * 0.12
    return (
        f'<path d="{letters}" transform="translate(0 {f(size * 0.06)})" fill="{edge}" stroke="{edge}" '
        f'stroke-width="{f(ew)}" stroke-linejoin="round"/>'
        f'<path d="{letters}" fill="{rim}" stroke="{edge}" stroke-width="{f(ew)}" stroke-linejoin="round"/>'
        f'<path d="{letters}" fill="{rim}" stroke="{rim}" stroke-width="{f(rw)}" stroke-linejoin="round"/>'
        f'<path d="{letters}" fill="{fill}"/>'
    )


def star_path(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append(f"{f(cx + r * math.cos(a))},{f(cy + r * math.sin(a))}")
    return "M" + " L".join(pts) + " Z"


def heart_path(cx, cy, s):
    # A heart about 2s wide, its dip at (cx, cy - 0.45s).
    return (
        f"M{f(cx)},{f(cy + s * 0.9)} "
        f"C{f(cx - s * 1.2)},{f(cy + s * 0.1)} {f(cx - s * 1.0)},{f(cy - s * 0.95)} {f(cx)},{f(cy - s * 0.45)} "
        f"C{f(cx + s * 1.0)},{f(cy - s * 0.95)} {f(cx + s * 1.2)},{f(cy + s * 0.1)} {f(cx)},{f(cy + s * 0.9)} Z"
    )
