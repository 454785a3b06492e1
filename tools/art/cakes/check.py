#!/usr/bin/env python3
"""Checks the level library against what the game code relies on.

Run from the repository root after generate.py:  python3 tools/art/cakes/check.py
Exits non-zero and lists every problem found.
"""

import glob
import json
import os
import re
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
# The step tables, written out independently of the generator: per frame the
# piece set ("Fc1" for a placing step's single piece) and the reset button.
_FC = [("Fc", "Close_btn"), ("Fc", "Close_btn2"), ("Fc", "Close_btn3"), ("Fc", "Close_btn4"), ("Fc", "Close_btn5")]
TABLES = {
    1: [("Fc1", None)] + _FC + [("Fc", "Close_btn7"), ("Fc", "Close_btn8"), ("Fc", "Close_btn9"), ("Fc", "Close_btn10")]
    + [("finish", None), ("end", None)],
    2: [("Fc1", None)] + _FC + [("Fc", "Close_btn6"), ("Fc1", None)]
    + [("Fc", "Close_btn%d" % k) for k in range(9, 15)]
    + [("Fc", "Close_btn145"), ("Fc", "Close_btn15"), ("Fc", "Close_btn16"), ("FFC", "Close_btn17"), ("finish", None), ("end", None)],
    3: [("Fc1", None)] + _FC + [("Fc", "Close_btn6"), ("Fc1", None)]
    + [("Fc", "Close_btn%d" % k) for k in range(9, 15)] + [("Fc1", None)]
    + [("Fc", "Close_btn%d" % k) for k in range(16, 22)]
    + [("Fc", "Close_btn222"), ("Fc", "Close_btn23"), ("FFCCC", "Close_btn24"), ("FFC", "Close_btn25"), ("FFFC", "Close_btn26"),
       ("finish", None), ("end", None)],
}
CAKES = {1: ("saveData11_45", "Level_1"), 2: ("saveData_196", "Level_2"), 3: ("saveData33_205", "Level_3")}


def piece_name(prefix, k):
    return prefix + ("010" if k == 10 else "%02d" % k)

MINE = ["levels.json", "level1.json", "level2.json", "level3.json"]
SHARED = {"ui.empty", "ui.logo.small", "ui.moreGame.1", "ui.moreGame.2", "ui.moreGame.3", "ui.moreGame.4"}
SHARED_SIZE = {"ui.logo.small": (70, 40), "ui.moreGame.1": (90, 90), "ui.moreGame.2": (90, 90),
               "ui.moreGame.3": (90, 90), "ui.moreGame.4": (90, 90), "ui.empty": None}
LAYERS = {
    1: ["first%d" % i for i in range(1, 9)] + ["Doll", "showVisible"],
    2: ["first%d" % i for i in range(1, 7)] + ["cake2"] + ["two%d" % i for i in range(1, 10)] + ["Doll", "showTwo8", "showtwo9"],
}
LAYERS[3] = LAYERS[2] + ["cake3"] + ["tree%d" % i for i in range(1, 7)] + ["tree9", "showtree9"]
PAIRS = {"first8": "showVisible", "two8": "showTwo8", "two9": "showtwo9", "tree9": "showtree9"}
CAKE_RIGHT, PANEL_LEFT = 700, 760

problems = []


def bad(msg):
    problems.append(msg)


def load():
    syms, origin = {}, {}
    for path in sorted(glob.glob(os.path.join(ASSETS, "library", "*.json"))):
        name = os.path.basename(path)
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        for k, v in data.get("symbols", {}).items():
            if k in syms:
                bad(f"{k} is defined in both {origin[k]} and {name}")
            syms[k] = v
            origin[k] = name
    return syms, origin


def svg_size(path):
    with open(path, encoding="utf-8") as f:
        head = f.read(400)
    m = re.search(r'<svg[^>]*\bwidth="([\d.]+)"[^>]*\bheight="([\d.]+)"', head)
    return (float(m.group(1)), float(m.group(2))) if m else None


