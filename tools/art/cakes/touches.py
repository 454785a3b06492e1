"""Candles, toppers, stands, garlands and bows.

Candles and toppers are drawn in the local coordinates of the tier they
stand on; stands, garlands and bows in the cake's stack coordinates, whose
origin is the centre of the bottom tier's base (the top of the stand).
"""

import math

import motifs as M
import style as S
from canvas import OUTLINE, SW, Path, darken, lighten

# ------------------------------------------------------------------ candles
def flame(cv, x, y, s=1.0):
    """A flame whose wick foot is at (x, y)."""
    g = cv.rgrad([(0, "#fff6b0", 0.9), (1, "#ffd23f", 0)])
    cv.circle(x, y - 10 * s, 13 * s, g, None)
    p = Path()
    p.M(x, y - 20 * s)
    p.C(x + 7 * s, y - 10 * s, x + 6 * s, y - 1 * s, x, y)
    p.C(x - 6 * s, y - 1 * s, x - 7 * s, y - 10 * s, x, y - 20 * s)
    p.Z()
    cv.path(p, "#ff9a3c", OUTLINE, 2)
    p2 = Path()
    p2.M(x, y - 12 * s)
    p2.C(x + 3.5 * s, y - 6 * s, x + 3 * s, y - 1.5 * s, x, y - 1 * s)
    p2.C(x - 3 * s, y - 1.5 * s, x - 3.5 * s, y - 6 * s, x, y - 12 * s)
    p2.Z()
    cv.path(p2, "#ffe76a", None)


def wick(cv, x, y, s):
    cv.line(x, y, x, y - 5 * s, OUTLINE, 1.8)


def candle_spots(T, n):
    """n candle feet round the back of the top, clear of the widest figure at the centre."""
    if n == 2:
        spec = ((0.7, -0.3),)
    elif n == 4:
        spec = ((0.66, -0.5), (0.9, -0.05))
    else:
        spec = ((0.36, -0.72), (0.62, -0.5), (0.88, -0.1))
    out = []
    for fx, fy in spec:
        for side in (-1, 1):
            out.append((side * T.rx * fx, T.ry * fy))
    return sorted(out, key=lambda p: (p[1], p[0]))


def _stick(cv, x, y, w, hgt, fill, s, stripes=None, dots=None, spiral=None):
    """A candle body standing on (x, y)."""
    cv.rect(x - w / 2, y - hgt, w, hgt, fill, rx=w * 0.3, stroke=OUTLINE, sw=2.2)
    body = Path().poly([(x - w / 2, y - hgt), (x + w / 2, y - hgt), (x + w / 2, y), (x - w / 2, y)])
    if stripes or spiral:
        sub = cv.sub()
        col = stripes or spiral
        step = w * (1.0 if stripes else 0.8)
        k = 0.0
        while k < hgt + w:
            yy = y - k
            sub.path(Path().poly([(x - w / 2, yy), (x + w / 2, yy - w * 0.7), (x + w / 2, yy - w * 0.7 - step * 0.45), (x - w / 2, yy - step * 0.45)]), col, None)
            k += step
        cv.group(sub, clip=body)
        cv.rect(x - w / 2, y - hgt, w, hgt, "none", rx=w * 0.3, stroke=OUTLINE, sw=2.2)
    if dots:
        for j in range(int(hgt / (w * 0.9))):
            cv.circle(x + (w * 0.18 if j % 2 else -w * 0.18), y - w * 0.6 - j * w * 0.9, w * 0.15, dots, None)
    cv.rect(x - w / 2 + w * 0.18, y - hgt + 3, w * 0.16, hgt - 6, "#ffffff", rx=w * 0.08, stroke=None, opacity=0.45)
    wick(cv, x, y - hgt, s)
    flame(cv, x, y - hgt - 4 * s, s)


