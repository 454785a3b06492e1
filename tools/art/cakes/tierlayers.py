"""The plain tier, its dashed outline and the six decoration layers of a tier.

Every function draws in the tier's local coordinates (see tier.py).
"""

import math
import random

import motifs as M
import style as S
from canvas import OUTLINE, Path, darken, lighten, mix, scale_about, rot

SPONGE = "#f7cf98"
SPONGE_DARK = "#e9ae6c"
SPONGE_TOP = "#fbe0b2"


def shade_side(cv, T):
    """Soft round shading over the side, so every icing reads as a cylinder."""
    g = cv.grad(
        [(0, "#3a2219", 0.16), (0.3, "#ffffff", 0.22), (0.55, "#ffffff", 0.0), (0.85, "#3a2219", 0.06), (1, "#3a2219", 0.2)],
        x2=1,
        y2=0,
    )
    cv.path(T.side(), g, None)


def outlined(cv, p, colour, width, under=OUTLINE, sw=2.4):
    cv.path(p, "none", under, width + sw * 2)
    cv.path(p, "none", colour, width)


# --------------------------------------------------------------- plain
def body(cv, T):
    g = cv.grad([(0, SPONGE_DARK), (0.35, SPONGE), (0.7, SPONGE), (1, SPONGE_DARK)], x2=1, y2=0)
    cv.path(T.silhouette(), g, None)
    sub = cv.sub()
    for f in (0.36, 0.7):
        v = T.h * f
        sub.path(T.band(v - 4.5 * T.ks, v + 4.5 * T.ks), S.CREAM, None)
        sub.path(T.band(v + 4.5 * T.ks, v + 6.5 * T.ks), S.STRAWBERRY, None, opacity=0.6)
    cv.group(sub, clip=T.side())
    gt = cv.grad([(0, SPONGE_TOP), (1, SPONGE)])
    cv.path(T.top_ellipse(), gt, OUTLINE)
    cv.path(T.silhouette(), "none", OUTLINE)


def dashed(cv, T):
    cv.path(T.silhouette(), "#ffffff", OUTLINE, 3, opacity=None, extra='fill-opacity="0.45" stroke-dasharray="10 8"')
    cv.path(Path().arc(0, 0, T.rx, T.ry, 0, math.pi, move=True), "none", OUTLINE, 2.5, extra='stroke-dasharray="8 8" opacity="0.7"')


# --------------------------------------------------------------- 1 icing
ICINGS = [
    ("plain", S.STRAWBERRY, None),
    ("glossy", S.CHOCOLATE, None),
    ("plain", S.MINT, None),
    ("glossy", S.LEMON, None),
    ("marble", S.LAVENDER, S.ICING),
    ("two", S.RASPBERRY, S.CREAM),
    ("ombre", S.SKY, "#5fa8de"),
    ("ombre", S.PEACH, S.RASPBERRY),
    ("plain", S.ICING, None),
    ("marble", S.PISTACHIO, "#7fc58a"),
]