class Boxes:
    """Largest box of each symbol: every child on every frame, shown or hidden."""

    def __init__(self, syms):
        self.syms = syms
        self.memo = {}

    def of(self, name):
        if name in self.memo:
            return self.memo[name]
        sym = self.syms.get(name)
        box = None
        if sym is None:
            size = SHARED_SIZE.get(name)
            box = (0, 0, size[0], size[1]) if size else None
        elif sym["kind"] == "art":
            size = svg_size(os.path.join(ASSETS, sym["file"]))
            box = (sym.get("x", 0), sym.get("y", 0), sym.get("x", 0) + size[0], sym.get("y", 0) + size[1])
        elif sym["kind"] == "clip":
            box = self.union(sym.get("children", []))
        elif sym["kind"] == "button":
            box = self.union(sym.get("up", []))
        self.memo[name] = box
        return box

    def placed(self, c):
        b = self.of(c["symbol"])
        if b is None:
            return None
        sx = c.get("scaleX", c.get("scale", 1))
        sy = c.get("scaleY", c.get("scale", 1))
        x, y = c.get("x", 0), c.get("y", 0)
        return (x + b[0] * sx, y + b[1] * sy, x + b[2] * sx, y + b[3] * sy)

    def union(self, children):
        out = None
        for c in children:
            b = self.placed(c)
            if b is None:
                continue
            out = b if out is None else (min(out[0], b[0]), min(out[1], b[1]), max(out[2], b[2]), max(out[3], b[3]))
        return out


def check_symbols(syms, origin):
    for name, sym in syms.items():
        if origin[name] not in MINE:
            continue
        kind = sym.get("kind")
        if kind not in ("art", "clip", "button", "sound"):
            bad(f"{name}: bad kind {kind}")
            continue
        if kind == "art":
            path = os.path.join(ASSETS, sym["file"])
            if not os.path.isfile(path):
                bad(f"{name}: missing file {sym['file']}")
            elif svg_size(path) is None:
                bad(f"{name}: {sym['file']} has no width and height")
            continue
        lists = [sym.get("children", [])] if kind == "clip" else [sym.get(k, []) for k in ("up", "over", "down")]
        frames = sym.get("frames", 1)
        spans = {}
        for lst in lists:
            for c in lst:
                ref = c.get("symbol")
                if ref not in syms and ref not in SHARED:
                    bad(f"{name}: unknown symbol {ref}")
                fr = c.get("frames", [1, frames])
                if not (1 <= fr[0] <= fr[1] <= frames):
                    bad(f"{name}: span {fr} of {c.get('name', ref)} outside 1..{frames}")
                if c.get("name"):
                    for other in spans.get(c["name"], []):
                        if not (fr[1] < other[0] or other[1] < fr[0]):
                            bad(f"{name}: two placements of {c['name']} overlap on {fr} and {other}")
                    spans.setdefault(c["name"], []).append(fr)


def on_frame(sym, k):
    out = {}
    for c in sym.get("children", []):
        fr = c.get("frames", [1, sym.get("frames", 1)])
        if fr[0] <= k <= fr[1] and c.get("name"):
            out.setdefault(c["name"], []).append(c)
    return out


