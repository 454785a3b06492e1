"""Renders one frame of a library symbol to PNG by nesting its placed SVG files.

  python3 tools/art/shell/preview.py SYMBOL [-f FRAME] [--state up|over|down]
        [--set INSTANCE=FRAME ...] [--hidden] [--sheet 1,20,40] [--under SYMBOL] [-o out.png]

Reads every library file in assets/library, so symbols of other helpers work too.
"""

import argparse
import glob
import itertools
import json
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the tree free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
ASSETS = os.path.join(ROOT, "assets")
W, H = 1024, 600
# Shared by every composer, so several of them can fill one document without id clashes.
_ids = itertools.count(1)


def load_library():
    symbols = {}
    for name in sorted(glob.glob(os.path.join(ASSETS, "library", "*.json"))):
        with open(name, encoding="utf-8") as fh:
            symbols.update(json.load(fh)["symbols"])
    return symbols


class Composer:
    def __init__(self, symbols, state="up", overrides=None, show_hidden=False):
        self.symbols = symbols
        self.state = state
        self.overrides = overrides or {}
        self.show_hidden = show_hidden
        self.cache = {}

    def _art(self, entry):
        path = os.path.join(ASSETS, entry["file"])
        if path not in self.cache:
            with open(path, encoding="utf-8") as fh:
                self.cache[path] = fh.read()
        text = self.cache[path]
        pre = f"p{next(_ids)}_"
        # Ids are only unique inside one file, so give each nested copy its own.
        text = re.sub(r'id="([^"]+)"', lambda m: f'id="{pre}{m.group(1)}"', text)
        text = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{pre}{m.group(1)})", text)
        text = re.sub(r"<svg ", f'<svg x="{entry.get("x", 0)}" y="{entry.get("y", 0)}" ', text, count=1)
        return text.replace('xmlns="http://www.w3.org/2000/svg" ', "")

    def draw(self, name, frame=1):
        entry = self.symbols[name]
        kind = entry["kind"]
        if kind == "art":
            return self._art(entry)
        if kind == "button":
            return self._children(entry.get(self.state) or entry["up"], None)
        if kind == "clip":
            return self._children(entry.get("children", []), frame)
        return ""

    def _children(self, children, frame):
        out = []
        for p in children:
            span = p.get("frames")
            if frame is not None and span and not span[0] <= frame <= span[1]:
                continue
            if p.get("visible", True) is False and not self.show_hidden:
                continue
            sx = p.get("scaleX", p.get("scale", 1))
            sy = p.get("scaleY", p.get("scale", 1))
            inner = self.draw(p["symbol"], self.overrides.get(p.get("name"), 1))
            out.append(f'<g transform="translate({p.get("x", 0)} {p.get("y", 0)}) scale({sx} {sy})">{inner}</g>')
        return "".join(out)


def render(symbols, name, frame, out_png, under=(), **kw):
    comp = Composer(symbols, **kw)
    body = "".join(comp.draw(u) for u in under) + comp.draw(name, frame)
    doc = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
           f'<rect width="{W}" height="{H}" fill="#ffffff"/>{body}</svg>')
    tmp = out_png + ".svg"
    with open(tmp, "w", encoding="utf-8") as fh:
        fh.write(doc)
    subprocess.run(["rsvg-convert", "-o", out_png, tmp], check=True)
    os.remove(tmp)


def sheet(symbols, name, frames, out_png, **kw):
    """Several frames side by side at half size, two rows at most per four frames."""
    cols = min(4, len(frames))
    rows = (len(frames) + cols - 1) // cols
    parts = []
    for i, fr in enumerate(frames):
        comp = Composer(symbols, **kw)
        x, y = (i % cols) * W / 2, (i // cols) * H / 2
        parts.append(f'<g transform="translate({x} {y}) scale(0.5)"><rect width="{W}" height="{H}" fill="#fff"/>'
                     f'{comp.draw(name, fr)}<text x="12" y="40" font-size="36" fill="#f00">{fr}</text></g>')
    doc = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{cols * W // 2}" height="{rows * H // 2}">'
           f'{"".join(parts)}</svg>')
    tmp = out_png + ".svg"
    with open(tmp, "w", encoding="utf-8") as fh:
        fh.write(doc)
    subprocess.run(["rsvg-convert", "-o", out_png, tmp], check=True)
    os.remove(tmp)


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("symbol")
    ap.add_argument("-f", "--frame", type=int, default=1)
    ap.add_argument("--state", default="up", choices=["up", "over", "down"])
    ap.add_argument("--set", action="append", default=[], help="INSTANCE=FRAME for nested clips")
    ap.add_argument("--hidden", action="store_true", help="draw instances placed invisible")
    ap.add_argument("--sheet", help="comma-separated frames for a contact sheet")
    ap.add_argument("--under", action="append", default=[], help="symbols drawn first, at 0,0")
    ap.add_argument("-o", "--out", default="/tmp/shell-preview.png")
    a = ap.parse_args(argv)
    overrides = {k: int(v) for k, v in (s.split("=", 1) for s in a.set)}
    symbols = load_library()
    kw = dict(state=a.state, overrides=overrides, show_hidden=a.hidden)
    if a.sheet:
        sheet(symbols, a.symbol, [int(x) for x in a.sheet.split(",")], a.out, **kw)
    else:
        render(symbols, a.symbol, a.frame, a.out, under=a.under, **kw)
    print(a.out)


if __name__ == "__main__":
    main(sys.argv[1:])
