"""Writes the game's icon: a small two-tier cake with a cherry, as SVG and PNGs.

Run from the repository root: /usr/bin/python3 tools/art/icon/generate.py
The PNGs are rendered with rsvg-convert (Debian package librsvg2-bin) and
committed, so building the game needs no rasteriser.
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the tree free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ART, "shell"))
sys.path.insert(1, ART)

import style  # noqa: E402
from svgkit import (SW, Canvas, circle, dark, ellipse, f, light, path, rect)  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(ART))
OUT_DIR = os.path.join(ROOT, "assets", "icon")
NAME = "cake-decorating"
SIZES = (48, 64, 128, 256)
S = 256


def _drips(x0, x1, yt, base, tips):
    """Icing cap over a tier top: rounded corners, then one drip per entry of tips (right to left)."""
    r = 12
    d = [f"M{f(x0)},{f(yt + r)}", f"Q{f(x0)},{f(yt)} {f(x0 + r)},{f(yt)}",
         f"L{f(x1 - r)},{f(yt)}", f"Q{f(x1)},{f(yt)} {f(x1)},{f(yt + r)}",
         f"L{f(x1)},{f(yt + base)}"]
    seg = (x1 - x0) / len(tips)
    q = seg * 0.34
    y0 = yt + base
    for j, tip in enumerate(tips):
        a = x1 - j * seg
        b = a - seg
        m = (a + b) / 2
        d.append(f"C{f(a - q * 0.2)},{f(y0)} {f(m + q)},{f(y0 + tip)} {f(m)},{f(y0 + tip)}")
        d.append(f"C{f(m - q)},{f(y0 + tip)} {f(b + q * 0.2)},{f(y0)} {f(b)},{f(y0)}")
    d.append("Z")
    return " ".join(d)


def _tier(c, cx, yt, w, h, body, icing, tips):
    x0, x1 = cx - w / 2, cx + w / 2
    out = [rect(x0, yt, w, h, 14, c.grad(light(body, 0.35), body), SW),
           # A soft sheen down the left side keeps the tier round at small sizes.
           rect(x0 + 9, yt + h * 0.42, 10, h * 0.42, 5, "#ffffff", 0, 'opacity="0.4"'),
           path(_drips(x0 - 2, x1 + 2, yt - 2, h * 0.2, tips), c.grad(light(icing, 0.3), icing), SW),
           rect(x0 + 12, yt + 3, w * 0.4, 5, 2.5, "#ffffff", 0, 'opacity="0.6"')]
    return "".join(out)


def draw():
    c = Canvas(S, S)
    cx = S / 2
    # Plate on a short stand.
    c.add(path("M104,226 L98,244 L158,244 L152,226 Z", c.grad(light(style.SKY, 0.5), style.SKY), SW))
    c.add(ellipse(cx, 224, 112, 12, c.grad(style.ICING, light(style.SKY, 0.3)), SW))
    # Bottom tier: strawberry with white icing and cream dots.
    c.add(_tier(c, cx, 146, 196, 76, style.STRAWBERRY, style.ICING, (22, 12, 26, 14, 20, 10)))
    for i, x in enumerate((56, 92, 128, 164, 200)):
        c.add(circle(x, 196 + (5 if i % 2 else -3), 8, style.ICING, SW))
    # Top tier: lemon with a strawberry drip and a raspberry heart.
    c.add(_tier(c, cx, 84, 136, 64, style.LEMON, style.STRAWBERRY, (16, 24, 10, 20)))
    c.add(path("M128,140 C112,130 112,116 120,113 C124,111 127,114 128,117 "
               "C129,114 132,111 136,113 C144,116 144,130 128,140 Z", style.RASPBERRY, SW))
    # Cherry with its stalk and leaf.
    c.add(path("M130,58 Q136,36 150,28", "none", SW))
    c.add(path("M144,30 Q158,16 168,28 Q154,36 144,30 Z", style.PISTACHIO, SW))
    c.add(circle(cx, 66, 18, c.radial(light(style.RASPBERRY, 0.4), style.RASPBERRY, 0.4, 0.35), SW))
    c.add(circle(122, 59, 4.5, "#ffffff", 0, 'opacity="0.85"'))
    # Two sparkles so the icon reads as a treat.
    for sx, sy, r in ((38, 70, 13), (220, 102, 10)):
        d = (f"M{f(sx)},{f(sy - r)} Q{f(sx + r * 0.15)},{f(sy - r * 0.15)} {f(sx + r)},{f(sy)} "
             f"Q{f(sx + r * 0.15)},{f(sy + r * 0.15)} {f(sx)},{f(sy + r)} "
             f"Q{f(sx - r * 0.15)},{f(sy + r * 0.15)} {f(sx - r)},{f(sy)} "
             f"Q{f(sx - r * 0.15)},{f(sy - r * 0.15)} {f(sx)},{f(sy - r)} Z")
        c.add(path(d, style.LEMON, SW * 0.8))
    return c.svg()


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    svg_path = os.path.join(OUT_DIR, f"{NAME}.svg")
    with open(svg_path, "w", encoding="utf-8") as fh:
        fh.write(draw())
    for size in SIZES:
        png = os.path.join(OUT_DIR, f"{NAME}-{size}.png")
        try:
            subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", png, svg_path], check=True)
        except FileNotFoundError:
            sys.exit("icon: rsvg-convert is missing; install the Debian package librsvg2-bin")
    print(f"{svg_path} and {len(SIZES)} PNGs")


if __name__ == "__main__":
    main()