def candle_set(T, i):
    """The candles of style i: [(x, y, draw)], back first; draw(cv) draws one standing on (0, 0)."""
    s = T.ks
    n = 6 if T.k > 0.9 else 4
    spots = candle_spots(T, n)
    H = 46 * s
    W = 10 * s
    cols = (S.STRAWBERRY, S.SKY, S.LEMON, S.MINT, S.LAVENDER, S.PEACH)
    out = []

    def add(x, y, fn):
        out.append((x, y, fn))

    if i == 2:  # number-shaped: "1" and "0" side by side on the right, as large as on a big tier
        s = T.kd
        x0, y0 = T.rx * 0.56, -T.ry * 0.05
        for j, (x, y) in enumerate(((x0 - 6 * s, y0), (x0 + 34 * s, y0 + 3))):
            def one(cv, j=j):
                ch = "10"[j]
                size = 70 * s
                cv.text(0, 0, ch, size, (S.SKY, S.STRAWBERRY)[j], stroke=OUTLINE, sw=5)
                top = -size * 0.72
                wick(cv, 0, top, s)
                flame(cv, 0, top - 4 * s, s * 1.1)
            add(x, y, one)
        return out
    if i == 8:  # chunky pillars: fewer, they are wide
        spots = candle_spots(T, 4)
    for j, (x, y) in enumerate(spots):
        def one(cv, j=j):
            if i == 0:  # striped
                _stick(cv, 0, 0, W, H, "#ffffff", s, stripes=S.STRAWBERRY)
            elif i == 1:  # spiral
                _stick(cv, 0, 0, W * 1.05, H * 1.05, "#ffffff", s, spiral=(S.SKY, S.LAVENDER)[j % 2])
            elif i == 3:  # sparklers
                top = -H * 1.15
                cv.line(0, 0, 0, top, "#9a9aa8", 4 * s)
                cv.line(0, -H * 0.3, 0, top, "#5d5d6a", 1.8 * s)
                for k in range(16):
                    a = math.radians(k * 22.5 + j * 11)
                    r = (24 if k % 2 else 15) * s
                    cv.line(math.cos(a) * 3 * s, top + math.sin(a) * 3 * s, math.cos(a) * r, top + math.sin(a) * r,
                            ("#ffd23f", "#ff9a3c", "#ffffff", "#ff6f91")[k % 4], 3.4 * s)
                M.star(cv, 0, top, 7 * s, "#ffd23f", OUTLINE, 1.4, shine=False)
            elif i == 4:  # tall thin: taller than any other
                _stick(cv, 0, 0, W * 0.62, H * (1.75 if j % 2 else 1.5), cols[j % 6], s * 0.85)
            elif i == 5:  # star-topped
                cv.rect(-W / 2, -H * 0.8, W, H * 0.8, S.LAVENDER, rx=W * 0.3, stroke=OUTLINE, sw=2.2)
                M.star(cv, 0, -H * 0.8 - 5 * s, 9 * s, M.GOLD, OUTLINE, 2)
                wick(cv, 0, -H * 0.8 - 12 * s, s)
                flame(cv, 0, -H * 0.8 - 16 * s, s)
            elif i == 6:  # hearts
                cv.rect(-W * 0.3, -H * 0.5, W * 0.6, H * 0.5, "#ffffff", rx=2, stroke=OUTLINE, sw=2)
                M.heart(cv, 0, -H * 0.62, 11 * s, (M.RED, S.STRAWBERRY)[j % 2], OUTLINE, 2.2)
                wick(cv, 0, -H * 0.62 - 10 * s, s)
                flame(cv, 0, -H * 0.62 - 14 * s, s)
            elif i == 7:  # rainbow, one colour each
                _stick(cv, 0, 0, W * 1.1, H * 0.95, cols[j % 6], s)
                for k in (-1, 1):
                    cv.ellipse(k * W * 0.25, -H * 0.95 + 5 * s, W * 0.16, 4 * s, lighten(cols[j % 6], 0.5), None)
            elif i == 8:  # chunky pillars
                w, hgt = W * 2.3, H * 0.6
                cv.rect(-w / 2, -hgt, w, hgt, S.CREAM, rx=5 * s, stroke=OUTLINE, sw=2.4)
                p = Path().M(-w / 2, -hgt + 3 * s)
                for k in range(4):
                    xx = -w / 2 + w * (k + 0.5) / 4
                    p.Q(xx, -hgt + (9 if k % 2 else 5) * s, -w / 2 + w * (k + 1) / 4, -hgt + 3 * s)
                cv.path(p, "none", "#f0d9b0", 2.2)
                wick(cv, 0, -hgt, s)
                flame(cv, 0, -hgt - 4 * s, s * 1.25)
            elif i == 9:  # polka dots
                _stick(cv, 0, 0, W * 1.1, H, S.MINT, s, dots="#ffffff")
        add(x, y, one)
    return out


# ------------------------------------------------------------------ toppers
def _pick(cv, x, y0, y1, col="#f3e2c8"):
    cv.line(x, y0, x, y1, OUTLINE, 5.5)
    cv.line(x, y0, x, y1, col, 2.8)