def icing(cv, T, i):
    kind, a, b = ICINGS[i]
    cv.path(T.silhouette(0.8), a, None)
    sub = cv.sub()
    if kind == "two":
        sub.path(T.band(T.h * 0.5, T.h + T.ry + 4), b, None)
        for x, y, th in T.along(T.h * 0.5, int(14 * T.k) + 6):
            sub.circle(x, y, 3.2 * T.ks, "#ffffff", OUTLINE, 1.6)
    elif kind == "ombre":
        n = 3
        for j in range(n):
            c = mix(lighten(a, 0.35), b, j / (n - 1))
            v0 = T.h * j / n - (0 if j else T.ry + 2)
            sub.path(T.band(v0, T.h * (j + 1) / n + (T.ry + 4 if j == n - 1 else 0)), c, None)
    elif kind == "marble":
        rng = random.Random(7 + i)
        for j in range(5):
            v = T.h * (0.12 + 0.2 * j)
            pts = []
            for s in range(9):
                th = -100 + s * 25
                vv = v + rng.uniform(-T.h * 0.08, T.h * 0.08)
                pts.append(T.sp(th, vv))
            sub.path(Path().smooth(pts), "none", b, rng.uniform(3.5, 6.5) * T.ks, opacity=0.9)
            sub.path(Path().smooth([(x, y + 5 * T.ks) for x, y in pts]), "none", darken(a, 0.12), 1.6, opacity=0.6)
    elif kind == "glossy":
        sub.path(T.band(T.h * 0.08, T.h * 0.9, -52, -40), "#ffffff", None, opacity=0.45)
        sub.path(T.band(T.h * 0.12, T.h * 0.75, -34, -30), "#ffffff", None, opacity=0.35)
    cv.group(sub, clip=T.side(0.8))
    shade_side(cv, T)
    top = lighten(a, 0.22) if kind != "ombre" else lighten(a, 0.45)
    cv.path(T.top_ellipse(0.8), top, OUTLINE)
    if kind == "marble":
        cv.path(
            Path().smooth([(-T.rx * 0.6, 0), (-T.rx * 0.2, -T.ry * 0.4), (T.rx * 0.2, T.ry * 0.2), (T.rx * 0.6, -T.ry * 0.3)]),
            "none",
            b,
            4 * T.ks,
            opacity=0.9,
        )
    if kind == "glossy":
        cv.ellipse(-T.rx * 0.35, -T.ry * 0.25, T.rx * 0.3, T.ry * 0.25, "#ffffff", None, opacity=0.45)
    cv.path(Path().arc(0, 0, T.rx * 0.96, T.ry * 0.85, math.radians(20), math.radians(160), move=True), "none", "#ffffff", 2, opacity=0.5)
    cv.path(T.silhouette(0.8), "none", OUTLINE)


# --------------------------------------------------------------- 2 side pattern
def _cols(T, step, start=-90):
    th = start
    out = []
    while th <= 90 + 1e-6:
        out.append(th)
        th += step
    return out


