"""Geometry of one cake tier, seen a little from above.

Local coordinates: the origin is the centre of the tier's top ellipse, y down.
The side runs from v = 0 (top edge) to v = h (bottom edge); a point of the
side's front at angle th (degrees, -90 left, 0 front, 90 right) and depth v
is (rx sin th, v + ry cos th).
"""

import math

from canvas import Path


class Tier:
    def __init__(self, w, h, ry, above=None, top=False):
        self.w = w
        self.rx = w / 2
        self.h = h
        self.ry = ry
        # (rx, ry) of the tier that sits on this one, if any
        self.above = above
        # the top tier carries the doll and the candles
        self.top = top
        self.k = w / 320
        self.ks = 0.55 + 0.45 * self.k
        # decorations on a small tier stay near full size, and closer together, so that they still read
        self.kd = max(self.ks, 0.92)
        self.dense = 1.35 if self.k < 0.6 else 1.0

    def key(self):
        a = "x" if self.above is None else f"{self.above[0]:g}"
        return f"w{self.w:g}h{self.h:g}a{a}"

    def sp(self, th, v):
        t = math.radians(th)
        return (self.rx * math.sin(t), v + self.ry * math.cos(t))

    def side(self, grow=0.0):
        rx, ry, h = self.rx + grow, self.ry + grow * 0.3, self.h
        p = Path()
        p.M(-rx, 0)
        p.L(-rx, h)
        p.arc(0, h, rx, ry, math.pi, 0)
        p.L(rx, 0)
        p.arc(0, 0, rx, ry, 0, math.pi)
        p.Z()
        return p

    def band(self, v0, v1, th0=-90, th1=90, grow=0.0, n=None):
        """The side's front between depths v0 and v1 (curved with the tier)."""
        p = Path()
        if n is None:
            n = max(2, min(24, int(abs(th1 - th0) / 7.5)))
        top = [self.sp(th0 + (th1 - th0) * i / n, v0) for i in range(n + 1)]
        bot = [self.sp(th1 - (th1 - th0) * i / n, v1) for i in range(n + 1)]
        if grow:
            top = [(x * (1 + grow / self.rx), y) for x, y in top]
            bot = [(x * (1 + grow / self.rx), y) for x, y in bot]
        p.smooth(top)
        p.L(*bot[0])
        p.smooth(bot, move=False)
        p.Z()
        return p

    def silhouette(self, grow=0.0):
        rx, ry, h = self.rx + grow, self.ry + grow * 0.5, self.h
        p = Path()
        p.arc(0, 0, rx, ry, math.pi, 2 * math.pi, move=True)
        p.L(rx, h)
        p.arc(0, h, rx, ry, 0, math.pi)
        p.Z()
        return p

    def top_ellipse(self, grow=0.0):
        p = Path()
        p.arc(0, 0, self.rx + grow, self.ry + grow * 0.5, 0, 2 * math.pi, move=True)
        p.Z()
        return p

    def front_arc_len(self, v):
        """Points along the visible front edge at depth v, evenly spaced in length."""
        pts = [self.sp(-90 + i * 0.5, v) for i in range(361)]
        acc = [0.0]
        for a, b in zip(pts, pts[1:]):
            acc.append(acc[-1] + math.dist(a, b))
        return pts, acc

    def along(self, v, n, inset=0.0):
        """n (x, y, th) spread evenly along the front at depth v."""
        return self.along_at(v, [(i + 0.5) / n for i in range(n)], inset)

    def along_at(self, v, fractions, inset=0.0):
        """(x, y, th) at these fractions (rising) of the front at depth v."""
        pts, acc = self.front_arc_len(v)
        total = acc[-1]
        out = []
        j = 0
        for f in fractions:
            target = inset + (total - 2 * inset) * f
            while j < len(acc) - 1 and acc[j + 1] < target:
                j += 1
            th = -90 + j * 0.5
            x, y = pts[j]
            out.append((x, y, th))
        return out

    def on_top_free(self, x, y, r):
        """Whether a thing of radius r at (x, y) on the top is clear of the tier above."""
        if self.above is None:
            return True
        arx, ary = self.above
        if abs(x) > arx + r * 0.7:
            return True
        # the front ledge, in front of the upper tier (this layer is drawn above it)
        edge = ary * math.sqrt(max(0.0, 1 - (x / arx) ** 2))
        return y > edge + 2.0

    def inside_top(self, x, y, m=1.0):
        return (x / (self.rx * m)) ** 2 + (y / (self.ry * m)) ** 2 <= 1.0
