"""Checks the shell library against the asset format and what the game code expects of it.

  python3 tools/art/shell/check.py        (reads assets/library/shell.json)

Prints every problem found and exits non-zero if there is one.
"""

import json
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the tree free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
STAGE = (0, 0, 1024, 600)
MUSIC_BOX = (968.85, 13.25, 44, 44)

KINDS = {"art", "clip", "button", "sound"}
PLACEMENT_KEYS = {"symbol", "name", "x", "y", "scale", "scaleX", "scaleY", "visible", "frames"}

# Instance name -> (kind of the placed symbol, fixed symbol or None) for every screen.
EXPECTED = {
    "SplashScreen": {"playBtn": ("button", None), "help_btn": ("button", None), "more_btn": ("button", None),
                     "yourLogoSmll": ("clip", "ui.logo.small")},
    "HelpScreen": {"help_btn": ("button", None), "yourLogoSmll": ("clip", "ui.logo.small")},
    "GamePlay": {"Panle_mc1": ("clip", None), "Panle_mc2": ("clip", None), "Panle_mc3": ("clip", None),
                 "Back_btn": ("clip", None), "yourLogoSmll": ("clip", "ui.logo.small")},
    "Exit_page": {"Yes_btn": ("button", None), "No_btn": ("button", None),
                  **{f"moreGame{k}": ("button", f"ui.moreGame.{k}") for k in range(1, 5)}},
}
SHARED = {"ui.empty": "clip", "ui.logo.small": "clip", "ui.logo.small.button": "button",
          **{f"ui.moreGame.{k}": "button" for k in range(1, 5)}}


def svg_size(path):
    with open(path, encoding="utf-8") as fh:
        head = fh.read(400)
    m = re.search(r'<svg[^>]*\swidth="([\d.]+)"[^>]*\sheight="([\d.]+)"', head)
    return (float(m.group(1)), float(m.group(2))) if m else None