def topper(cv, T, i):
    sx = T.rx * 0.62
    base = -T.ry * 0.3
    top = -150
    rainbow = (S.STRAWBERRY, S.PEACH, S.LEMON, S.MINT, S.SKY, S.LAVENDER)
    if i == 0:  # pennant bunting
        for x in (-sx, sx):
            _pick(cv, x, base, top - 6)
            cv.circle(x, top - 8, 5, M.GOLD, OUTLINE, 2)
        pts = [(-sx + 2 * sx * t / 20, top + 34 * math.sin(math.pi * t / 20)) for t in range(21)]
        n = 7
        for j in range(n):
            t = (j + 0.5) / n
            x = -sx + 2 * sx * t
            y = top + 34 * math.sin(math.pi * t)
            d = math.cos(math.pi * t) * 34 * math.pi / (2 * sx)
            a = math.atan(d)
            w = 13
            p0 = (x - w * math.cos(a), y - w * math.sin(a))
            p1 = (x + w * math.cos(a), y + w * math.sin(a))
            tip = (x - 27 * math.sin(a), y + 27 * math.cos(a))
            cv.path(Path().poly([p0, p1, tip]), rainbow[j % 6], OUTLINE, 2.2)
        cv.polyline(pts, OUTLINE, 2.2, smooth=True)
    elif i == 1:  # banner with words
        for x in (-sx, sx):
            _pick(cv, x, base, top + 2)
        for side in (-1, 1):
            tail = Path().poly([(side * (sx + 2), top + 6), (side * (sx + 34), top + 4), (side * (sx + 22), top + 19), (side * (sx + 34), top + 34), (side * (sx + 2), top + 32)])
            cv.path(tail, darken(S.RASPBERRY, 0.15), OUTLINE, 2.4)
        p = Path()
        p.M(-sx - 8, top - 2).Q(0, top - 22, sx + 8, top - 2).L(sx + 8, top + 30).Q(0, top + 10, -sx - 8, top + 30).Z()
        cv.path(p, S.RASPBERRY, OUTLINE, 2.6)
        cv.text(0, top + 17, "HAPPY BIRTHDAY", 18, "#ffffff", stroke=OUTLINE, sw=3)
    elif i == 2:  # rainbow arch
        for j, c in enumerate(rainbow):
            r = 100 - j * 10
            p = Path().arc(0, top + 40, r, r * 0.85, math.pi, 2 * math.pi, move=True)
            cv.path(p, "none", OUTLINE, 12)
        for j, c in enumerate(rainbow):
            r = 100 - j * 10
            p = Path().arc(0, top + 40, r, r * 0.85, math.pi, 2 * math.pi, move=True)
            cv.path(p, "none", c, 8)
        for x in (-95, 95):
            _pick(cv, x * 0.92, base, top + 46)
            for dx, dy, r in ((-12, 2, 11), (0, -6, 14), (13, 1, 11), (0, 8, 11)):
                cv.circle(x + dx, top + 42 + dy, r, "#ffffff", OUTLINE, 2.4)
            for dx, dy, r in ((-12, 2, 10), (0, -6, 13), (13, 1, 10), (0, 8, 10)):
                cv.circle(x + dx, top + 42 + dy, r, "#ffffff", None)
    elif i == 3:  # stars
        _pick(cv, 0, base, top - 10)
        M.star(cv, 0, top - 18, 26, M.GOLD, OUTLINE, 2.6)
        for x, h, r, c in ((-sx * 0.8, 128, 17, S.LEMON), (sx * 0.8, 128, 17, S.LEMON), (-sx * 1.1, 100, 12, S.SKY), (sx * 1.1, 100, 12, S.SKY)):
            _pick(cv, x, base, -h)
            M.star(cv, x, -h - 6, r, c, OUTLINE, 2.2)
    elif i == 4:  # hearts
        _pick(cv, 0, base, top)
        M.heart(cv, 0, top - 14, 32, S.RASPBERRY, OUTLINE, 2.6)
        cv.text(0, top - 8, "LOVE", 17, "#ffffff", stroke=OUTLINE, sw=2.5)
        for x in (-sx, sx):
            _pick(cv, x, base, -118)
            M.heart(cv, x, -126, 15, S.STRAWBERRY, OUTLINE, 2.2)
    elif i == 5:  # crown
        _pick(cv, -24, base, top + 20)
        _pick(cv, 24, base, top + 20)
        y = top + 10
        p = Path().poly([(-44, y + 16), (-52, y - 30), (-26, y - 8), (0, y - 42), (26, y - 8), (52, y - 30), (44, y + 16)])
        cv.path(p, M.GOLD, OUTLINE, 2.8)
        cv.rect(-46, y + 8, 92, 14, "#e8ad35", rx=5, stroke=OUTLINE, sw=2.6)
        for x, c in ((-26, S.SKY), (0, S.RASPBERRY), (26, S.MINT)):
            cv.circle(x, y + 15, 4.5, c, OUTLINE, 1.6)
        for x, yy in ((-52, y - 30), (0, y - 42), (52, y - 30)):
            M.pearl(cv, x, yy, 6, S.ICING, OUTLINE, 2)
    elif i == 6:  # letter picks
        letters = [("Y", S.STRAWBERRY), ("U", S.SKY), ("M", S.MINT), ("!", S.LEMON)]
        for j, (ch, c) in enumerate(letters):
            t = (j + 0.5) / 4
            x = -sx * 1.05 + 2 * sx * 1.05 * t
            y = top + 20 - 20 * math.sin(math.pi * t)
            _pick(cv, x, base, y)
            cv.text(x, y + 6, ch, 46, c, stroke=OUTLINE, sw=6)
    elif i == 7:  # balloons
        knot = (0, -112)
        specs = [(-62, -150, S.SKY), (-30, -176, S.STRAWBERRY), (6, -190, S.LEMON), (38, -172, S.MINT), (66, -146, S.LAVENDER)]
        for x, y, c in specs:
            cv.path(Path().M(x, y).Q((x + knot[0]) / 2 + 6, (y + knot[1]) / 2, knot[0], knot[1]), "none", OUTLINE, 1.6)
        for x, y, c in specs:
            M.balloon(cv, x, y, 22, c, string_len=0.0)
        _pick(cv, 0, base, knot[1])
        M.bow(cv, 0, knot[1], 10, S.RASPBERRY, OUTLINE, 2, tails=False)
    elif i == 8:  # moon and stars
        _pick(cv, 0, base, top + 10)
        p = Path()
        p.arc(0, top - 10, 32, 32, math.radians(60), math.radians(300), move=True)
        p.arc(12, top - 14, 24, 26, math.radians(-70), math.radians(-290))
        p.Z()
        cv.path(p, S.LEMON, OUTLINE, 2.6)
        cv.circle(-10, top + 2, 2.6, CHEEK_MOON, None)
        cv.circle(-18, top - 12, 2.2, OUTLINE, None)
        for x, y, r in ((-sx, -120, 12), (sx, -132, 14), (sx * 0.55, -172, 9), (-sx * 0.6, -178, 8)):
            cv.line(x, y, x, base if abs(x) > sx * 0.9 else y + 30, OUTLINE, 1.4)
            M.star(cv, x, y, r, M.GOLD, OUTLINE, 2)
    elif i == 9:  # wooden sign
        for x in (-sx * 0.7, sx * 0.7):
            _pick(cv, x, base, top + 20, "#c98b5e")
        g = cv.grad([(0, "#e2b07a"), (1, "#c98b5e")])
        cv.rect(-88, top - 14, 176, 50, g, rx=10, stroke=OUTLINE, sw=2.8)
        for y in (top - 2, top + 14, top + 26):
            cv.path(Path().M(-78, y).Q(-20, y - 3, 78, y + 1), "none", darken("#c98b5e", 0.2), 1.4, opacity=0.6)
        cv.text(0, top + 22, "Sweet!", 34, S.RASPBERRY, stroke="#ffffff", sw=5)


