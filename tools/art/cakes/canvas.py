"""A drawing surface that keeps track of the box of what is drawn.

Every art file's box is its hit area and raster size, so each primitive
grows the box by its own extent (stroke included) and the finished drawing
is written tight around it.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import outline  # noqa: E402
import style  # noqa: E402

OUTLINE = style.OUTLINE
SW = style.OUTLINE_WIDTH


def fmt(v):
    r = round(v, 2)
    if r == int(r):
        return str(int(r))
    return f"{r:.2f}".rstrip("0")


def hexrgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    ra, rb = hexrgb(a), hexrgb(b)
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ra, rb))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#3a2219", t)


class Box:
    def __init__(self, x0=math.inf, y0=math.inf, x1=-math.inf, y1=-math.inf):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1

    def empty(self):
        return self.x1 < self.x0

    def add_pt(self, x, y, m=0.0):
        self.x0 = min(self.x0, x - m)
        self.y0 = min(self.y0, y - m)
        self.x1 = max(self.x1, x + m)
        self.y1 = max(self.y1, y + m)

    def add_box(self, b):
        if not b.empty():
            self.add_pt(b.x0, b.y0)
            self.add_pt(b.x1, b.y1)

    def intersect(self, b):
        return Box(max(self.x0, b.x0), max(self.y0, b.y0), min(self.x1, b.x1), min(self.y1, b.y1))

    def corners(self):
        return [(self.x0, self.y0), (self.x1, self.y0), (self.x0, self.y1), (self.x1, self.y1)]


class Path:
    """Path builder that remembers every point it passes, for the box."""

    def __init__(self):
        self.d = []
        self.pts = []
        self.cur = (0.0, 0.0)

    def M(self, x, y):
        self.d.append(f"M{fmt(x)} {fmt(y)}")
        self.pts.append((x, y))
        self.cur = (x, y)
        return self

    def L(self, x, y):
        self.d.append(f"L{fmt(x)} {fmt(y)}")
        self.pts.append((x, y))
        self.cur = (x, y)
        return self

    def Q(self, x1, y1, x, y):
        self.d.append(f"Q{fmt(x1)} {fmt(y1)} {fmt(x)} {fmt(y)}")
        self.pts += [(x1, y1), (x, y)]
        self.cur = (x, y)
        return self

    def C(self, x1, y1, x2, y2, x, y):
        self.d.append(f"C{fmt(x1)} {fmt(y1)} {fmt(x2)} {fmt(y2)} {fmt(x)} {fmt(y)}")
        self.pts += [(x1, y1), (x2, y2), (x, y)]
        self.cur = (x, y)
        return self

    def arc(self, cx, cy, rx, ry, t0, t1, move=False):
        """Elliptical arc from angle t0 to t1 (radians; y down), as cubics."""
        n = max(1, int(math.ceil(abs(t1 - t0) / (math.pi / 2) - 1e-9)))
        dt = (t1 - t0) / n
        k = 4 / 3 * math.tan(dt / 4)
        x, y = cx + rx * math.cos(t0), cy + ry * math.sin(t0)
        if move:
            self.M(x, y)
        else:
            self.L(x, y)
        t = t0
        for _ in range(n):
            ta, tb = t, t + dt
            ax, ay = cx + rx * math.cos(ta), cy + ry * math.sin(ta)
            bx, by = cx + rx * math.cos(tb), cy + ry * math.sin(tb)
            c1 = (ax - k * rx * math.sin(ta), ay + k * ry * math.cos(ta))
            c2 = (bx + k * rx * math.sin(tb), by - k * ry * math.cos(tb))
            self.d.append(f"C{fmt(c1[0])} {fmt(c1[1])} {fmt(c2[0])} {fmt(c2[1])} {fmt(bx)} {fmt(by)}")
            self.pts.append((bx, by))
            # the curve stays close to the ellipse: sample it for the box
            for s in (0.25, 0.5, 0.75):
                tm = ta + dt * s
                self.pts.append((cx + rx * math.cos(tm), cy + ry * math.sin(tm)))
            t = tb
        self.cur = (cx + rx * math.cos(t1), cy + ry * math.sin(t1))
        return self

    def poly(self, pts, close=True):
        self.M(*pts[0])
        for p in pts[1:]:
            self.L(*p)
        if close:
            self.Z()
        return self

    def smooth(self, pts, close=False, move=True):
        """Catmull-Rom spline through the points."""
        n = len(pts)
        if move:
            self.M(*pts[0])
        else:
            self.L(*pts[0])
        rng = range(n if close else n - 1)
        for i in rng:
            p0 = pts[(i - 1) % n] if (close or i > 0) else pts[i]
            p1 = pts[i]
            p2 = pts[(i + 1) % n]
            p3 = pts[(i + 2) % n] if (close or i + 2 < n) else p2
            c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
            c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
            self.C(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
        if close:
            self.Z()
        return self

    def Z(self):
        self.d.append("Z")
        return self

    def text(self):
        return " ".join(self.d)

    def box(self):
        b = Box()
        for x, y in self.pts:
            b.add_pt(x, y)
        return b


def _paint(fill, stroke, sw, opacity, extra):
    a = [f'fill="{fill}"']
    if stroke:
        a.append(f'stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round" stroke-linecap="round"')
    if opacity is not None and opacity < 1:
        a.append(f'opacity="{fmt(opacity)}"')
    if extra:
        a.append(extra)
    return " ".join(a)


class Canvas:
    def __init__(self, ids=None):
        self.body = []
        self.defs = [] if ids is None else ids["defs"]
        self._ids = ids if ids is not None else {"n": 0, "defs": self.defs}
        self.box = Box()

    # --- bookkeeping -------------------------------------------------
    def uid(self, prefix="g"):
        self._ids["n"] += 1
        return f"{prefix}{self._ids['n']}"

    def sub(self):
        return Canvas(self._ids)

    def add(self, markup, box):
        self.body.append(markup)
        if box is not None:
            self.box.add_box(box)

    def grad(self, stops, x1=0, y1=0, x2=0, y2=1):
        """A linear gradient in the object's box; stops: [(offset, colour[, opacity])]."""
        gid = self.uid("lg")
        s = "".join(
            f'<stop offset="{fmt(st[0])}" stop-color="{st[1]}"'
            + (f' stop-opacity="{fmt(st[2])}"' if len(st) > 2 else "")
            + "/>"
            for st in stops
        )
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}">{s}</linearGradient>'
        )
        return f"url(#{gid})"

    def rgrad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self.uid("rg")
        s = "".join(
            f'<stop offset="{fmt(st[0])}" stop-color="{st[1]}"'
            + (f' stop-opacity="{fmt(st[2])}"' if len(st) > 2 else "")
            + "/>"
            for st in stops
        )
        f = ""
        if fx is not None:
            f = f' fx="{fmt(fx)}" fy="{fmt(fy)}"'
        self.defs.append(f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{f}>{s}</radialGradient>')
        return f"url(#{gid})"

    # --- primitives --------------------------------------------------
    def circle(self, cx, cy, r, fill, stroke=OUTLINE, sw=SW, opacity=None, extra=""):
        m = sw / 2 if stroke else 0
        b = Box(cx - r - m, cy - r - m, cx + r + m, cy + r + m)
        self.add(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {_paint(fill, stroke, sw, opacity, extra)}/>', b)

    def ellipse(self, cx, cy, rx, ry, fill, stroke=OUTLINE, sw=SW, opacity=None, extra="", angle=0):
        m = sw / 2 if stroke else 0
        hx, hy = rx, ry
        if angle:
            t = math.radians(angle)
            hx = math.hypot(rx * math.cos(t), ry * math.sin(t))
            hy = math.hypot(rx * math.sin(t), ry * math.cos(t))
            extra = (extra + f' transform="rotate({fmt(angle)} {fmt(cx)} {fmt(cy)})"').strip()
        b = Box(cx - hx - m, cy - hy - m, cx + hx + m, cy + hy + m)
        self.add(
            f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" {_paint(fill, stroke, sw, opacity, extra)}/>', b
        )

    def rect(self, x, y, w, h, fill, rx=0, stroke=OUTLINE, sw=SW, opacity=None, extra=""):
        m = sw / 2 if stroke else 0
        b = Box(x - m, y - m, x + w + m, y + h + m)
        r = f' rx="{fmt(rx)}"' if rx else ""
        self.add(
            f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{r} {_paint(fill, stroke, sw, opacity, extra)}/>', b
        )

    def path(self, p, fill, stroke=OUTLINE, sw=SW, opacity=None, extra=""):
        m = sw / 2 + (0.5 if stroke else 0) if stroke else 0
        b = p.box()
        b = Box(b.x0 - m, b.y0 - m, b.x1 + m, b.y1 + m)
        self.add(f'<path d="{p.text()}" {_paint(fill, stroke, sw, opacity, extra)}/>', b)

    def line(self, x1, y1, x2, y2, stroke=OUTLINE, sw=SW, opacity=None, extra=""):
        p = Path().M(x1, y1).L(x2, y2)
        self.path(p, "none", stroke, sw, opacity, extra)

    def polyline(self, pts, stroke=OUTLINE, sw=SW, opacity=None, smooth=False, extra=""):
        p = Path()
        if smooth:
            p.smooth(pts)
        else:
            p.poly(pts, close=False)
        self.path(p, "none", stroke, sw, opacity, extra)

    def text(self, x, y, content, size, fill=OUTLINE, anchor="middle", stroke=None, sw=0, weight="bold", extra=""):
        """Words in the game's font, drawn as glyph outlines; x, y is the baseline anchor."""
        w = text_width(content, size)
        if anchor == "middle":
            x0 = x - w / 2
        elif anchor == "end":
            x0 = x - w
        else:
            x0 = x
        m = sw / 2 if stroke else 0
        b = Box(x0 - m, y - size * 0.82 - m, x0 + w + m, y + size * 0.22 + m)
        paint = f'fill="{fill}"'
        if stroke:
            paint += f' stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round" paint-order="stroke"'
        self.add(outline.element(x, y, content, size, f"{paint} {extra}", weight, anchor), b)

    # --- groups ------------------------------------------------------
    def group(self, sub, clip=None, opacity=None, matrix=None):
        """Put a sub-canvas in, optionally clipped by a Path or moved by an affine matrix."""
        attrs = []
        b = Box()
        b.add_box(sub.box)
        if matrix is not None:
            a, bb, c, d, e, f = matrix
            nb = Box()
            for x, y in b.corners():
                nb.add_pt(a * x + c * y + e, bb * x + d * y + f)
            b = nb
            attrs.append(f'transform="matrix({" ".join(fmt(v) for v in matrix)})"')
        if clip is not None:
            cid = self.uid("cp")
            self.defs.append(f'<clipPath id="{cid}"><path d="{clip.text()}"/></clipPath>')
            attrs.append(f'clip-path="url(#{cid})"')
            b = b.intersect(clip.box())
        if opacity is not None:
            attrs.append(f'opacity="{fmt(opacity)}"')
        self.add(f'<g {" ".join(attrs)}>{"".join(sub.body)}</g>', None if b.empty() else b)

    # --- output ------------------------------------------------------
    def document(self, pad=0.5):
        """The SVG text and its placement (x, y) in this canvas's coordinates."""
        b = self.box
        x0 = math.floor(b.x0 - pad)
        y0 = math.floor(b.y0 - pad)
        x1 = math.ceil(b.x1 + pad)
        y1 = math.ceil(b.y1 + pad)
        w, h = x1 - x0, y1 - y0
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        body = style.single_paint_opacity("".join(self.body))
        inner = f'<g transform="translate({fmt(-x0)} {fmt(-y0)})">{body}</g>' if (x0 or y0) else body
        doc = (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f"{defs}{inner}</svg>\n"
        )
        return doc, x0, y0, w, h


def rot(deg, cx=0.0, cy=0.0):
    """Affine matrix of a rotation about (cx, cy)."""
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (c, s, -s, c, cx - c * cx + s * cy, cy - s * cx - c * cy)


def scale_about(sx, sy, cx, cy):
    return (sx, 0, 0, sy, cx - sx * cx, cy - sy * cy)


# Rough advance widths of the bold rounded font, in ems, for sizing ribbons.
_NARROW = set("il.,:;!'|jI1")
_WIDE = set("mwMW@")


def text_width(s, size):
    w = 0.0
    for ch in s:
        if ch == " ":
            w += 0.27
        elif ch in _NARROW:
            w += 0.28
        elif ch in _WIDE:
            w += 0.8
        elif ch.isupper() or ch.isdigit():
            w += 0.6
        else:
            w += 0.52
    return w * size
