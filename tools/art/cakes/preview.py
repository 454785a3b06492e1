#!/usr/bin/env python3
"""Compose one frame of a library symbol into a single SVG and render it to PNG.

  python3 tools/art/cakes/preview.py saveData11_45 --frame 3 --layers 4 -o /tmp/p.png
  python3 tools/art/cakes/preview.py cake3.Cake_mc --frame 2 --layers 5 --final -o /tmp/c.png

--frame      frame of the symbol itself
--set N=F    instance N (at any depth) shows frame F; may repeat
--layers F   every decoration layer (11 frames) shows frame F, every tier clip frame 2;
             F may be "mix" for a different variant on each layer
--final      show layers shown and working layers hidden, as at the finishing step
--show/--hide N   force the visibility of instance N
"""

import argparse
import glob
import json
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

SHOW = {"showVisible": "first8", "showTwo8": "two8", "showtwo9": "two9", "showtree9": "tree9"}
STUBS = {"ui.logo.small": (70, 40), "ui.moreGame.1": (90, 90), "ui.moreGame.2": (90, 90), "ui.moreGame.3": (90, 90), "ui.moreGame.4": (90, 90)}


def load_library():
    syms = {}
    for path in sorted(glob.glob(os.path.join(ASSETS, "library", "*.json"))):
        with open(path, encoding="utf-8") as f:
            syms.update(json.load(f).get("symbols", {}))
    return syms


class Composer:
    def __init__(self, syms, args):
        self.syms = syms
        self.args = args
        self.n = 0
        self.sets = dict(s.split("=") for s in args.set)
        self.files = {}

    def art_svg(self, sym):
        path = os.path.join(ASSETS, sym["file"])
        text = self.files.get(path)
        if text is None:
            with open(path, encoding="utf-8") as f:
                text = f.read()
            self.files[path] = text
        self.n += 1
        p = f"a{self.n}_"
        text = re.sub(r'id="([^"]+)"', lambda m: f'id="{p}{m.group(1)}"', text)
        text = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{p}{m.group(1)})", text)
        return text.replace("<svg ", f'<svg x="{sym.get("x", 0)}" y="{sym.get("y", 0)}" ', 1)

    def frame_of(self, name, sym, layer_index):
        if name in self.sets:
            return int(self.sets[name])
        lay = self.args.layers
        if lay is not None and sym.get("kind") == "clip":
            frames = sym.get("frames", 1)
            if frames == 11:
                if lay == "mix":
                    return 2 + (layer_index * 7 + 3) % 10
                return int(lay)
            if frames == 2 and name and name != "Cake_mc":
                return 2
        return 1

    def visible(self, name, placed):
        if name in self.args.show:
            return True
        if name in self.args.hide:
            return False
        if self.args.final:
            if name in SHOW:
                return True
            if name in SHOW.values():
                return False
        return placed

    def place(self, name, frame, depth=0):
        sym = self.syms.get(name)
        if sym is None:
            if name in STUBS:
                w, h = STUBS[name]
                return f'<rect width="{w}" height="{h}" rx="10" fill="#ddd" stroke="#999" stroke-dasharray="4 3"/>'
            raise SystemExit(f"unknown symbol {name}")
        kind = sym["kind"]
        if kind == "art":
            return self.art_svg(sym)
        if kind == "button":
            return "".join(self.child(c, i) for i, c in enumerate(sym["up"]))
        if kind == "clip":
            out = []
            for i, c in enumerate(sym.get("children", [])):
                fr = c.get("frames")
                if fr and not (fr[0] <= frame <= fr[1]):
                    continue
                out.append(self.child(c, i))
            return "".join(out)
        return ""

    def child(self, c, i):
        name = c.get("name", "")
        if not self.visible(name, c.get("visible", True)):
            return ""
        sub = self.syms.get(c["symbol"], {})
        frame = self.frame_of(name, sub, i)
        inner = self.place(c["symbol"], frame)
        sx = c.get("scaleX", c.get("scale", 1))
        sy = c.get("scaleY", c.get("scale", 1))
        tr = f'translate({c.get("x", 0)} {c.get("y", 0)})'
        if sx != 1 or sy != 1:
            tr += f" scale({sx} {sy})"
        return f'<g transform="{tr}">{inner}</g>'


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("symbol")
    ap.add_argument("--frame", type=int, default=1)
    ap.add_argument("--set", action="append", default=[])
    ap.add_argument("--layers")
    ap.add_argument("--final", action="store_true")
    ap.add_argument("--show", action="append", default=[])
    ap.add_argument("--hide", action="append", default=[])
    ap.add_argument("--size", default="1024x600")
    ap.add_argument("--zoom", type=float, default=1.0)
    ap.add_argument("-o", "--out", required=True)
    args = ap.parse_args()
    syms = load_library()
    comp = Composer(syms, args)
    w, h = (int(v) for v in args.size.split("x"))
    body = comp.place(args.symbol, args.frame)
    svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}"><rect width="{w}" height="{h}" fill="#ffffff"/>{body}</svg>'
    base = os.path.splitext(args.out)[0]
    with open(base + ".svg", "w", encoding="utf-8") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-z", str(args.zoom), "-o", args.out, base + ".svg"], check=True)


if __name__ == "__main__":
    sys.exit(main())
