"""Small shapes that several layers share: hearts, stars, flowers, bows..."""

import math

from canvas import OUTLINE, SW, Path, darken, lighten, rot
import style as S

RED = "#f0506e"
GOLD = "#f2c14e"
GREEN = "#7cc47a"
LEAF = "#8fd18a"


def heart_path(x, y, s):
    """Heart of width about 2s, centred at (x, y)."""
    p = Path()
    p.M(x, y + s * 0.95)
    p.C(x - s * 0.2, y + s * 0.75, x - s * 1.05, y + s * 0.25, x - s * 1.0, y - s * 0.3)
    p.C(x - s * 0.95, y - s * 0.95, x - s * 0.2, y - s * 1.0, x, y - s * 0.45)
    p.C(x + s * 0.2, y - s * 1.0, x + s * 0.95, y - s * 0.95, x + s * 1.0, y - s * 0.3)
    p.C(x + s * 1.05, y + s * 0.25, x + s * 0.2, y + s * 0.75, x, y + s * 0.95)
    p.Z()
    return p


def heart(cv, x, y, s, fill=RED, stroke=OUTLINE, sw=SW, shine=True):
    cv.path(heart_path(x, y, s), fill, stroke, sw)
    if shine and s > 5:
        cv.ellipse(x - s * 0.5, y - s * 0.35, s * 0.22, s * 0.14, "#ffffff", None, opacity=0.7)