CHEEK_MOON = "#ff9fb5"


# ------------------------------------------------------------------ stands
PLATE_RX, PLATE_RY, PLATE_T = 188, 34, 9
FOOT_Y = 70  # the bottom of the stand, below the top of its plate


def _plate_ring(rx, ry, hole):
    """The plate's top, less the footprint of the tier standing on it.

    The footprint runs up to the back of the plate, so that a stand drawn in
    front of the cake never covers the cake's side.
    """
    if not hole:
        return Path().arc(0, 0, rx, ry, 0, 2 * math.pi, move=True).Z()
    hx, hy = hole
    a = math.acos(hx / rx)
    p = Path().arc(0, 0, rx, ry, -a, math.pi + a, move=True)
    p.L(-hx, 0)
    p.arc(0, 0, hx, hy, math.pi, 0)
    p.Z()
    return p


def _plate_side(rx, ry, t):
    p = Path()
    p.M(-rx, 0)
    p.arc(0, 0, rx, ry, math.pi, 0)
    p.L(rx, t)
    p.arc(0, t, rx, ry, 0, math.pi)
    p.Z()
    return p


def _pedestal(cv, fill, neck=25, foot=72, rings=None, grad=True):
    g = cv.grad([(0, darken(fill, 0.15)), (0.4, lighten(fill, 0.25)), (1, darken(fill, 0.2))], x2=1, y2=0) if grad else fill
    p = Path()
    y0 = PLATE_RY + PLATE_T - 2
    p.M(-neck - 4, y0)
    p.Q(-neck + 2, y0 + 8, -neck, FOOT_Y - 16)
    p.Q(-foot * 0.5, FOOT_Y - 12, -foot, FOOT_Y - 4)
    p.Q(-foot, FOOT_Y + 2, 0, FOOT_Y + 1)
    p.Q(foot, FOOT_Y + 2, foot, FOOT_Y - 4)
    p.Q(foot * 0.5, FOOT_Y - 12, neck, FOOT_Y - 16)
    p.Q(neck - 2, y0 + 8, neck + 4, y0)
    p.Z()
    cv.path(p, g, OUTLINE, SW)
    if rings:
        cv.path(Path().M(-neck, FOOT_Y - 17).Q(0, FOOT_Y - 13, neck, FOOT_Y - 17), "none", rings, 3)