def pattern(cv, T, i):
    sub = cv.sub()
    h, ks = T.h, T.kd
    if i == 0:  # stripes
        for j, th in enumerate(_cols(T, 22, -101)):
            col = "#ffffff" if j % 2 == 0 else S.STRAWBERRY
            sub.path(T.band(-T.ry - 2, h + T.ry + 2, th, th + 11), col, OUTLINE, 2)
    elif i == 1:  # polka dots
        r = 9.5 * ks
        for row, v in enumerate((h * 0.2, h * 0.5, h * 0.8)):
            off = 0 if row % 2 == 0 else 12
            for th in _cols(T, 24, -90 + off):
                x, y = T.sp(th, v)
                c = max(0.3, math.cos(math.radians(th)))
                sub.ellipse(x, y, r * c, r, S.RASPBERRY, OUTLINE, 2)
                sub.ellipse(x - r * 0.3 * c, y - r * 0.35, r * 0.25 * c, r * 0.2, "#ffffff", None, opacity=0.7)
    elif i == 2:  # hearts
        s = 12.5 * ks
        for row, v in enumerate((h * 0.28, h * 0.72)):
            for th in _cols(T, 30, -90 + (15 if row else 0)):
                x, y = T.sp(th, v)
                c = max(0.3, math.cos(math.radians(th)))
                one = sub.sub()
                M.heart(one, x, y, s, M.RED, OUTLINE, 2)
                sub.group(one, matrix=scale_about(c, 1, x, y))
    elif i == 3:  # zigzag
        for v, col in ((h * 0.32, S.LEMON), (h * 0.68, S.SKY)):
            pts = []
            for j, th in enumerate(_cols(T, 9, -99)):
                pts.append(T.sp(th, v + (-1 if j % 2 else 1) * h * 0.09))
            outlined(sub, Path().poly(pts, close=False), col, 8.5 * ks, sw=2)
    elif i == 4:  # stars
        r = 16.5 * ks
        for row, v in enumerate((h * 0.26, h * 0.74)):
            for j, th in enumerate(_cols(T, 28, -84 + (14 if row % 2 else 0))):
                x, y = T.sp(th, v)
                c = max(0.35, math.cos(math.radians(th)))
                one = sub.sub()
                M.star(one, x, y, r, ("#ffe066", S.SKY)[(j + row) % 2], OUTLINE, 2)
                sub.group(one, matrix=scale_about(c, 1, x, y))
    elif i == 5:  # checks
        rows = 3
        v0, v1 = h * 0.14, h * 0.86
        cols = _cols(T, 12, -96)
        for r in range(rows):
            va = v0 + (v1 - v0) * r / rows
            vb = v0 + (v1 - v0) * (r + 1) / rows
            for j, th in enumerate(cols):
                col = S.CHOCOLATE if (j + r) % 2 == 0 else "#e9b872"
                sub.path(T.band(va, vb, th, th + 12), col, OUTLINE, 1.6)
    elif i == 6:  # waves
        for k, v in enumerate((h * 0.25, h * 0.5, h * 0.75)):
            pts = [T.sp(th, v + math.sin(math.radians(th * 4 + k * 60)) * h * 0.07) for th in range(-96, 97, 4)]
            outlined(sub, Path().smooth(pts), ("#6fbfe8", S.RASPBERRY, "#9d7fe8")[k], 6 * ks, sw=2)
    elif i == 7:  # swirls
        r = 14 * ks
        for row, v in enumerate((h * 0.28, h * 0.72)):
            for th in _cols(T, 32, -80 + (16 if row else 0)):
                x, y = T.sp(th, v)
                c = max(0.35, math.cos(math.radians(th)))
                pts = []
                for s in range(22):
                    t = s / 21
                    a = t * math.pi * 3.4
                    rr = r * t
                    pts.append((x + rr * math.cos(a) * c, y + rr * math.sin(a)))
                outlined(sub, Path().smooth(pts), "#9d7fe8", 4 * ks, sw=1.6)
    elif i == 8:  # diamonds
        d = 9
        for j, th in enumerate(_cols(T, 18, -99)):
            col = S.STRAWBERRY if j % 2 == 0 else S.LEMON
            pts = [T.sp(th, h * 0.12), T.sp(th + d, h * 0.5), T.sp(th, h * 0.88), T.sp(th - d, h * 0.5)]
            sub.path(Path().poly(pts), col, OUTLINE, 2)
            x, y = T.sp(th, h * 0.5)
            sub.circle(x, y, 2.6 * ks, "#ffffff", None)
    elif i == 9:  # lattice
        D = 56
        for th0 in range(-160, 100, 28):
            for sgn in (1, -1):
                pts = []
                for s in range(11):
                    t = s / 10
                    th = th0 + D * t if sgn > 0 else th0 + D - D * t
                    pts.append(T.sp(th, -T.ry + (h + 2 * T.ry) * t))
                outlined(sub, Path().smooth(pts), "#ffffff", 4.5 * ks, sw=1.8)
        for th0 in range(-160, 100, 28):
            x, y = T.sp(th0 + D / 2, -T.ry + (h + 2 * T.ry) / 2)
            if abs(th0 + D / 2) < 88:
                M.pearl(sub, x, y, 3.6 * ks, S.STRAWBERRY, OUTLINE, 1.4)
    cv.group(sub, clip=T.side(0.8))


# --------------------------------------------------------------- 3 bottom border
def _items(T, v, n, inset=0.0):
    items = T.along(v, n, inset)
    return sorted(items, key=lambda it: -abs(it[2]))