def star_pts(x, y, r, n=5, inner=0.48, a0=-90):
    pts = []
    for i in range(n * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(a0 + i * 180 / n)
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    return pts


def star(cv, x, y, r, fill=S.LEMON, stroke=OUTLINE, sw=SW, n=5, inner=0.48, a0=-90, shine=True):
    p = Path()
    pts = star_pts(x, y, r, n, inner, a0)
    # slightly rounded star: smooth corners through midpoints
    p.M((pts[0][0] + pts[-1][0]) / 2, (pts[0][1] + pts[-1][1]) / 2)
    for i in range(len(pts)):
        a = pts[i]
        b = pts[(i + 1) % len(pts)]
        p.Q(a[0], a[1], (a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    p.Z()
    cv.path(p, fill, stroke, sw)
    if shine and r > 8:
        cv.circle(x - r * 0.22, y - r * 0.2, r * 0.13, "#ffffff", None, opacity=0.75)


def flower(cv, x, y, r, petal=S.STRAWBERRY, centre=S.LEMON, n=5, stroke=OUTLINE, sw=SW, a0=-90):
    pr = r * 0.52
    for i in range(n):
        a = math.radians(a0 + i * 360 / n)
        cv.circle(x + math.cos(a) * r * 0.55, y + math.sin(a) * r * 0.55, pr, petal, stroke, sw)
    cv.circle(x, y, r * 0.38, centre, stroke, sw)
    cv.circle(x - r * 0.1, y - r * 0.12, r * 0.1, "#ffffff", None, opacity=0.8)


def daisy(cv, x, y, r, petal=S.ICING, centre=S.LEMON, n=8, stroke=OUTLINE, sw=SW):
    for i in range(n):
        a = math.radians(i * 360 / n)
        sub = cv.sub()
        sub.ellipse(x, y - r * 0.55, r * 0.24, r * 0.5, petal, stroke, sw * 0.8)
        cv.group(sub, matrix=rot(math.degrees(a), x, y))
    cv.circle(x, y, r * 0.32, centre, stroke, sw)


def rose(cv, x, y, r, fill=S.STRAWBERRY, stroke=OUTLINE, sw=SW):
    cv.circle(x, y, r, fill, stroke, sw)
    d = darken(fill, 0.25)
    p = Path()
    pts = []
    for i in range(26):
        t = i / 25
        a = t * math.pi * 3.2
        rr = r * (0.15 + 0.7 * t)
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    p.smooth(pts)
    cv.path(p, "none", d, sw * 0.7)


def leaf(cv, x, y, length, angle, fill=LEAF, stroke=OUTLINE, sw=SW):
    sub = cv.sub()
    p = Path()
    p.M(x, y)
    p.Q(x + length * 0.5, y - length * 0.42, x + length, y)
    p.Q(x + length * 0.5, y + length * 0.42, x, y)
    p.Z()
    sub.path(p, fill, stroke, sw)
    sub.line(x + length * 0.12, y, x + length * 0.75, y, darken(fill, 0.3), sw * 0.6)
    cv.group(sub, matrix=rot(angle, x, y))


def bow(cv, x, y, s, fill=S.RASPBERRY, stroke=OUTLINE, sw=SW, tails=True, dots=None):
    """A bow with its knot at (x, y); s is half its width."""
    if tails:
        for side in (-1, 1):
            p = Path()
            p.M(x + side * s * 0.12, y)
            p.L(x + side * s * 0.55, y + s * 0.95)
            p.L(x + side * s * 0.3, y + s * 0.85)
            p.L(x + side * s * 0.22, y + s * 1.05)
            p.L(x - side * s * 0.05, y + s * 0.1)
            p.Z()
            cv.path(p, darken(fill, 0.12), stroke, sw)
    for side in (-1, 1):
        p = Path()
        p.M(x, y)
        p.C(x + side * s * 0.4, y - s * 0.75, x + side * s * 1.05, y - s * 0.6, x + side * s * 1.0, y)
        p.C(x + side * s * 1.05, y + s * 0.6, x + side * s * 0.4, y + s * 0.55, x, y)
        p.Z()
        cv.path(p, fill, stroke, sw)
        cv.path(
            Path().M(x + side * s * 0.25, y - s * 0.12).Q(x + side * s * 0.6, y - s * 0.35, x + side * s * 0.8, y - s * 0.1),
            "none",
            lighten(fill, 0.45),
            sw * 0.8,
        )
        if dots:
            cv.circle(x + side * s * 0.62, y + s * 0.12, s * 0.1, dots, None)
            cv.circle(x + side * s * 0.42, y - s * 0.22, s * 0.08, dots, None)
    cv.ellipse(x, y, s * 0.24, s * 0.28, darken(fill, 0.08), stroke, sw)


def butterfly(cv, x, y, s, wing=S.LAVENDER, spot=S.LEMON, stroke=OUTLINE, sw=SW):
    for side in (-1, 1):
        cv.ellipse(x + side * s * 0.55, y - s * 0.35, s * 0.55, s * 0.5, wing, stroke, sw)
        cv.ellipse(x + side * s * 0.45, y + s * 0.4, s * 0.38, s * 0.35, lighten(wing, 0.25), stroke, sw)
        cv.circle(x + side * s * 0.6, y - s * 0.4, s * 0.17, spot, None)
    cv.ellipse(x, y, s * 0.13, s * 0.6, darken(S.CHOCOLATE, 0.2), stroke, sw * 0.7)
    for side in (-1, 1):
        cv.path(Path().M(x, y - s * 0.55).Q(x + side * s * 0.2, y - s * 0.95, x + side * s * 0.38, y - s * 0.98), "none", OUTLINE, sw * 0.7)


def strawberry(cv, x, y, s, stroke=OUTLINE, sw=SW):
    p = Path()
    p.M(x, y + s)
    p.C(x - s * 0.6, y + s * 0.6, x - s * 0.95, y - s * 0.2, x - s * 0.7, y - s * 0.55)
    p.C(x - s * 0.45, y - s * 0.85, x + s * 0.45, y - s * 0.85, x + s * 0.7, y - s * 0.55)
    p.C(x + s * 0.95, y - s * 0.2, x + s * 0.6, y + s * 0.6, x, y + s)
    p.Z()
    cv.path(p, RED, stroke, sw)
    for dx, dy in ((-0.35, -0.2), (0.3, -0.25), (0, 0.1), (-0.25, 0.4), (0.25, 0.38), (0.0, -0.45)):
        cv.ellipse(x + dx * s, y + dy * s, s * 0.05, s * 0.08, S.LEMON, None)
    leaves = Path().poly(
        [
            (x - s * 0.6, y - s * 0.6),
            (x - s * 0.2, y - s * 0.7),
            (x, y - s * 1.0),
            (x + s * 0.2, y - s * 0.7),
            (x + s * 0.6, y - s * 0.6),
            (x, y - s * 0.5),
        ]
    )
    cv.path(leaves, GREEN, stroke, sw * 0.8)


def macaron(cv, x, y, s, fill=S.MINT, cream=S.ICING, stroke=OUTLINE, sw=SW):
    cv.ellipse(x, y + s * 0.3, s, s * 0.38, fill, stroke, sw)
    cv.rect(x - s * 0.92, y - s * 0.12, s * 1.84, s * 0.3, cream, rx=s * 0.15, stroke=stroke, sw=sw)
    cv.ellipse(x, y - s * 0.3, s, s * 0.4, fill, stroke, sw)
    cv.ellipse(x - s * 0.35, y - s * 0.42, s * 0.28, s * 0.1, "#ffffff", None, opacity=0.6)


def candy(cv, x, y, s, fill=S.SKY, stripe="#ffffff", stroke=OUTLINE, sw=SW, angle=0):
    sub = cv.sub()
    for side in (-1, 1):
        p = Path().poly(
            [(x + side * s * 0.5, y), (x + side * s * 1.15, y - s * 0.45), (x + side * s * 1.15, y + s * 0.45)]
        )
        sub.path(p, lighten(fill, 0.2), stroke, sw)
    sub.circle(x, y, s * 0.6, fill, stroke, sw)
    sub.path(Path().M(x - s * 0.35, y - s * 0.45).Q(x, y, x - s * 0.1, y + s * 0.55), "none", stripe, sw * 1.1)
    sub.path(Path().M(x + s * 0.1, y - s * 0.55).Q(x + s * 0.45, y, x + s * 0.3, y + s * 0.45), "none", stripe, sw * 1.1)
    cv.group(sub, matrix=rot(angle, x, y) if angle else None)


def balloon(cv, x, y, s, fill=S.SKY, string_len=1.3, stroke=OUTLINE, sw=SW):
    """Balloon whose knot is at (x, y); the body rises above it."""
    cv.path(Path().M(x, y + s * 0.05).C(x - s * 0.25, y + s * 0.45, x + s * 0.25, y + s * 0.8, x, y + s * string_len), "none", OUTLINE, sw * 0.6)
    cv.ellipse(x, y - s * 0.85, s * 0.68, s * 0.82, fill, stroke, sw)
    cv.path(Path().poly([(x, y - s * 0.06), (x - s * 0.14, y + s * 0.12), (x + s * 0.14, y + s * 0.12)]), fill, stroke, sw * 0.7)
    cv.ellipse(x - s * 0.25, y - s * 1.1, s * 0.12, s * 0.22, "#ffffff", None, opacity=0.7)


def cherries(cv, x, y, s, stroke=OUTLINE, sw=SW):
    cv.path(Path().M(x - s * 0.45, y + s * 0.25).Q(x - s * 0.2, y - s * 0.5, x + s * 0.15, y - s * 0.9), "none", "#6a9a4a", sw)
    cv.path(Path().M(x + s * 0.45, y + s * 0.3).Q(x + s * 0.3, y - s * 0.4, x + s * 0.15, y - s * 0.9), "none", "#6a9a4a", sw)
    leaf(cv, x + s * 0.15, y - s * 0.9, s * 0.55, -20, GREEN, stroke, sw * 0.8)
    for dx, dy in ((-0.45, 0.45), (0.45, 0.5)):
        cv.circle(x + dx * s, y + dy * s, s * 0.38, "#e2304f", stroke, sw)
        cv.circle(x + dx * s - s * 0.12, y + dy * s - s * 0.12, s * 0.09, "#ffffff", None, opacity=0.8)


def pearl(cv, x, y, r, fill=S.ICING, stroke=OUTLINE, sw=SW):
    cv.circle(x, y, r, fill, stroke, sw)
    cv.circle(x - r * 0.35, y - r * 0.35, r * 0.28, "#ffffff", None, opacity=0.85)


def swirl_dollop(cv, x, y, s, fill=S.ICING, stroke=OUTLINE, sw=SW):
    """A piped cream dollop standing on (x, y)."""
    p = Path()
    p.M(x - s, y)
    p.Q(x - s * 1.05, y - s * 0.55, x - s * 0.5, y - s * 0.6)
    p.Q(x - s * 0.7, y - s * 1.05, x - s * 0.1, y - s * 1.05)
    p.Q(x - s * 0.2, y - s * 1.5, x + s * 0.15, y - s * 1.7)
    p.Q(x + s * 0.35, y - s * 1.2, x + s * 0.2, y - s * 1.05)
    p.Q(x + s * 0.8, y - s * 1.0, x + s * 0.55, y - s * 0.6)
    p.Q(x + s * 1.05, y - s * 0.55, x + s, y)
    p.Q(x, y + s * 0.35, x - s, y)
    p.Z()
    cv.path(p, fill, stroke, sw)
    cv.path(Path().M(x - s * 0.5, y - s * 0.6).Q(x, y - s * 0.45, x + s * 0.55, y - s * 0.6), "none", darken(fill, 0.15), sw * 0.6)
    cv.path(Path().M(x - s * 0.1, y - s * 1.05).Q(x + s * 0.1, y - s * 0.95, x + s * 0.2, y - s * 1.05), "none", darken(fill, 0.15), sw * 0.6)