def _plate(cv, top, side, hole, rx=PLATE_RX, ry=PLATE_RY, t=PLATE_T):
    gs = cv.grad([(0, darken(side, 0.18)), (0.35, lighten(side, 0.2)), (1, darken(side, 0.22))], x2=1, y2=0)
    cv.path(_plate_side(rx, ry, t), gs, OUTLINE, SW)
    cv.path(_plate_ring(rx, ry, hole), top, OUTLINE, SW)


def default_stand(cv):
    _pedestal(cv, S.CREAM)
    _plate(cv, S.ICING, S.CREAM, None)


def stand(cv, i, hole):
    rx, ry, t = PLATE_RX + 4, PLATE_RY + 1, PLATE_T + 1
    if i == 0:  # porcelain with gold rim
        _pedestal(cv, S.ICING, rings=M.GOLD)
        _plate(cv, S.ICING, S.ICING, hole, rx, ry, t)
        cv.path(Path().arc(0, t * 0.55, rx - 1, ry, math.radians(8), math.radians(172), move=True), "none", M.GOLD, 3.5)
    elif i == 1:  # pink glass
        _pedestal(cv, "#ffb3c8")
        _plate(cv, "#ffd0dd", "#ff9fba", hole, rx, ry, t)
        for a in (200, 215, 330):
            x, y = rx * 0.93 * math.cos(math.radians(a)), ry * 0.9 * math.sin(math.radians(a))
            cv.ellipse(x, y, 9, 2.5, "#ffffff", None, opacity=0.8)
        cv.line(-14, 58, -17, 47, "#ffffff", 3, opacity=0.8)
    elif i == 2:  # wooden board
        _pedestal(cv, "#b98057", neck=28)
        _plate(cv, "#e2b07a", "#b98057", hole, rx, ry, t + 7)
        for r in (0.97, 0.92):
            cv.path(Path().arc(0, 0, rx * r, ry * r, math.radians(-14), math.radians(194), move=True), "none", "#b98057", 1.6)
        for x in (-120, -40, 50, 130):
            cv.line(x, ry * 0.98 * math.sqrt(1 - (x / rx) ** 2) + 4, x + 6, ry * 0.98 * math.sqrt(1 - (x / rx) ** 2) + 13, "#8a5a3a", 1.6)
    elif i == 3:  # silver, fluted
        _pedestal(cv, "#cfd8e3")
        _plate(cv, "#eef2f7", "#b8c4d2", hole, rx, ry, t + 2)
        for th in range(-80, 81, 10):
            x = rx * math.sin(math.radians(th))
            y = ry * math.cos(math.radians(th))
            cv.line(x, y + 2, x, y + t + 1, "#8796a8", 1.6)
    elif i == 4:  # mint with scallops
        _pedestal(cv, S.MINT)
        n = 18
        for j in range(n):
            th = -90 + 180 * (j + 0.5) / n
            x, y = (rx + 3) * math.sin(math.radians(th)), ry * math.cos(math.radians(th)) + t
            cv.circle(x, y, 10, S.MINT, OUTLINE, 2.4)
        _plate(cv, lighten(S.MINT, 0.45), S.MINT, hole, rx, ry, t)
    elif i == 5:  # lavender with hearts
        _pedestal(cv, S.LAVENDER)
        _plate(cv, lighten(S.LAVENDER, 0.5), S.LAVENDER, hole, rx, ry, t + 6)
        for th in range(-75, 76, 25):
            x, y = rx * math.sin(math.radians(th)), ry * math.cos(math.radians(th)) + (t + 6) / 2
            M.heart(cv, x, y, 5.5, S.RASPBERRY, OUTLINE, 1.6, shine=False)
        M.heart(cv, 0, FOOT_Y - 6, 7, S.RASPBERRY, OUTLINE, 1.8, shine=False)
    elif i == 6:  # gold with beads
        _pedestal(cv, M.GOLD, rings="#fff1b0")
        _plate(cv, "#ffe49a", M.GOLD, hole, rx, ry, t)
        n = 30
        for j in range(n):
            th = -90 + 180 * (j + 0.5) / n
            x, y = rx * math.sin(math.radians(th)), ry * math.cos(math.radians(th)) + t
            M.pearl(cv, x, y, 4.5, S.ICING, OUTLINE, 1.6)
    elif i == 7:  # sky with a lace doily
        _pedestal(cv, S.SKY)
        _plate(cv, lighten(S.SKY, 0.4), S.SKY, None if hole is None else hole, rx, ry, t)
        n = 28
        drx, dry = (hole[0] + 8, hole[1] + 2) if hole else (150, 27)
        def clear(x, y, r):
            if not hole:
                return True
            hx, hy = hole
            if abs(x) > hx + r:
                return True
            return abs(x) < hx and y - r > hy * math.sqrt(max(0.0, 1 - (x / hx) ** 2))

        for j in range(n):
            a = 2 * math.pi * j / n
            x, y = drx * math.cos(a), dry * math.sin(a)
            if clear(x, y, 7):
                cv.circle(x, y, 7, "#ffffff", OUTLINE, 1.6)
        cv.path(_plate_ring(drx, dry, hole), "#ffffff", None)
        for j in range(n):
            a = 2 * math.pi * (j + 0.5) / n
            x, y = drx * 0.97 * math.cos(a), dry * 0.94 * math.sin(a)
            if clear(x, y, 2):
                cv.circle(x, y, 1.8, lighten(S.SKY, 0.2), None)
    elif i == 8:  # chocolate with dots
        _pedestal(cv, S.CHOCOLATE)
        _plate(cv, lighten(S.CHOCOLATE, 0.35), S.CHOCOLATE, hole, rx, ry, t + 6)
        for th in range(-84, 85, 12):
            x, y = rx * math.sin(math.radians(th)), ry * math.cos(math.radians(th)) + (t + 6) / 2
            cv.circle(x, y + 0.5, 3, S.CREAM, None)
        for x in (-40, -20, 0, 20, 40):
            cv.circle(x, FOOT_Y - 6 + abs(x) * 0.05, 2.6, S.CREAM, None)
    elif i == 9:  # lemon stripes
        _pedestal(cv, S.LEMON, foot=80)
        _plate(cv, "#fff4c2", S.LEMON, hole, rx, ry, t + 6)
        sub = cv.sub()
        for th in range(-90, 91, 12):
            sub.path(Path().poly([
                (rx * math.sin(math.radians(th)), ry * math.cos(math.radians(th))),
                (rx * math.sin(math.radians(th + 5)), ry * math.cos(math.radians(th + 5))),
                (rx * math.sin(math.radians(th + 5)), ry * math.cos(math.radians(th + 5)) + t + 6),
                (rx * math.sin(math.radians(th)), ry * math.cos(math.radians(th)) + t + 6),
            ]), "#ffffff", None)
        cv.group(sub, clip=_plate_side(rx, ry, t + 6))
        cv.path(_plate_side(rx, ry, t + 6), "none", OUTLINE, SW)
        cv.path(_plate_ring(rx, ry, hole), "none", OUTLINE, SW)