def border(cv, T, i):
    # the top tier's border is larger still: it is the thing at that tier's foot a child looks for
    h, ks = T.h, T.kd * (1.1 if T.k < 0.6 else 1.0)
    if i == 0:  # beads
        r = 9 * ks
        n = int(T.w / (r * 2.0))
        cols = (S.SKY, S.LAVENDER, S.MINT, S.LEMON)
        for j, (x, y, th) in enumerate(_items(T, h - r * 0.55, n)):
            M.pearl(cv, x, y, r, cols[j % 4], OUTLINE, 2)
    elif i == 1:  # shells
        s = 13 * ks
        n = int(T.w / (s * 1.6))
        for x, y, th in _items(T, h - s * 0.35, n):
            p = Path()
            p.M(x - s * 1.1, y + s * 0.2)
            p.C(x - s * 1.0, y - s * 0.9, x + s * 0.6, y - s * 0.95, x + s * 0.9, y + s * 0.05)
            p.C(x + s * 0.3, y + s * 0.55, x - s * 0.5, y + s * 0.65, x - s * 1.1, y + s * 0.2)
            p.Z()
            cv.path(p, S.ICING, OUTLINE, 2.2)
            for k in (-0.5, -0.1, 0.3):
                cv.path(Path().M(x + k * s, y - s * 0.55).Q(x + k * s + s * 0.3, y - s * 0.1, x + k * s + s * 0.35, y + s * 0.35), "none", "#d9c7b0", 1.6)
    elif i == 2:  # ruffles
        pts_top = [T.sp(th, h - 19 * ks) for th in range(-92, 93, 4)]
        n = 2 * int(T.w / 30)
        p = Path()
        p.smooth(pts_top)
        bot = T.along(h + 4 * ks, n * 2)
        bot = sorted(bot, key=lambda it: -it[2])
        p.L(T.sp(92, h + 4 * ks)[0], T.sp(92, h + 4 * ks)[1])
        for j, (x, y, th) in enumerate(bot):
            yy = y + (5 * ks if j % 2 == 0 else -2 * ks)
            p.L(x, yy)
        p.L(*T.sp(-92, h + 4 * ks))
        p.Z()
        cv.path(p, S.STRAWBERRY, OUTLINE, 2.4)
        for x, y, th in T.along(h, n):
            cv.line(x, y - 15 * ks, x, y + 3 * ks, darken(S.STRAWBERRY, 0.25), 1.8)
    elif i == 3:  # rope
        s = 12 * ks
        n = int(T.w / (s * 1.05))
        for x, y, th in sorted(T.along(h - s * 0.5, n), key=lambda it: it[2]):
            one = cv.sub()
            one.ellipse(x, y, s * 0.95, s * 0.5, "#e0a45a", OUTLINE, 2)
            one.path(Path().M(x - s * 0.5, y - s * 0.15).Q(x, y - s * 0.35, x + s * 0.5, y - s * 0.15), "none", "#ffd9a0", 1.6)
            cv.group(one, matrix=rot(-35, x, y))
    elif i == 4:  # pearls
        r = 11 * ks
        n = int(T.w / (r * 2.6))
        items = _items(T, h - r * 0.5, n)
        for x, y, th in items:
            M.pearl(cv, x, y, r, S.ICING, OUTLINE, 2.2)
        for x, y, th in T.along(h - r * 0.2, n - 1, inset=r * 1.3):
            M.pearl(cv, x, y + 2 * ks, r * 0.45, M.GOLD, OUTLINE, 1.6)
    elif i == 5:  # leaves
        L = 26 * ks
        n = int(T.w / (L * 0.5))
        for j, (x, y, th) in enumerate(sorted(T.along(h - 3 * ks, n), key=lambda it: it[2])):
            ang = -135 if j % 2 == 0 else -45
            M.leaf(cv, x, y, L, ang, M.LEAF if j % 2 else "#a9dc8a", OUTLINE, 2)
    elif i == 6:  # scallops
        r = 11 * ks
        n = max(6, int(T.w / (r * 2.2)))
        vt, vb = h - r * 1.5, h - r * 0.5

        def ey(x, v):
            return v + T.ry * math.sqrt(max(0.0, 1 - (x / T.rx) ** 2))

        p = Path()
        p.smooth([(x, ey(x, vt)) for x in [-T.rx + T.w * j / 40 for j in range(41)]])
        xs = [T.rx - T.w * j / n for j in range(n + 1)]
        p.L(T.rx, ey(T.rx, vb))
        for xa, xb in zip(xs, xs[1:]):
            xm = (xa + xb) / 2
            p.Q(xm, ey(xm, vb) + r * 1.5, xb, ey(xb, vb))
        p.Z()
        cv.path(p, S.SKY, OUTLINE, 2.2)
        for xa, xb in zip(xs, xs[1:]):
            xm = (xa + xb) / 2
            cv.circle(xm, ey(xm, vb) + r * 0.1, 2.8 * ks, "#ffffff", OUTLINE, 1.2)
        for x in xs[1:-1]:
            cv.circle(x, ey(x, vb) - r * 0.1, 3.2 * ks, S.LAVENDER, OUTLINE, 1.4)
    elif i == 7:  # dots
        for v, r, col in ((h - 6 * ks, 6 * ks, S.CHOCOLATE), (h - 20 * ks, 4.5 * ks, S.RASPBERRY)):
            n = int(T.w / (r * 3))
            for x, y, th in _items(T, v, n):
                cv.circle(x, y, r, col, OUTLINE, 1.5)
    elif i == 8:  # ribbon
        sub = cv.sub()
        sub.path(T.band(h - 22 * ks, h + T.ry + 3), S.RASPBERRY, None)
        sub.path(T.band(h - 16 * ks, h - 12 * ks), lighten(S.RASPBERRY, 0.4), None)
        cv.group(sub, clip=T.side(1.5))
        cv.path(Path().smooth([T.sp(th, h - 22 * ks) for th in range(-90, 91, 5)]), "none", OUTLINE, 2.4)
        x, y = T.sp(0, h - 11 * ks)
        M.bow(cv, x, y, 27 * ks, S.RASPBERRY, OUTLINE, 2.4)
    elif i == 9:  # rosettes
        r = 13 * ks
        n = int(T.w / (r * 1.8))
        cols = (S.STRAWBERRY, "#ffb3c8")
        for j, (x, y, th) in enumerate(_items(T, h - r * 0.4, n)):
            M.rose(cv, x, y, r, cols[j % 2], OUTLINE, 2)


