"""Reusable pictures: cakes, the feather, food icons and small symbols.

Every function draws around a local origin and takes a scale `s`; outlines
are divided by `s` so the stroke keeps the one game-wide weight.
"""

import math

import style
from svgkit import (OUT, SW, circle, dark, ellipse, f, group, heart_path, light, mix, path,
                    rect, star_path)

GREEN = mix(style.MINT, "#2fa86a", 0.55)
GREY = "#cfc4bf"


def _sw(s):
    return SW / s


# ---------------------------------------------------------------- cakes

TIER_LOOKS = {
    "strawberry": dict(body=style.STRAWBERRY, drip=style.ICING, deco="dots", deco_c=style.ICING),
    "lemon": dict(body=style.LEMON, drip=style.STRAWBERRY, deco="hearts", deco_c=style.RASPBERRY),
    "mint": dict(body=style.MINT, drip=style.CHOCOLATE, deco="stars", deco_c=style.LEMON),
    "lavender": dict(body=style.LAVENDER, drip=style.ICING, deco="stripes", deco_c=light(style.LAVENDER, 0.55)),
    "peach": dict(body=style.PEACH, drip=style.CHOCOLATE, deco="dots", deco_c=style.CREAM),
    "sky": dict(body=style.SKY, drip=style.ICING, deco="hearts", deco_c=style.STRAWBERRY),
}


def _drips(w, yt, base, depth, n, seed):
    """Icing outline: rounded top, then drips of varying length from right to left."""
    hw = w / 2
    r = min(12, w * 0.08)
    d = [f"M{f(-hw - 2)},{f(yt + r)}", f"Q{f(-hw - 2)},{f(yt - 2)} {f(-hw + r)},{f(yt - 2)}",
         f"L{f(hw - r)},{f(yt - 2)}", f"Q{f(hw + 2)},{f(yt - 2)} {f(hw + 2)},{f(yt + r)}",
         f"L{f(hw + 2)},{f(yt + base)}"]
    seg = (w + 4) / n
    q = seg * 0.32
    y0 = yt + base
    for j in range(n - 1, -1, -1):
        x0 = -hw - 2 + (j + 1) * seg
        x1 = -hw - 2 + j * seg
        xm = (x0 + x1) / 2
        k = (j * 7 + seed * 3) % 5
        tip = y0 + depth * (0.45 + 0.14 * k)
        d.append(f"C{f(x0 - q * 0.2)},{f(y0)} {f(xm + q)},{f(tip)} {f(xm)},{f(tip)}")
        d.append(f"C{f(xm - q)},{f(tip)} {f(x1 + q * 0.2)},{f(y0)} {f(x1)},{f(y0)}")
    d.append("Z")
    return " ".join(d)