# ------------------------------------------------------------------ garlands
def swags(T, oy, n, v0f=0.18, sagf=0.36, th=(-82, 82)):
    """Curves of a garland hung on tier T (whose top is at stack y = oy)."""
    out = []
    ths = [th[0] + (th[1] - th[0]) * j / n for j in range(n + 1)]
    for a, b in zip(ths, ths[1:]):
        pts = []
        for k in range(17):
            s = k / 16
            t = a + (b - a) * s
            v = T.h * v0f + T.h * sagf * math.sin(math.pi * s)
            x, y = T.sp(t, v)
            pts.append((x, y + oy))
        out.append(pts)
    return out, [T.sp(t, T.h * v0f) for t in ths]


def _spaced(pts, step):
    """Points along a polyline, step apart."""
    out = [pts[0]]
    acc = 0.0
    for a, b in zip(pts, pts[1:]):
        d = math.dist(a, b)
        while acc + d >= step:
            t = (step - acc) / d
            a = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
            d = math.dist(a, b)
            out.append(a)
            acc = 0.0
        acc += d
    return out


def _swag(cv, pts, s, i):
    s *= 1.35
    if i == 0:  # pearls
        cv.polyline(pts, OUTLINE, 1.2, smooth=True)
        for x, y in _spaced(pts, 9 * s):
            M.pearl(cv, x, y, 4.4 * s, S.ICING, OUTLINE, 1.6)
    elif i == 1:  # roses
        cv.polyline(pts, "#6a9a4a", 3, smooth=True)
        for j, (x, y) in enumerate(_spaced(pts, 14 * s)):
            if j % 2:
                M.leaf(cv, x, y, 10 * s, -30 if j % 4 == 1 else 210, M.LEAF, OUTLINE, 1.6)
            else:
                M.rose(cv, x, y, 6.5 * s, ("#ffb3c8", S.STRAWBERRY)[(j // 2) % 2], OUTLINE, 1.8)
    elif i == 2:  # bunting
        cv.polyline(pts, OUTLINE, 2, smooth=True)
        flags = _spaced(pts, 15 * s)
        cols = (S.STRAWBERRY, S.LEMON, S.SKY, S.MINT, S.LAVENDER)
        for j, (x, y) in enumerate(flags[:-1]):
            x2, y2 = flags[j + 1]
            mx, my = (x + x2) / 2, (y + y2) / 2
            cv.path(Path().poly([(x + 1, y), (x2 - 1, y2), (mx, my + 14 * s)]), cols[j % 5], OUTLINE, 1.8)
    elif i == 3:  # fairy lights
        cv.polyline(pts, "#4f7a4a", 2.2, smooth=True)
        cols = ("#ff6b8a", "#ffd23f", "#6fd0ff", "#8ee08a")
        for j, (x, y) in enumerate(_spaced(pts, 14 * s)[1:]):
            g = cv.rgrad([(0, cols[j % 4], 0.8), (1, cols[j % 4], 0)])
            cv.circle(x, y + 5 * s, 9 * s, g, None)
            cv.rect(x - 2.2 * s, y, 4.4 * s, 3.5 * s, "#6d6d6d", stroke=None)
            cv.ellipse(x, y + 6 * s, 3.6 * s, 4.8 * s, cols[j % 4], OUTLINE, 1.4)
    elif i == 4:  # leaf vine
        cv.polyline(pts, "#5e8f45", 2.6, smooth=True)
        for j, (x, y) in enumerate(_spaced(pts, 9 * s)[1:]):
            M.leaf(cv, x, y, 11 * s, (-40 if j % 2 else 200) + j * 3, ("#8fd18a", "#b7e08a")[j % 2], OUTLINE, 1.6)
    elif i == 5:  # candy beads
        cv.polyline(pts, OUTLINE, 1.2, smooth=True)
        cols = (S.STRAWBERRY, S.LEMON, S.SKY, S.MINT, S.LAVENDER, S.PEACH)
        for j, (x, y) in enumerate(_spaced(pts, 12 * s)):
            M.pearl(cv, x, y, 5.6 * s, cols[j % 6], OUTLINE, 1.8)
    elif i == 6:  # hearts
        cv.polyline(pts, S.RASPBERRY, 1.6, smooth=True)
        for j, (x, y) in enumerate(_spaced(pts, 15 * s)[1:-1]):
            M.heart(cv, x, y + 2 * s, 6.5 * s, (M.RED, S.STRAWBERRY)[j % 2], OUTLINE, 1.6, shine=False)
    elif i == 7:  # stars
        cv.polyline(pts, M.GOLD, 1.8, smooth=True)
        for j, (x, y) in enumerate(_spaced(pts, 16 * s)[1:-1]):
            M.star(cv, x, y + 2 * s, 7.5 * s, (S.LEMON, "#ffffff")[j % 2], OUTLINE, 1.6, shine=False)
    elif i == 8:  # fabric swag
        lo = [(x, y + 7 * s) for x, y in pts]
        up = [(x, y - 3 * s) for x, y in pts]
        p = Path().smooth(up)
        p.L(*lo[-1])
        p.smooth(list(reversed(lo)), move=False)
        p.Z()
        cv.path(p, S.LAVENDER, OUTLINE, 2)
        cv.polyline([(x, y + 2 * s) for x, y in pts[2:-2]], lighten(S.LAVENDER, 0.5), 1.6, smooth=True)
    elif i == 9:  # pompoms
        cv.polyline(pts, OUTLINE, 1.4, smooth=True)
        cols = (S.STRAWBERRY, S.MINT, S.LEMON, S.LAVENDER, S.SKY)
        for j, (x, y) in enumerate(_spaced(pts, 17 * s)[1:-1]):
            c = cols[j % 5]
            cv.circle(x, y + 4 * s, 7 * s, c, OUTLINE, 1.8)
            for k in range(6):
                a = math.radians(k * 60)
                cv.circle(x + math.cos(a) * 3.5 * s, y + 4 * s + math.sin(a) * 3.5 * s, 1.3 * s, lighten(c, 0.5), None)


def _anchors(cv, anchors, oy, s, i):
    s *= 1.35
    for x, y in anchors:
        if i == 8:
            M.bow(cv, x, y + oy, 8 * s, S.RASPBERRY, OUTLINE, 1.8, tails=True)
        elif i in (1, 4):
            M.rose(cv, x, y + oy, 6.5 * s, S.RASPBERRY, OUTLINE, 1.8)
        else:
            cv.circle(x, y + oy, 3.4 * s, M.GOLD, OUTLINE, 1.6)


def garland_parts(tiers, i):
    """The swags of garland i as separate drawings: [(draw, shown on the piece)].

    tiers: [(Tier, stack y of its top)] bottom first; the piece shows the
    middle swag of the bottom tier.
    """
    parts = []
    for k, (T, oy) in enumerate(tiers):
        n = 3 if T.k > 0.9 else 2
        curves, anchors = swags(T, oy, n)
        s = T.ks
        for j, pts in enumerate(curves):
            parts.append((lambda cv, pts=pts, s=s: _swag(cv, pts, s, i), k == 0 and j == 1))
        parts.append((lambda cv, anchors=anchors, oy=oy, s=s: _anchors(cv, anchors, oy, s, i), False))
    return parts

# ------------------------------------------------------------------ bows
BOWS = [
    (S.STRAWBERRY, None, None),
    ("#e2304f", "#ffffff", None),
    (S.MINT, None, "#ffffff"),
    (M.GOLD, None, None),
    (S.LAVENDER, None, None),
    (S.SKY, None, "star"),
    (S.RASPBERRY, None, "double"),
    (S.CHOCOLATE, None, None),
    ("rainbow", None, None),
    (S.PEACH, None, "lace"),
]


def bow_parts(T, oy, i):
    """A ribbon round tier T (its top at stack y oy) and the bow in front of it."""
    return [(lambda cv: bow(cv, T, oy, i, "band"), False), (lambda cv: bow(cv, T, oy, i, "knot"), True)]


def bow(cv, T, oy, i, part):
    col, dots, extra = BOWS[i]
    band_col = S.LEMON if col == "rainbow" else col
    s = T.ks
    v0, v1 = T.h * 0.35, T.h * 0.69
    if part == "knot":
        _knot(cv, T, oy, i, v0, v1)
        return
    sub = cv.sub()
    sub.path(T.band(v0, v1), band_col, None)
    if col == "rainbow":
        k = (v1 - v0) / 4
        for j, c in enumerate((S.STRAWBERRY, S.LEMON, S.MINT, S.SKY)):
            sub.path(T.band(v0 + j * k, v0 + (j + 1) * k), c, None)
    if extra == "#ffffff":
        for th in range(-96, 97, 14):
            sub.path(T.band(v0, v1, th, th + 5), "#ffffff", None)
    if dots:
        for th in range(-84, 85, 16):
            x, y = T.sp(th, (v0 + v1) / 2)
            sub.circle(x, y, 2.6 * s, dots, None)
    if extra == "lace":
        for th in range(-90, 91, 10):
            x, y = T.sp(th, v1)
            sub.circle(x, y, 3 * s, S.ICING, OUTLINE, 1.2)
    side = cv.sub()
    side.group(sub, clip=T.side(1.2))
    side.path(Path().smooth([T.sp(th, v0) for th in range(-90, 91, 6)]), "none", OUTLINE, 2.2)
    side.path(Path().smooth([T.sp(th, v1) for th in range(-90, 91, 6)]), "none", OUTLINE, 2.2)
    side.line(-T.rx, v0, -T.rx, v1, OUTLINE, 2.2)
    side.line(T.rx, v0, T.rx, v1, OUTLINE, 2.2)
    cv.group(side, matrix=(1, 0, 0, 1, 0, oy))


# the bow is tied between two side decorations of the tier, not over the middle one
KNOT_TH = 0


def knot_at(T, oy):
    bx, by = T.sp(KNOT_TH, T.h * 0.52)
    return bx, by + oy


def _knot(cv, T, oy, i, v0, v1):
    col, dots, extra = BOWS[i]
    s = T.ks
    bx, by = T.sp(KNOT_TH, (v0 + v1) / 2)
    by += oy
    size = 50 * s
    bow_col = "#ffffff" if col == "rainbow" else col
    if extra == "double":
        M.bow(cv, bx, by - 2, size * 1.15, lighten(col, 0.35), OUTLINE, 2.4, tails=True)
        M.bow(cv, bx, by, size * 0.8, col, OUTLINE, 2.4, tails=False)
    else:
        M.bow(cv, bx, by, size, bow_col, OUTLINE, 2.6, tails=True, dots=dots)
    if extra == "star":
        M.star(cv, bx, by, 8 * s, S.LEMON, OUTLINE, 1.8, shine=False)
    elif extra == "lace" or col == S.LAVENDER:
        M.pearl(cv, bx, by, 6 * s, S.ICING if col == S.LAVENDER else S.STRAWBERRY, OUTLINE, 1.8)
    elif col == "rainbow":
        for j, c in enumerate((S.LEMON, S.MINT, S.SKY)):
            cv.circle(bx - size * 0.6 + j * size * 0.6, by - size * 0.05, 3.2 * s, c, None)