# --------------------------------------------------------------- 4 top-edge drips
DRIPS = [
    ("#6b3f2c", 9, (0.35, 0.6), 11),  # chocolate
    ("#ff7fa3", 11, (0.2, 0.45), 12),  # strawberry
    ("#d9913f", 8, (0.4, 0.7), 13),  # caramel
    ("#7fdcb0", 12, (0.15, 0.35), 14),  # mint
    ("#fff3dc", 10, (0.3, 0.55), 15),  # white chocolate
    ("#8f7fe0", 9, (0.25, 0.6), 16),  # blueberry
    ("#ffdf5e", 13, (0.18, 0.4), 17),  # lemon
    ("#c9305f", 7, (0.45, 0.72), 18),  # raspberry
    ("#4a2a1e", 10, (0.25, 0.5), 19),  # dark chocolate with sprinkles
    ("#fffdf8", 12, (0.3, 0.6), 20),  # rainbow
]


def drip_shape(T, n, lens, seed):
    rng = random.Random(seed)
    b = 5 * T.ks
    rx, ry = T.rx + 1.2, T.ry + 0.6
    dw = max(4.0, T.w * 0.022)
    xs = []
    for j in range(n):
        x = -0.86 * T.rx + 1.72 * T.rx * (j + 0.5) / n + rng.uniform(-0.25, 0.25) * (1.72 * T.rx / n)
        xs.append(x)
    p = Path()
    p.arc(0, 0, rx, ry, math.pi, 2 * math.pi, move=True)
    p.L(rx, b)

    def edge_y(x):
        return b + ry * math.sqrt(max(0.0, 1 - (x / rx) ** 2))

    drips = sorted(((x, T.h * rng.uniform(*lens), dw * rng.uniform(0.85, 1.25)) for x in xs), key=lambda d: -d[0])
    x = rx
    for dx, L, w in drips:
        # edge from x down to the right side of this drip
        xr = dx + w
        steps = max(1, int((x - xr) / 4))
        for s in range(1, steps + 1):
            xx = x - (x - xr) * s / steps
            p.L(xx, edge_y(xx))
        ye = edge_y(dx)
        tip = ye + L
        p.Q(dx + w * 0.7, ye + 1, dx + w * 0.75, ye + L * 0.35)
        p.L(dx + w * 0.95, tip - w)
        p.C(dx + w * 1.05, tip + w * 0.55, dx - w * 1.05, tip + w * 0.55, dx - w * 0.95, tip - w)
        p.L(dx - w * 0.75, ye + L * 0.35)
        xl = dx - w
        p.Q(dx - w * 0.7, ye + 1, xl, edge_y(xl))
        x = xl
    steps = max(1, int((x + rx) / 4))
    for s in range(1, steps + 1):
        xx = x - (x + rx) * s / steps
        p.L(xx, edge_y(xx))
    p.L(-rx, 0)
    p.Z()
    return p, drips