class Checker:
    def __init__(self, symbols, assets):
        self.s = symbols
        self.assets = assets
        self.problems = []
        self._sizes = {}

    def bad(self, msg):
        self.problems.append(msg)

    # ------------------------------------------------------------ format

    def placements(self, owner, lst, frames):
        if not isinstance(lst, list):
            self.bad(f"{owner}: placements must be a list")
            return
        live = {}
        for p in lst:
            extra = set(p) - PLACEMENT_KEYS
            if extra:
                self.bad(f"{owner}: unknown placement keys {sorted(extra)}")
            sym = p.get("symbol")
            if sym not in self.s:
                self.bad(f"{owner}: unknown symbol {sym!r}")
            span = p.get("frames", [1, frames])
            if frames is None and "frames" in p:
                self.bad(f"{owner}: a button look cannot have frame spans")
            elif frames is not None and not (isinstance(span, list) and len(span) == 2
                                             and 1 <= span[0] <= span[1] <= frames):
                self.bad(f"{owner}: span {span} outside 1..{frames}")
                continue
            name = p.get("name")
            if name and frames is not None:
                for other in live.get(name, []):
                    if not (span[1] < other[0] or other[1] < span[0]):
                        self.bad(f"{owner}: instance {name} placed twice on overlapping spans")
                live.setdefault(name, []).append(span)

    def format(self):
        for name, e in self.s.items():
            kind = e.get("kind")
            if kind not in KINDS:
                self.bad(f"{name}: bad kind {kind!r}")
                continue
            if kind in ("art", "sound"):
                path = os.path.join(self.assets, e.get("file", ""))
                if not os.path.isfile(path):
                    self.bad(f"{name}: missing file {e.get('file')}")
                elif kind == "art" and svg_size(path) is None:
                    self.bad(f"{name}: {e['file']} has no width/height on its root")
            elif kind == "clip":
                frames = e.get("frames", 1)
                if not isinstance(frames, int) or frames < 1:
                    self.bad(f"{name}: bad frame count {frames!r}")
                    continue
                self.placements(name, e.get("children", []), frames)
            elif kind == "button":
                if "up" not in e:
                    self.bad(f"{name}: button without an up look")
                for look in ("up", "over", "down"):
                    if look in e:
                        self.placements(f"{name}.{look}", e[look], None)

    # ------------------------------------------------------------ geometry

    def box(self, name, frame=1):
        """Union box of what a symbol shows on one frame, in its own coordinates."""
        key = (name, frame)
        if key in self._sizes:
            return self._sizes[key]
        e = self.s[name]
        result = None
        if e["kind"] == "art":
            w, h = svg_size(os.path.join(self.assets, e["file"]))
            result = (e.get("x", 0), e.get("y", 0), w, h)
        else:
            kids = e.get("up", []) if e["kind"] == "button" else e.get("children", [])
            for p in kids:
                span = p.get("frames")
                if span and not span[0] <= frame <= span[1]:
                    continue
                b = self.box(p["symbol"])
                if b is None:
                    continue
                sx = p.get("scaleX", p.get("scale", 1))
                sy = p.get("scaleY", p.get("scale", 1))
                b = (p.get("x", 0) + b[0] * sx, p.get("y", 0) + b[1] * sy, b[2] * sx, b[3] * sy)
                result = b if result is None else union(result, b)
        self._sizes[key] = result
        return result

    def child(self, clip, name, frame=1):
        for p in self.s[clip].get("children", []):
            span = p.get("frames", [1, 10 ** 6])
            if p.get("name") == name and span[0] <= frame <= span[1]:
                return p
        return None

    def placed_box(self, p):
        b = self.box(p["symbol"])
        s = p.get("scale", 1)
        return (p.get("x", 0) + b[0] * s, p.get("y", 0) + b[1] * s, b[2] * s, b[3] * s)

    # ------------------------------------------------------------ what the game relies on

    def contract(self):
        for name, kind in SHARED.items():
            if name not in self.s or self.s[name]["kind"] != kind:
                self.bad(f"shared symbol {name} missing or not a {kind}")
        if self.s.get("ui.empty", {}).get("children"):
            self.bad("ui.empty must have no children")
        for name, (w, h) in (("ui.logo.small", (70, 40)), ("ui.logo.small.button", (70, 40))):
            b = self.box(name)
            if b and not (abs(b[2] - w) <= 12 and abs(b[3] - h) <= 10):
                self.bad(f"{name} is {b[2]}x{b[3]}, not about {w}x{h}")
        for k in range(1, 5):
            b = self.box(f"ui.moreGame.{k}")
            if b and not (80 <= b[2] <= 100 and 80 <= b[3] <= 100):
                self.bad(f"ui.moreGame.{k} is {b[2]}x{b[3]}, not about 90x90")

        for screen, names in EXPECTED.items():
            e = self.s.get(screen)
            if not e or e["kind"] != "clip":
                self.bad(f"{screen} missing or not a clip")
                continue
            boxes = []
            for inst, (kind, sym) in names.items():
                p = self.child(screen, inst)
                if p is None:
                    self.bad(f"{screen}: no instance {inst} on frame 1")
                    continue
                if self.s[p["symbol"]]["kind"] != kind:
                    self.bad(f"{screen}.{inst} must be a {kind}")
                if sym and p["symbol"] != sym:
                    self.bad(f"{screen}.{inst} must place {sym}")
                b = self.placed_box(p)
                if not inside(b, STAGE):
                    self.bad(f"{screen}.{inst} leaves the stage: {b}")
                if overlap(b, MUSIC_BOX):
                    self.bad(f"{screen}.{inst} lies under the music button")
                for other, ob in boxes:
                    if overlap(b, ob):
                        self.bad(f"{screen}: {inst} overlaps {other}")
                boxes.append((inst, b))
            sb = self.box(screen)
            if sb is None or not (sb[0] <= 0 and sb[1] <= 0 and sb[0] + sb[2] >= 1024 and sb[1] + sb[3] >= 600):
                self.bad(f"{screen} does not cover the whole stage")

        veil = self.s["Exit_page"]["children"][0]
        vb = self.placed_box(veil)
        if vb != (0, 0, 1024, 600) or self.s[veil["symbol"]]["kind"] != "art":
            self.bad("Exit_page must start with a veil art covering 0,0,1024,600")

        main = self.s.get("Main", {})
        if main.get("frames") != 2:
            self.bad("Main must have 2 frames")
        for inst, frame, sym in (("logoIntro", 1, "QFW_Quillfernlogo_mc_1"), ("yourLogoSmll", 1, "ui.logo.small.button"),
                                 ("container", 2, "ui.empty")):
            p = self.child("Main", inst, frame)
            if p is None or p["symbol"] != sym or p.get("frames") != [frame, frame]:
                self.bad(f"Main.{inst} must place {sym} on frame {frame} only")
        c = self.child("Main", "container", 2)
        if c and (c.get("x", 0), c.get("y", 0)) != (0, 0):
            self.bad("Main.container must sit at 0,0")

        intro = self.s.get("QFW_Quillfernlogo_mc_1", {})
        if intro.get("frames") != 100 or intro.get("play") is not True:
            self.bad("the logo intro must have exactly 100 frames and play")
        else:
            def shown(k):
                return sorted(json.dumps({q: v for q, v in p.items() if q != "frames"}, sort_keys=True)
                              for p in intro["children"] if p["frames"][0] <= k <= p["frames"][1])
            if any(shown(k) != shown(100) for k in range(80, 100)):
                self.bad("the logo intro must stand still over frames 80..100")
            pairs = {(p["symbol"], p.get("scale"), p.get("scaleX"), p.get("scaleY")) for p in intro["children"]}
            if len(pairs) >= 40:
                self.bad(f"the logo intro uses {len(pairs)} (art, scale) pairs")

        snd = self.s.get("mc_sond", {})
        if snd.get("frames") != 2:
            self.bad("mc_sond must have 2 frames")
        else:
            for k in (1, 2):
                b = self.box("mc_sond", k)
                if not b or b[:2] != (0, 0) or not (38 <= b[2] <= 50 and 38 <= b[3] <= 50):
                    self.bad(f"mc_sond frame {k} is not a ~44x44 drawing with its origin top left: {b}")


def union(a, b):
    x0, y0 = min(a[0], b[0]), min(a[1], b[1])
    x1, y1 = max(a[0] + a[2], b[0] + b[2]), max(a[1] + a[3], b[1] + b[3])
    return (x0, y0, x1 - x0, y1 - y0)


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def inside(a, b):
    return a[0] >= b[0] and a[1] >= b[1] and a[0] + a[2] <= b[0] + b[2] and a[1] + a[3] <= b[1] + b[3]


def check(symbols, assets):
    c = Checker(symbols, assets)
    c.format()
    if not c.problems:
        c.contract()
    return c.problems


def main():
    assets = os.path.join(ROOT, "assets")
    with open(os.path.join(assets, "library", "shell.json"), encoding="utf-8") as fh:
        symbols = json.load(fh)["symbols"]
    problems = check(symbols, assets)
    for p in problems:
        print("problem:", p)
    print(f"{len(symbols)} symbols checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