def _tier_deco(kind, color, w, yt, h, sw):
    out = []
    top = yt + h * 0.42
    bottom = yt + h - 12
    mid = (top + bottom) / 2
    if kind == "dots":
        n = max(3, int(w // 38))
        for i in range(n):
            x = -w / 2 + (i + 0.5) * w / n
            y = mid + (6 if i % 2 else -6)
            out.append(circle(x, y, 6.5, color, sw))
    elif kind == "hearts":
        n = max(3, int(w // 44))
        for i in range(n):
            x = -w / 2 + (i + 0.5) * w / n
            out.append(path(heart_path(x, mid, 8), color, sw))
    elif kind == "stars":
        n = max(3, int(w // 44))
        for i in range(n):
            x = -w / 2 + (i + 0.5) * w / n
            out.append(path(star_path(x, mid, 10, 4.6), color, sw))
    elif kind == "stripes":
        n = max(4, int(w // 26))
        for i in range(n):
            x = -w / 2 + (i + 0.5) * w / n
            out.append(rect(x - 4, top - 2, 8, bottom - top + 10, 4, color, 0))
    return "".join(out)


def cake(c, cx, base_y, tiers, s=1.0, topper="cherry", stand=True):
    """A front-view cake on a stand; tiers bottom-up as (width, height, look name).

    (cx, base_y) is the plate's centre line; the stand hangs about 44*s below it.
    """
    sw = _sw(s)
    out = []
    w0 = tiers[0][0]
    if stand:
        pr = w0 / 2 + 26
        out.append(path(f"M-22,6 L-16,30 Q-40,34 -50,42 L50,42 Q40,34 16,30 L22,6 Z",
                        c.grad(light(style.SKY, 0.5), style.SKY), sw))
        out.append(ellipse(0, 42, 52, 7, dark(style.SKY, 0.12), sw))
        out.append(ellipse(0, 3, pr, 12, c.grad(style.ICING, light(style.SKY, 0.35)), sw))
        out.append(ellipse(0, -1, pr - 10, 6, "none", 0, f'stroke="#ffffff" stroke-width="{f(2.5 / s)}" opacity="0.8"'))
    yb = -4
    for i, (w, h, look) in enumerate(tiers):
        lk = TIER_LOOKS[look]
        yt = yb - h
        body = c.grad(light(lk["body"], 0.35), lk["body"])
        out.append(rect(-w / 2, yt, w, h, 12, body, sw))
        out.append(_tier_deco(lk["deco"], lk["deco_c"], w, yt, h, sw))
        # Soft sheen on the left of the tier.
        out.append(rect(-w / 2 + 8, yt + h * 0.4, w * 0.07, h * 0.5, w * 0.035, "#ffffff", 0, 'opacity="0.35"'))
        n = max(4, int(w // 30))
        out.append(path(_drips(w, yt, h * 0.16, h * 0.3, n, i), c.grad(light(lk["drip"], 0.3), lk["drip"]), sw))
        out.append(rect(-w / 2 + 10, yt + 3, w * 0.45, 4, 2, "#ffffff", 0, 'opacity="0.5"'))
        # Pearls along the bottom edge.
        pn = max(5, int(w // 15))
        for k in range(pn):
            x = -w / 2 + 6 + k * (w - 12) / (pn - 1)
            out.append(circle(x, yb - 1, 5, style.ICING, sw))
        yb = yt
    if topper == "cherry":
        out.append(path(f"M2,{f(yb - 22)} Q8,{f(yb - 40)} 20,{f(yb - 46)}", "none", sw))
        out.append(path(f"M14,{f(yb - 44)} Q26,{f(yb - 56)} 34,{f(yb - 44)} Q22,{f(yb - 38)} 14,{f(yb - 44)} Z",
                        style.PISTACHIO, sw))
        out.append(circle(0, yb - 14, 14, c.radial(light(style.RASPBERRY, 0.35), style.RASPBERRY, 0.4, 0.35), sw))
        out.append(circle(-5, yb - 19, 3.5, "#ffffff", 0, 'opacity="0.8"'))
    elif topper == "candle":
        out.append(rect(-6, yb - 44, 12, 42, 4, c.grad(style.ICING, style.SKY, vertical=False), sw))
        out.append(path(f"M0,{f(yb - 70)} Q10,{f(yb - 56)} 0,{f(yb - 48)} Q-10,{f(yb - 56)} 0,{f(yb - 70)} Z",
                        c.grad(style.LEMON, style.PEACH), sw))
    elif topper == "star":
        out.append(rect(-2.5, yb - 40, 5, 38, 2, style.CHOCOLATE, sw))
        out.append(path(star_path(0, yb - 52, 22, 10), c.grad(light(style.LEMON, 0.4), style.LEMON), sw))
    return group(out, cx, base_y, s)


def cake_height(tiers, topper="cherry"):
    """Height above the plate line, for layout."""
    extra = {"cherry": 58, "candle": 72, "star": 76, None: 8}[topper]
    return 4 + sum(t[1] for t in tiers) + extra


# ---------------------------------------------------------------- feather

def feather(c, s=1.0, rot=0.0, hue=0, outline=SW):
    """A soft curved feather about 180*s long, centred on the origin."""
    sw = outline / s
    tops = [(style.LAVENDER, style.STRAWBERRY), (style.SKY, style.LAVENDER)][hue]
    vane = (
        "M4,-92 C38,-70 44,-20 30,22 C22,46 12,62 2,76 "
        "L-2,60 C-10,64 -16,60 -20,50 L-14,44 C-26,36 -32,12 -30,-8 "
        "L-22,-10 C-30,-30 -26,-62 4,-92 Z"
    )
    out = [path(vane, c.grad(light(tops[0], 0.2), tops[1]), sw)]
    # Barbs: light strokes from the shaft to the edges.
    for i in range(7):
        y = -66 + i * 19
        out.append(path(f"M{f(1 + i * 0.3)},{f(y + 8)} Q{f(14)},{f(y - 2)} {f(26 - abs(i - 3) * 2)},{f(y - 10)}",
                        "none", 0, f'stroke="#ffffff" stroke-width="{f(2.2 * outline / SW / s)}" stroke-linecap="round" opacity="0.7"'))
        if i < 6:
            out.append(path(f"M{f(0 + i * 0.3)},{f(y + 10)} Q{f(-10)},{f(y + 2)} {f(-20 + abs(i - 3) * 2)},{f(y - 6)}",
                            "none", 0, f'stroke="#ffffff" stroke-width="{f(2.2 * outline / SW / s)}" stroke-linecap="round" opacity="0.55"'))
    shaft = 2.2 * outline / SW
    out.append(path("M3,-84 C8,-30 6,30 -6,104", "none", 0,
                    f'stroke="{OUT}" stroke-width="{f((shaft + 2 * outline * 0.55) / s)}" stroke-linecap="round"'))
    out.append(path("M3,-84 C8,-30 6,30 -6,104", "none", 0,
                    f'stroke="{style.ICING}" stroke-width="{f(shaft / s)}" stroke-linecap="round"'))
    return group(group(out, s=1, rot=rot), 0, 0, s)


# ---------------------------------------------------------------- small symbols

def camera(c, s=1.0):
    """A camera about 100*s wide, centred on the origin."""
    sw = _sw(s)
    return group([
        rect(-28, -46, 30, 16, 5, dark(style.SKY, 0.25), sw),
        rect(-50, -36, 100, 70, 16, c.grad(light(style.SKY, 0.35), style.SKY), sw),
        rect(-50, -16, 100, 16, 0, light(style.SKY, 0.6), 0, 'opacity="0.6"'),
        circle(0, 0, 25, c.grad(style.ICING, light(style.LAVENDER, 0.3)), sw),
        circle(0, 0, 15, c.radial(light(style.LAVENDER, 0.4), dark(style.LAVENDER, 0.45), 0.4, 0.4), sw),
        circle(-5, -5, 4, "#ffffff", 0, 'opacity="0.85"'),
        rect(28, -28, 14, 9, 3, style.LEMON, sw),
        circle(-36, -24, 4, style.RASPBERRY, 0),
    ], 0, 0, s)


def undo_arrow(c, s=1.0, color=style.SKY):
    """A round button with an anticlockwise 'undo' arrow, radius about 36*s."""
    sw = _sw(s)
    r = 17
    t0, t1 = math.radians(280), math.radians(210)
    p0 = (r * math.cos(t0), r * math.sin(t0))
    p1 = (r * math.cos(t1), r * math.sin(t1))
    arc = f"M{f(p0[0])},{f(p0[1])} A{r},{r} 0 1 1 {f(p1[0])},{f(p1[1])}"
    # The head sits on the arc's start and points the way an anticlockwise turn goes there.
    tx, ty = math.sin(t0), -math.cos(t0)
    nx, ny = math.cos(t0), math.sin(t0)
    tip = (p0[0] + tx * 13, p0[1] + ty * 13)
    b1 = (p0[0] + nx * 12 - tx * 3, p0[1] + ny * 12 - ty * 3)
    b2 = (p0[0] - nx * 12 - tx * 3, p0[1] - ny * 12 - ty * 3)
    head = f"M{f(tip[0])},{f(tip[1])} L{f(b1[0])},{f(b1[1])} L{f(b2[0])},{f(b2[1])} Z"
    return group([
        circle(0, 3, 36, dark(color, 0.3), sw),
        circle(0, 0, 36, c.grad(light(color, 0.4), color), sw),
        path(arc, "none", 0, f'stroke="{OUT}" stroke-width="{f(7 + 2 * sw)}" stroke-linecap="round"'),
        path(head, "#ffffff", sw),
        path(arc, "none", 0, 'stroke="#ffffff" stroke-width="7" stroke-linecap="butt"'),
    ], 0, 0, s)


def next_arrow(c, s=1.0, color=GREEN):
    """A chunky arrow pointing right, about 110*s wide, centred on the origin."""
    sw = _sw(s)
    d = "M-52,-18 L4,-18 L4,-44 Q8,-50 14,-45 L54,-6 Q60,0 54,6 L14,45 Q8,50 4,44 L4,18 L-52,18 Q-58,18 -58,12 L-58,-12 Q-58,-18 -52,-18 Z"
    return group([
        group(path(d, dark(color, 0.3), sw), 0, 5),
        path(d, c.grad(light(color, 0.45), color), sw),
        path("M-48,-10 L2,-10", "none", 0, 'stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.55"'),
    ], 0, 0, s)


def back_arrow(c, s=1.0, color=style.PEACH):
    """A round button with an arrow pointing left, radius about 34*s."""
    sw = _sw(s)
    d = "M-20,0 L-2,-18 L-2,-8 L18,-8 Q22,-8 22,-4 L22,4 Q22,8 18,8 L-2,8 L-2,18 Z"
    return group([
        circle(0, 4, 34, dark(color, 0.3), sw),
        circle(0, 0, 34, c.grad(light(color, 0.45), color), sw),
        path(d, "#ffffff", sw),
        path("M-18,-18 Q-8,-28 6,-28", "none", 0, 'stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.6"'),
    ], 0, 0, s)


def music_note(s=1.0, color=OUT):
    """Two beamed eighth notes about 26*s high, centred on the origin."""
    return group([
        path("M-7,7 L-7,-11 L9,-15 L9,3", "none", 0,
             f'stroke="{color}" stroke-width="{f(3 / s)}" stroke-linejoin="round" stroke-linecap="round"'),
        path("M-7,-11 L9,-15 L9,-10 L-7,-6 Z", color, 0),
        ellipse(-10, 8, 4.6, 3.6, color, 0, 'transform="rotate(-20 -10 8)"'),
        ellipse(6, 4, 4.6, 3.6, color, 0, 'transform="rotate(-20 6 4)"'),
    ], 0, 0, s)


def strawberry(c, s=1.0):
    sw = _sw(s)
    body = "M0,20 C-14,16 -20,2 -18,-8 C-16,-16 -6,-16 0,-12 C6,-16 16,-16 18,-8 C20,2 14,16 0,20 Z"
    seeds = "".join(ellipse(x, y, 1.3, 2, style.LEMON, 0) for x, y in
                    ((-8, -4), (0, -2), (8, -4), (-4, 6), (5, 6), (0, 13), (-11, 3), (11, 3)))
    leaves = "M-12,-12 L-4,-14 L0,-22 L4,-14 L12,-12 L4,-9 L0,-8 L-4,-9 Z"
    return group([path(body, c.grad(light(style.RASPBERRY, 0.3), style.RASPBERRY), sw), seeds,
                  path(leaves, style.PISTACHIO, sw)], 0, 0, s)


# ---------------------------------------------------------------- food icons for the store tiles

def pizza(c, s=1.0):
    sw = _sw(s)
    slice_ = "M-26,-18 Q0,-30 26,-18 L2,28 Q0,31 -2,28 Z"
    return group([
        path(slice_, c.grad(style.LEMON, style.PEACH), sw),
        path("M-28,-20 Q0,-33 28,-20 L25,-12 Q0,-24 -25,-12 Z", dark(style.PEACH, 0.25), sw),
        circle(-8, -6, 5.5, style.RASPBERRY, sw), circle(8, -4, 5, style.RASPBERRY, sw),
        circle(0, 10, 4.5, style.RASPBERRY, sw),
        ellipse(-12, 4, 3, 2, style.PISTACHIO, 0), ellipse(12, -12, 3, 2, style.PISTACHIO, 0),
    ], 0, 0, s)


def sundae(c, s=1.0):
    sw = _sw(s)
    return group([
        path("M-8,8 L0,32 L8,8 Z", c.grad(style.PEACH, dark(style.PEACH, 0.15)), sw),
        path("M-24,-2 Q-24,12 -14,14 L14,14 Q24,12 24,-2 Z", c.grad(light(style.SKY, 0.4), style.SKY), sw),
        circle(-9, -6, 11, style.STRAWBERRY, sw), circle(9, -6, 11, style.ICING, sw),
        circle(0, -16, 11, style.MINT, sw),
        path("M0,-27 Q4,-34 10,-36", "none", sw), circle(0, -29, 5, style.RASPBERRY, sw),
    ], 0, 0, s)


def cupcake(c, s=1.0):
    sw = _sw(s)
    return group([
        path("M-20,2 L-14,28 L14,28 L20,2 Z", c.grad(style.SKY, dark(style.SKY, 0.12)), sw),
        path("M-8,4 L-6,26 M0,4 L0,26 M8,4 L6,26", "none", 0, f'stroke="{OUT}" stroke-width="{f(1.6 / s)}" opacity="0.45"'),
        path("M-24,4 C-30,-6 -18,-14 -12,-12 C-12,-24 0,-28 6,-20 C16,-24 24,-12 18,-8 C30,-6 26,6 18,4 Z",
             c.grad(light(style.STRAWBERRY, 0.4), style.STRAWBERRY), sw),
        circle(2, -26, 6, style.RASPBERRY, sw),
        rect(-12, -6, 6, 2.5, 1.2, style.LEMON, 0), rect(6, -12, 6, 2.5, 1.2, style.MINT, 0),
        rect(8, -2, 6, 2.5, 1.2, style.ICING, 0), rect(-4, -14, 6, 2.5, 1.2, style.LAVENDER, 0),
    ], 0, 0, s)


def cookie(c, s=1.0):
    sw = _sw(s)
    chips = "".join(ellipse(x, y, 4, 3, style.CHOCOLATE, 0) for x, y in
                    ((-10, -10), (8, -12), (-2, 0), (12, 6), (-12, 9), (2, 14)))
    return group([
        path("M0,-27 C14,-28 27,-16 27,-2 C28,14 14,27 -1,27 C-16,28 -27,14 -27,0 C-27,-14 -14,-27 0,-27 Z",
             c.radial(light(style.PEACH, 0.5), dark(style.PEACH, 0.12)), sw),
        chips,
        path("M-16,-18 Q-6,-24 4,-22", "none", 0, 'stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.5"'),
    ], 0, 0, s)


def sparkle(c, s=1.0, color=style.LEMON):
    sw = _sw(s)
    d = "M0,-16 Q2,-2 16,0 Q2,2 0,16 Q-2,2 -16,0 Q-2,-2 0,-16 Z"
    return group(path(d, color, sw), 0, 0, s)


def balloon(c, x, y, color, s=1.0):
    sw = _sw(s)
    return group([
        path("M0,30 Q-6,48 4,64 Q10,76 2,90", "none", 0, f'stroke="{OUT}" stroke-width="{f(2 / s)}"'),
        path("M0,-30 C18,-30 26,-14 26,0 C26,16 12,30 0,30 C-12,30 -26,16 -26,0 C-26,-14 -18,-30 0,-30 Z",
             c.grad(light(color, 0.35), color), sw),
        path("M-4,30 L4,30 L6,36 L-6,36 Z", color, sw),
        path("M-14,-14 Q-10,-22 -2,-24", "none", 0, 'stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.7"'),
    ], x, y, s)