def drips(cv, T, i):
    col, n, lens, seed = DRIPS[i]
    n = max(5, int(round(n * (0.55 + 0.45 * T.k))))
    shape, ds = drip_shape(T, n, lens, seed)
    cv.path(shape, col, OUTLINE, 2.6)
    if i == 9:
        sub = cv.sub()
        rainbow = (S.STRAWBERRY, S.PEACH, S.LEMON, S.MINT, S.SKY, S.LAVENDER)
        for j, (dx, L, w) in enumerate(sorted(ds, key=lambda d: d[0])):
            ye = 5 * T.ks + (T.ry + 0.6) * math.sqrt(max(0.0, 1 - (dx / (T.rx + 1.2)) ** 2))
            sub.rect(dx - w * 1.3, ye - 1, w * 2.6, L + w * 2, rainbow[j % 6], stroke=None)
        cv.group(sub, clip=shape)
        cv.path(shape, "none", OUTLINE, 2.6)
    hl = lighten(col, 0.55)
    for dx, L, w in ds:
        ye = 5 * T.ks + (T.ry + 0.6) * math.sqrt(max(0.0, 1 - (dx / (T.rx + 1.2)) ** 2))
        cv.ellipse(dx - w * 0.35, ye + L - w * 0.35, w * 0.22, w * 0.35, hl, None, opacity=0.8)
    cv.ellipse(-T.rx * 0.35, -T.ry * 0.2, T.rx * 0.28, T.ry * 0.22, "#ffffff", None, opacity=0.35)
    if i == 8:
        rng = random.Random(99)
        cols = (S.STRAWBERRY, S.LEMON, S.MINT, S.SKY, S.ICING)
        for j in range(int(26 * T.k) + 8):
            a = rng.uniform(0, 2 * math.pi)
            r = math.sqrt(rng.uniform(0.05, 0.8))
            x, y = T.rx * r * math.cos(a), T.ry * r * math.sin(a)
            one = cv.sub()
            one.rect(x - 3.2, y - 1.1, 6.4, 2.2, cols[j % 5], rx=1.1, stroke=None)
            cv.group(one, matrix=rot(rng.uniform(0, 180), x, y))


# --------------------------------------------------------------- 5 side decorations
def _deco(cv, kind, x, y, s, j):
    if kind == 0:
        M.flower(cv, x, y, s, (S.STRAWBERRY, S.LAVENDER, S.PEACH)[j % 3], S.LEMON)
    elif kind == 1:
        M.butterfly(cv, x, y, s * 0.95, (S.LAVENDER, S.SKY, S.PEACH)[j % 3], S.LEMON)
    elif kind == 2:
        M.bow(cv, x, y - s * 0.25, s * 0.95, (S.RASPBERRY, S.SKY)[j % 2], tails=True, dots="#ffffff")
    elif kind == 3:
        M.strawberry(cv, x, y, s * 0.9)
    elif kind == 4:
        M.macaron(cv, x, y, s * 0.85, (S.MINT, S.STRAWBERRY, S.LAVENDER, S.LEMON)[j % 4])
    elif kind == 5:
        M.candy(cv, x, y, s * 0.75, (S.SKY, S.STRAWBERRY, S.LEMON, S.MINT)[j % 4], angle=(-20 if j % 2 else 20))
    elif kind == 6:
        M.star(cv, x, y, s * 0.95, (S.LEMON, "#ffd24a")[j % 2])
    elif kind == 7:
        M.heart(cv, x, y, s * 0.85, (M.RED, S.STRAWBERRY)[j % 2])
    elif kind == 8:
        M.balloon(cv, x, y + s * 0.55, s * 0.85, (S.SKY, S.STRAWBERRY, S.LEMON, S.MINT, S.LAVENDER)[j % 5], string_len=0.6)
    elif kind == 9:
        M.cherries(cv, x, y - s * 0.1, s * 0.9)


def sidedeco_spots(T):
    """Where the side decorations sit, back first: (x, y, j)."""
    n = 5 if T.k > 0.9 else 4
    if T.k < 0.6:
        # the smallest tier keeps its front free for the bow tied round it
        items = T.along_at(T.h * 0.52, (0.06, 0.29, 0.71, 0.94), inset=T.w * 0.03)
    else:
        items = T.along(T.h * 0.52, n, inset=T.w * 0.03)
    order = sorted(range(n), key=lambda j: -abs(items[j][2]))
    return [(items[j][0], items[j][1], j) for j in order]


def sidedeco_motif(cv, T, i, j):
    """One side decoration centred on (0, 0)."""
    _deco(cv, i, 0, 0, 25 * T.kd, j)