def check_cake(syms, boxes, n):
    seq_name, host_name = CAKES[n]
    seq = syms.get(seq_name)
    host = syms.get(host_name)
    if seq is None or host is None:
        bad(f"missing {seq_name} or {host_name}")
        return
    rows = TABLES[n]
    N = len(rows)
    if seq.get("frames") != N:
        bad(f"{seq_name}: {seq.get('frames')} frames, want {N}")

    # the host
    hc = host.get("children", [])
    names = [c.get("name") for c in hc]
    if names[:1] != ["mcCheese"] or hc[0]["symbol"] != seq_name or (hc[0].get("x", 0), hc[0].get("y", 0)) != (0, 0):
        bad(f"{host_name}: mcCheese must be the first child, {seq_name} at 0,0")
    for nm in ("save_btnCapcter", "Home_btn", "yourLogoSmll"):
        if nm not in names:
            bad(f"{host_name}: no {nm}")
    seq_logo = [c for c in seq["children"] if c.get("name") == "yourLogoSmll"]
    host_logo = [c for c in hc if c.get("name") == "yourLogoSmll"]
    if seq_logo and host_logo and (seq_logo[0].get("x"), seq_logo[0].get("y")) != (host_logo[0].get("x"), host_logo[0].get("y")):
        bad(f"{host_name}: yourLogoSmll is not where the sequence's own logo is")
    for c in hc:
        if c.get("name") in ("save_btnCapcter", "Home_btn", "yourLogoSmll"):
            kind = syms.get(c["symbol"], {}).get("kind", "clip" if c["symbol"] in SHARED else None)
            if kind != "clip":
                bad(f"{host_name}: {c['name']} must be a clip")

    # Cake_mc and its layers
    cake_pl = [c for c in seq["children"] if c.get("name") == "Cake_mc"]
    if len(cake_pl) != 1 or cake_pl[0].get("frames", [1, N]) != [1, N]:
        bad(f"{seq_name}: Cake_mc must be one instance over all frames")
        return
    cake = syms[cake_pl[0]["symbol"]]
    if cake.get("frames") != 2:
        bad(f"{seq_name}: Cake_mc must have 2 frames")
    kids = cake["children"]
    named = [c["name"] for c in kids if c.get("name")]
    if sorted(named) != sorted(LAYERS[n]):
        bad(f"{seq_name}: Cake_mc layers {sorted(named)} differ from {sorted(LAYERS[n])}")
    for c in kids:
        if c.get("name") and c.get("frames", [1, 2]) != [1, 2]:
            bad(f"{seq_name}: layer {c['name']} must span both frames of Cake_mc")
    for f in (1, 2):
        if not any(c.get("frames", [1, 2])[0] <= f <= c.get("frames", [1, 2])[1] and not c.get("name") for c in kids):
            bad(f"{seq_name}: Cake_mc frame {f} draws nothing of its own")
    for w, s in PAIRS.items():
        if w in named and named.index(w) != named.index(s) + 1:
            bad(f"{seq_name}: the working layer {w} must stand right above its show layer {s}")
    for c in kids:
        nm = c.get("name")
        if nm is None:
            continue
        sym = syms.get(c["symbol"], {})
        if nm in PAIRS.values():
            if c.get("visible", True):
                bad(f"{seq_name}: show layer {nm} must be placed hidden")
        elif not c.get("visible", True):
            bad(f"{seq_name}: layer {nm} must be placed visible")
        if nm in ("cake2", "cake3"):
            if sym.get("frames") != 2:
                bad(f"{seq_name}: {nm} must have 2 frames")
            continue
        if sym.get("frames") != 11:
            bad(f"{seq_name}: {nm} must have 11 frames")
            continue
        per = {f: [] for f in range(1, 12)}
        for g in sym.get("children", []):
            fr = g.get("frames", [1, 11])
            for f in range(fr[0], fr[1] + 1):
                per[f].append(g["symbol"])
        if per[1]:
            bad(f"{seq_name}: {nm} frame 1 is not bare")
        looks = [tuple(per[f]) for f in range(2, 12)]
        if not all(looks):
            bad(f"{seq_name}: {nm} has an empty variant frame")
        files = [tuple(sorted(syms[a]["file"] for a in look)) for look in looks]
        if len(set(files)) != 10:
            bad(f"{seq_name}: {nm} has variants drawn by the same files")
    for w, s in PAIRS.items():
        if w in named:
            cw = next(c for c in kids if c.get("name") == w)
            cs = next(c for c in kids if c.get("name") == s)
            if cw["symbol"] != cs["symbol"]:
                bad(f"{seq_name}: {s} should show the same picture as {w}")

    seq_box = boxes.of(seq_name)
    if tuple(round(v, 3) for v in seq_box) != (0, 0, 1024, 600):
        bad(f"{seq_name}: its box is {seq_box}, not the stage: the saved picture would not be the scene")
    cake_box = boxes.placed(cake_pl[0])
    if cake_box[2] > CAKE_RIGHT:
        bad(f"{seq_name}: Cake_mc reaches x {cake_box[2]:.1f}, past {CAKE_RIGHT}")

    # frame by frame
    next_pl = [c for c in seq["children"] if c.get("name") == "Next_btn"]
    spans = sorted(c.get("frames", [1, N]) for c in next_pl)
    if spans != [[1, N - 2], [N, N]]:
        bad(f"{seq_name}: Next_btn spans {spans}, want [1, {N - 2}] and [{N}, {N}]")
    for c in next_pl:
        if syms.get(c["symbol"], {}).get("kind") != "clip":
            bad(f"{seq_name}: Next_btn must be a clip")
    for K, (prefix, reset) in enumerate(rows, start=1):
        kind = prefix if prefix in ("finish", "end") else ("place" if prefix == "Fc1" else "choose")
        here = on_frame(seq, K)
        for nm in ("Cake_mc", "Text_mc1", "Text_mc2", "yourLogoSmll"):
            if len(here.get(nm, [])) != 1:
                bad(f"{seq_name} frame {K}: {len(here.get(nm, []))} instances of {nm}")
        for nm in ("Text_mc1", "Text_mc2"):
            for c in here.get(nm, []):
                if c.get("frames") != [K, K]:
                    bad(f"{seq_name} frame {K}: {nm} should be placed for this frame alone")
        want_pieces = []
        if kind == "place":
            want_pieces = ["Fc01"]
        elif kind == "choose":
            want_pieces = [piece_name(prefix, k) for k in range(1, 11)]
        got_pieces = sorted(nm for nm in here if re.fullmatch(r"(Fc|FFC|FFCCC|FFFC)\d+", nm))
        if sorted(want_pieces) != got_pieces:
            bad(f"{seq_name} frame {K}: pieces {got_pieces}, want {sorted(want_pieces)}")
        for nm in want_pieces:
            for c in here.get(nm, []):
                if c.get("frames") != [K, K]:
                    bad(f"{seq_name} frame {K}: {nm} should be placed for this frame alone")
                if syms.get(c["symbol"], {}).get("kind") != "clip":
                    bad(f"{seq_name} frame {K}: {nm} must be a clip")
                b = boxes.placed(c)
                if b[0] < PANEL_LEFT:
                    bad(f"{seq_name} frame {K}: {nm} starts at x {b[0]:.1f}, left of the panel")
                if b[0] < cake_box[2] and cake_box[0] < b[2] and b[1] < cake_box[3] and cake_box[1] < b[3]:
                    bad(f"{seq_name} frame {K}: {nm} at home overlaps Cake_mc")
                if b[2] > 1024 or b[3] > 600:
                    bad(f"{seq_name} frame {K}: {nm} leaves the stage")
        resets = sorted(nm for nm in here if nm.startswith("Close_btn"))
        if resets != ([reset] if reset else []):
            bad(f"{seq_name} frame {K}: reset buttons {resets}, want {reset}")
        for nm in resets:
            for c in here[nm]:
                if syms.get(c["symbol"], {}).get("kind") != "button":
                    bad(f"{seq_name} frame {K}: {nm} must be a button")
                if c.get("frames") != [K, K]:
                    bad(f"{seq_name} frame {K}: {nm} should be placed for this frame alone")
        stores = sorted(nm for nm in here if nm.startswith("moreGame"))
        want = ["moreGame1", "moreGame2", "moreGame3", "moreGame4"] if kind == "end" else []
        if stores != want:
            bad(f"{seq_name} frame {K}: store buttons {stores}")
        for j, nm in enumerate(stores, start=1):
            if here[nm][0]["symbol"] != f"ui.moreGame.{j}":
                bad(f"{seq_name} frame {K}: {nm} is not ui.moreGame.{j}")
        if kind == "finish" and "Next_btn" in here:
            bad(f"{seq_name} frame {K}: the finishing frame shows Next_btn")
        if kind != "finish" and "Next_btn" not in here:
            bad(f"{seq_name} frame {K}: no Next_btn")


def main():
    syms, origin = load()
    missing_shared = sorted(s for s in SHARED if s not in syms)
    check_symbols(syms, origin)
    boxes = Boxes(syms)
    for n in (1, 2, 3):
        check_cake(syms, boxes, n)
    if missing_shared:
        print("stubbed (not yet in the library):", ", ".join(missing_shared))
    if problems:
        print("\n".join(problems))
        print(f"{len(problems)} problems")
        return 1
    n_art = sum(1 for k, v in syms.items() if origin[k] in MINE and v["kind"] == "art")
    files = {v["file"] for k, v in syms.items() if origin[k] in MINE and v["kind"] == "art"}
    print(f"ok: {sum(1 for k in syms if origin[k] in MINE)} symbols, {n_art} art symbols over {len(files)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