# --------------------------------------------------------------- 6 on the tier's top
def top_spots(T, n, r, seed, ring=None):
    """n spots on the visible part of the top (more on a small tier); sorted back to front."""
    n = int(n * T.dense)
    rng = random.Random(seed)
    out = []
    tries = 0
    while len(out) < n and tries < 40000:
        tries += 1
        if ring is not None:
            a = math.radians(rng.uniform(0, 360))
            x, y = T.rx * ring * math.cos(a), T.ry * ring * math.sin(a)
        else:
            x = rng.uniform(-T.rx, T.rx)
            y = rng.uniform(-T.ry, T.ry)
            if not T.inside_top(x, y, 0.9):
                continue
        if not T.on_top_free(x, y, r):
            continue
        if T.top and abs(x) < T.rx * 0.3 and y > -T.ry * 0.35:
            continue  # the doll stands there
        if any(math.hypot(x - a, (y - b) * 2.0) < r * 1.7 for a, b in out):
            continue
        out.append((x, y))
    return sorted(out, key=lambda p: p[1])


def topdeco(cv, T, i):
    ks = T.kd
    if i == 0:  # sprinkles
        rng = random.Random(31)
        cols = (S.STRAWBERRY, S.LEMON, S.MINT, S.SKY, S.LAVENDER, "#ffffff", S.RASPBERRY)
        for j, (x, y) in enumerate(top_spots(T, int(90 * T.k) + 20, 3, 41)):
            one = cv.sub()
            one.rect(x - 6, y - 2, 12, 4, cols[j % 7], rx=2, stroke=OUTLINE, sw=0.9)
            cv.group(one, matrix=rot(rng.uniform(0, 180), x, y))
    elif i == 1:  # berries
        r = 7.5 * ks
        for j, (x, y) in enumerate(top_spots(T, int(20 * T.k) + 5, r, 42)):
            if j % 2 == 0:
                cv.circle(x, y - r * 0.6, r, "#5b6fc4", OUTLINE, 2)
                cv.path(Path().poly(M.star_pts(x, y - r * 1.1, r * 0.35, 5, 0.4)), "#3d4b8f", None)
            else:
                for dx, dy in ((-0.45, 0), (0.45, 0), (0, -0.45), (-0.25, -0.9), (0.25, -0.9), (0, -0.2)):
                    cv.circle(x + dx * r, y - r * 0.4 + dy * r, r * 0.45, "#e0345e", OUTLINE, 1.4)
    elif i == 2:  # chocolate curls
        s = 12 * ks
        rng = random.Random(43)
        for j, (x, y) in enumerate(top_spots(T, int(14 * T.k) + 4, s, 43)):
            one = cv.sub()
            one.rect(x - s, y - s * 0.75, s * 2, s * 0.75, ("#6b3f2c", "#8a5a44", "#f3e2c8")[j % 3], rx=s * 0.37, stroke=OUTLINE, sw=2)
            one.ellipse(x + s * 0.85, y - s * 0.375, s * 0.2, s * 0.36, darken("#6b3f2c", 0.2), OUTLINE, 1.4)
            one.line(x - s * 0.6, y - s * 0.55, x + s * 0.4, y - s * 0.55, "#ffffff", 1.4, opacity=0.5)
            cv.group(one, matrix=rot(rng.uniform(-35, 35), x, y))
    elif i == 3:  # cream dollops
        s = 11.5 * ks
        for x, y in top_spots(T, int(12 * T.k) + 4, s * 1.1, 44):
            M.swirl_dollop(cv, x, y, s, S.ICING, OUTLINE, 2.2)
            cv.circle(x + s * 0.15, y - s * 1.75, s * 0.28, "#e2304f", OUTLINE, 1.4)
    elif i == 4:  # confetti
        cols = (S.STRAWBERRY, S.LEMON, S.MINT, S.SKY, S.LAVENDER, S.PEACH)
        for j, (x, y) in enumerate(top_spots(T, int(50 * T.k) + 12, 5, 45)):
            r = 7.2 * ks
            cv.ellipse(x, y, r, r * 0.55, cols[j % 6], OUTLINE, 1.2)
    elif i == 5:  # mini meringues
        s = 9 * ks
        for j, (x, y) in enumerate(top_spots(T, int(14 * T.k) + 5, s, 46)):
            col = (S.ICING, "#ffc2d4", S.LAVENDER)[j % 3]
            p = Path()
            p.M(x - s, y)
            p.C(x - s, y - s * 0.8, x - s * 0.2, y - s * 1.3, x + s * 0.1, y - s * 1.8)
            p.C(x + s * 0.1, y - s * 1.3, x + s, y - s * 0.8, x + s, y)
            p.Q(x, y + s * 0.35, x - s, y)
            p.Z()
            cv.path(p, col, OUTLINE, 2)
            cv.path(Path().M(x - s * 0.55, y - s * 0.4).Q(x - s * 0.1, y - s * 0.9, x - s * 0.05, y - s * 1.4), "none", darken(col, 0.18), 1.4)
    elif i == 6:  # gold pearls
        r = 7.8 * ks
        spots = top_spots(T, int(26 * T.k) + 8, r * 1.1, 47, ring=0.84)
        if T.top:
            spots += top_spots(T, int(14 * T.k) + 4, r * 1.1, 53, ring=0.5)
        for x, y in sorted(spots, key=lambda p: p[1]):
            M.pearl(cv, x, y - r * 0.5, r, M.GOLD, OUTLINE, 1.6)
    elif i == 7:  # fruit slices
        r = 10.5 * ks
        for j, (x, y) in enumerate(top_spots(T, int(11 * T.k) + 4, r * 1.1, 48)):
            cy = y - r * 0.8
            if j % 2 == 0:  # orange
                cv.circle(x, cy, r, "#ff9f3a", OUTLINE, 2)
                cv.circle(x, cy, r * 0.8, "#ffd08a", None)
                for k in range(6):
                    a = math.radians(k * 60)
                    cv.line(x, cy, x + r * 0.78 * math.cos(a), cy + r * 0.78 * math.sin(a), "#ff9f3a", 1.6)
            else:  # kiwi
                cv.circle(x, cy, r, "#8a6a3a", OUTLINE, 2)
                cv.circle(x, cy, r * 0.85, "#9fd45a", None)
                cv.circle(x, cy, r * 0.32, "#f4f7d0", None)
                for k in range(8):
                    a = math.radians(k * 45)
                    cv.circle(x + r * 0.52 * math.cos(a), cy + r * 0.52 * math.sin(a), r * 0.07, "#2d2014", None)
    elif i == 8:  # cookies
        r = 10.5 * ks
        rng = random.Random(49)
        for j, (x, y) in enumerate(top_spots(T, int(10 * T.k) + 4, r * 1.1, 49)):
            cy = y - r * 0.75
            one = cv.sub()
            one.ellipse(x, cy, r * 0.85, r, "#e0a45a", OUTLINE, 2)
            for dx, dy in ((-0.3, -0.4), (0.3, -0.1), (-0.1, 0.35), (0.35, 0.5), (-0.4, 0.2)):
                one.circle(x + dx * r * 0.85, cy + dy * r, r * 0.13, "#5a3424", None)
            cv.group(one, matrix=rot(rng.uniform(-25, 25), x, y))
    elif i == 9:  # lollipops
        # short sticks, and beside the tier above rather than before it, so they hide none of it
        s = (12.5 if T.above else 10.5) * ks
        cols = (S.STRAWBERRY, S.SKY, S.LEMON, S.MINT, S.LAVENDER)
        spots = top_spots(T, int(12 * T.k) + 4, s * 1.2, 50)
        if T.above:
            spots = [p for p in top_spots(T, int(30 * T.k) + 8, s * 1.2, 50) if abs(p[0]) > T.above[0] * 0.8]
        for j, (x, y) in enumerate(spots):
            cv.line(x, y, x, y - s * 1.6, "#ffffff", 3.2)
            cv.line(x, y, x, y - s * 1.6, OUTLINE, 1.0, opacity=0.5)
            cy = y - s * 2.3
            cv.circle(x, cy, s, cols[j % 5], OUTLINE, 2)
            pts = []
            for k in range(18):
                t = k / 17
                a = t * math.pi * 3
                pts.append((x + s * 0.85 * t * math.cos(a), cy + s * 0.85 * t * math.sin(a)))
            cv.path(Path().smooth(pts), "none", "#ffffff", 2.2)


TIER_LAYERS = [icing, pattern, border, drips, None, topdeco]
