#!/usr/bin/env python3
"""Writes the art and the library of the three level screens and their cakes.

Run from the repository root:  python3 tools/art/cakes/generate.py
Output: assets/art/cakes/**.svg and assets/library/level*.json.
"""

import json
import os
import re
import shutil
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, HERE)

import dolls  # noqa: E402
import screen  # noqa: E402
import tierlayers as TL  # noqa: E402
import touches as TC  # noqa: E402
from canvas import Canvas, Path  # noqa: E402
from tier import Tier  # noqa: E402

ASSETS = os.path.join(ROOT, "assets")
ART_DIR = "art/cakes"

# ------------------------------------------------------------------ stage layout
CX, BASE_Y = 390, 470  # centre of the cake, top of the stand's plate
# width, side height, ellipse depth; the top tier is as large as its six layers, a bow and a doll need to read
TIER_GEO = [(320, 100, 30), (240, 86, 23), (180, 84, 17)]
TILE = 84
# the panel ends left of the music button (x 968.85, y 13.25), so none of its controls sits beside the note
PANEL_POS = (754, 4)
COLS_X = (763, 859)
ROWS_Y = (68, 158, 248, 338, 428)
BIG_TILE = 120
BIG_TILE_POS = (794, 96)
RESET_POS = (827, 8)
NEXT_POS = (884, 522)
RIBBON_POS = (118, 8)
BADGE_POS = (16, 252)
LOGO_POS = (14, 548)
HOME_POS = (14, 12)
SAVE_POS = (10, 92)
MORE_CARD_POS = (803, 96)
MORE_TILES = ((814, 150), (912, 150), (814, 250), (912, 250))

# ------------------------------------------------------------------ what each layer is
TIER_LAYER_NAMES = ["icing", "pattern", "border", "drips", "side", "top"]
INSTRUCTIONS = {
    "place1": "Put the cake on the stand!",
    "place2": "Add the second tier!",
    "place3": "Add the top tier!",
    "icing": "Pick the icing!",
    "pattern": "Choose a pattern!",
    "border": "Add a border!",
    "drips": "Add some drips!",
    "side": "Decorate the sides!",
    "top": "Top it off!",
    "doll": "Pick a friend!",
    "candles": "Add some candles!",
    "topper": "Pick a topper!",
    "stand": "Choose a stand!",
    "garland": "Hang a garland!",
    "bow": "Tie a bow!",
    "finish": "Your cake is ready!",
    "end": "Well done!",
}
FINISH_WORD = "Yummy!"
END_WORD = "Hooray!"


def tier_layer(k, n):
    return (["first", "two", "tree"][k]) + str(n)


# Each cake: its sequence class, the layers of Cake_mc bottom to top, and its step table.
# A layer entry: (instance name, kind, args, visible)
def cake_layers(n):
    L = []

    def tl(k, js):
        for j in js:
            L.append((tier_layer(k, j), "tier", (k, j), True))

    L.append((None, "stand.default", (), True))
    L.append((None, "dashed", (0,), True))
    if n >= 2:
        # each working layer right above its show layer: what it covers while chosen is what the cake will show
        L.append(("showTwo8", "stand", (), False))
        L.append(("two8", "stand", (), True))
    L.append((None, "body", (0,), True))
    tl(0, range(1, 6))
    # a lower tier's top goes in front of the upper tier's icing and pattern, its front ledge
    # standing before them, but behind the upper tier's border, drips and side decorations,
    # which it would otherwise bury
    for k in range(1, n):
        L.append((f"cake{k + 1}", "tierclip", (k,), True))
        tl(k, [1, 2])
        tl(k - 1, [6])
        tl(k, [3, 4])
        if k == 2:
            # the band round the top tier lies under that tier's side decorations
            L.append(("showtree9", "bow", (), False))
            L.append(("tree9", "bow", (), True))
        tl(k, [5])
    tl(n - 1, [6])
    if n == 1:
        L.append(("showVisible", "topper", (), False))
        L.append(("first8", "topper", (), True))
        L.append(("first7", "candles", (), True))
        L.append(("Doll", "doll", (), True))
    else:
        L.append(("showtwo9", "garland", (), False))
        L.append(("two9", "garland", (), True))
        L.append(("two7", "candles", (), True))
        L.append(("Doll", "doll", (), True))
    return L


def steps(n):
    """Step table rows: (kind, layer or tier, piece prefix, reset button name)."""
    if n == 1:
        rows = [("place", 0, "Fc", None)]
        rows += [("choose", "first%d" % j, "Fc", r) for j, r in zip(range(1, 7), ["Close_btn", "Close_btn2", "Close_btn3", "Close_btn4", "Close_btn5", "Close_btn7"])]
        rows += [("choose", "Doll", "Fc", "Close_btn8"), ("choose", "first7", "Fc", "Close_btn9"), ("choose", "first8", "Fc", "Close_btn10")]
    elif n == 2:
        rows = [("place", 0, "Fc", None)]
        rows += [("choose", "first%d" % j, "Fc", "Close_btn" + ("" if j == 1 else str(j))) for j in range(1, 7)]
        rows += [("place", 1, "Fc", None)]
        rows += [("choose", "two%d" % j, "Fc", "Close_btn%d" % (j + 8)) for j in range(1, 7)]
        rows += [("choose", "Doll", "Fc", "Close_btn145"), ("choose", "two7", "Fc", "Close_btn15"),
                 ("choose", "two8", "Fc", "Close_btn16"), ("choose", "two9", "FFC", "Close_btn17")]
    else:
        rows = [("place", 0, "Fc", None)]
        rows += [("choose", "first%d" % j, "Fc", "Close_btn" + ("" if j == 1 else str(j))) for j in range(1, 7)]
        rows += [("place", 1, "Fc", None)]
        rows += [("choose", "two%d" % j, "Fc", "Close_btn%d" % (j + 8)) for j in range(1, 7)]
        rows += [("place", 2, "Fc", None)]
        rows += [("choose", "tree%d" % j, "Fc", "Close_btn%d" % (j + 15)) for j in range(1, 7)]
        rows += [("choose", "Doll", "Fc", "Close_btn222"), ("choose", "two7", "Fc", "Close_btn23"),
                 ("choose", "two8", "FFCCC", "Close_btn24"), ("choose", "two9", "FFC", "Close_btn25"),
                 ("choose", "tree9", "FFFC", "Close_btn26")]
    rows += [("finish", None, None, None), ("end", None, None, None)]
    return rows


# the tier that pieces show surface layers on: as small as the top tier, with nothing on it
SWATCH_TIER = Tier(*TIER_GEO[2])

CAKES = {1: ("saveData11_45", "Level_1"), 2: ("saveData_196", "Level_2"), 3: ("saveData33_205", "Level_3")}


def piece_name(prefix, k):
    return prefix + ("010" if k == 10 else "%02d" % k)


# ------------------------------------------------------------------ output bookkeeping
class Library:
    def __init__(self):
        self.files = {}  # path under assets -> svg text
        self.by_content = {}
        self.boxes = {}  # art symbol -> (x, y, w, h)
        self.books = {}  # library file -> symbols

    def book(self, name):
        return self.books.setdefault(name, {})

    def art(self, book, name, stem, cv, ox=0.0, oy=0.0, pad=0.5):
        doc, x0, y0, w, h = cv.document(pad)
        path = self.by_content.get(doc)
        if path is None:
            path = f"{ART_DIR}/{stem}.svg"
            if path in self.files:
                raise SystemExit(f"two different drawings want the file {path}")
            self.files[path] = doc
            self.by_content[doc] = path
        x, y = round(ox + x0, 2), round(oy + y0, 2)
        self.book(book)[name] = {"kind": "art", "file": path, "x": x, "y": y}
        self.boxes[name] = (x, y, w, h)
        return name

    def add(self, book, name, sym):
        b = self.book(book)
        if name in b:
            raise SystemExit(f"symbol {name} defined twice")
        b[name] = sym
        return name


def drawn(fn):
    cv = Canvas()
    fn(cv)
    return cv


def fit(lib, arts, size, inner):
    """Placements that show the given art symbols scaled into a size x size tile."""
    x0 = min(lib.boxes[a][0] for a in arts)
    y0 = min(lib.boxes[a][1] for a in arts)
    x1 = max(lib.boxes[a][0] + lib.boxes[a][2] for a in arts)
    y1 = max(lib.boxes[a][1] + lib.boxes[a][3] for a in arts)
    s = min(inner / (x1 - x0), inner / (y1 - y0), 1.2)
    ox = (size - s * (x1 - x0)) / 2 - s * x0
    oy = (size - s * (y1 - y0)) / 2 - s * y0
    return [{"symbol": a, "x": round(ox, 2), "y": round(oy, 2), "scale": round(s, 4)} for a in arts]


def zoomed(drawings, focus, size=TILE, inner=TILE - 12):
    """A tile's picture: drawings [(draw, ox, oy)] scaled so that the focus box
    (x0, y0, x1, y1) of their coordinates fills the tile, clipped to its inside."""
    x0, y0, x1, y1 = focus
    s = min(inner / (x1 - x0), inner / (y1 - y0))
    ex = (size - s * (x1 - x0)) / 2 - s * x0
    ey = (size - s * (y1 - y0)) / 2 - s * y0
    cv = Canvas()
    scene = cv.sub()
    for draw, ox, oy in drawings:
        one = scene.sub()
        draw(one)
        scene.group(one, matrix=(1, 0, 0, 1, ox, oy))
    moved = cv.sub()
    moved.group(scene, matrix=(s, 0, 0, s, ex, ey))
    m = 5.0
    r = size * 0.15
    clip = Path().M(m + r, m).L(size - m - r, m).Q(size - m, m, size - m, m + r).L(size - m, size - m - r) \
        .Q(size - m, size - m, size - m - r, size - m).L(m + r, size - m).Q(m, size - m, m, size - m - r) \
        .L(m, m + r).Q(m, m, m + r, m).Z()
    cv.group(moved, clip=clip)
    return cv


# where a tile of a surface layer looks on the swatch tier (what makes its variants differ),
# and the icing under it, one that white and cream things stand out on
def swatch_focus(j, T):
    if j == 2:
        return (-44, T.ry - 4, 44, T.h + T.ry + 4), 8
    if j == 3:
        return (-42, T.h + T.ry - 34, 42, T.h + T.ry + 12), 0
    if j == 4:
        return (-42, -4, 42, T.ry + 40), 6
    return (-50, -T.ry - 14, 50, T.ry + 14), 0


# ------------------------------------------------------------------ the shared screen parts
def build_common(lib):
    B = "levels"
    lib.art(B, "art.levels.backdrop", "screen/backdrop", screen.backdrop(), pad=0)
    lib.art(B, "art.levels.panel", "screen/panel", screen.panel())
    lib.art(B, "art.levels.morecard", "screen/more-card", screen.more_card())
    lib.art(B, "art.levels.tile", "screen/tile", screen.tile(TILE), pad=0)
    lib.art(B, "art.levels.tile.big", "screen/tile-big", screen.tile(BIG_TILE), pad=0)
    lib.art(B, "art.levels.next", "screen/next", screen.next_arrow())
    lib.add(B, "levels.next", {"kind": "clip", "children": [{"symbol": "art.levels.next"}]})
    for st in ("up", "over", "down"):
        lib.art(B, f"art.levels.reset.{st}", f"screen/reset-{st}", screen.reset_look(st))
    lib.add(B, "levels.reset", {
        "kind": "button",
        "up": [{"symbol": "art.levels.reset.up"}],
        "over": [{"symbol": "art.levels.reset.over"}],
        "down": [{"symbol": "art.levels.reset.down"}],
    })
    lib.art(B, "art.levels.host.home", "screen/home", screen.house())
    lib.add(B, "levels.host.home", {"kind": "clip", "children": [{"symbol": "art.levels.host.home"}]})
    lib.art(B, "art.levels.host.save", "screen/save", screen.camera())
    lib.add(B, "levels.host.save", {"kind": "clip", "children": [{"symbol": "art.levels.host.save"}]})


def slug(words):
    return re.sub(r"[^a-z0-9]+", "-", words.lower()).strip("-")


def text_symbol(lib, which, words):
    name = f"levels.text{which}.{slug(words)}"
    if name not in lib.book("levels"):
        art = lib.art("levels", "art." + name, f"text/{which}-{slug(words)}", screen.ribbon(words) if which == 1 else screen.badge(words))
        lib.add("levels", name, {"kind": "clip", "children": [{"symbol": art}]})
    return name


# ------------------------------------------------------------------ one cake
def make_tiers(n):
    out = []
    y = 0
    for k in range(n):
        w, h, ry = TIER_GEO[k]
        above = (TIER_GEO[k + 1][0] / 2, TIER_GEO[k + 1][2]) if k + 1 < n else None
        y -= h
        out.append((Tier(w, h, ry, above=above, top=(k == n - 1)), y))
    return out


def geo_key(T, with_top=False):
    k = f"w{T.w:g}"
    if with_top:
        k += "-top" if T.top else (f"-under{T.above[0]:g}" if T.above else "")
    return k


def build_cake(lib, n):
    book = f"level{n}"
    pre = f"cake{n}"
    tiers = make_tiers(n)
    top_T, top_y = tiers[-1]

    def origin(k):
        return CX, BASE_Y + tiers[k][1]

    # parts of one variant: [(stem, canvas, ox, oy, on the piece)]
    def variant_parts(kind, args, v):
        if kind == "tier":
            k, j = args
            T = tiers[k][0]
            ox, oy = origin(k)
            if j == 5:
                parts = []
                spots = TL.sidedeco_spots(T)
                # the piece shows the mix the tier gets: its two frontmost decorations
                front = sorted(spots, key=lambda s: abs(s[0]))[:2]
                for x, y, jj in spots:
                    cv = drawn(lambda cv: TL.sidedeco_motif(cv, T, v, jj))
                    parts.append((f"side/{geo_key(T)}-{v + 1:02d}-{jj}", cv, ox + x, oy + y, (x, y, jj) in front))
                return parts
            cv = drawn(lambda cv: TL.TIER_LAYERS[j - 1](cv, T, v))
            return [(f"{TIER_LAYER_NAMES[j - 1]}/{geo_key(T, j == 6)}-{v + 1:02d}", cv, ox, oy, True)]
        if kind == "doll":
            ox, oy = origin(n - 1)
            return [(f"doll/{v + 1:02d}", drawn(lambda cv: dolls.doll(cv, v)), ox, oy + top_T.ry * 0.25, True)]
        if kind == "candles":
            ox, oy = origin(n - 1)
            parts = []
            cs = TC.candle_set(top_T, v)
            # the piece shows the two candles that stand closest together
            pair = min(((a, b) for a in range(len(cs)) for b in range(a + 1, len(cs))),
                       key=lambda ab: abs(cs[ab[0]][0] - cs[ab[1]][0]) + abs(cs[ab[0]][1] - cs[ab[1]][1]))
            for j, (x, y, fn) in enumerate(cs):
                parts.append((f"candles/{geo_key(top_T)}-{v + 1:02d}-{j}", drawn(fn), ox + x, oy + y, j in pair))
            return parts
        if kind == "topper":
            ox, oy = origin(n - 1)
            return [(f"topper/{geo_key(top_T)}-{v + 1:02d}", drawn(lambda cv: TC.topper(cv, top_T, v)), ox, oy, True)]
        if kind == "stand":
            T = tiers[0][0]
            hole = (T.rx - 4, T.ry - 3)
            return [(f"stand/{v + 1:02d}", drawn(lambda cv: TC.stand(cv, v, hole)), CX, BASE_Y, True)]
        if kind == "garland":
            hung = tiers[:2]
            parts = []
            for j, (fn, on_piece) in enumerate(TC.garland_parts(hung, v)):
                parts.append((f"garland/t{len(hung)}-{v + 1:02d}-{j}", drawn(fn), CX, BASE_Y, on_piece))
            return parts
        if kind == "bow":
            T, ty = tiers[2]
            parts = []
            for j, (fn, on_piece) in enumerate(TC.bow_parts(T, ty, v)):
                parts.append((f"bow/{geo_key(T)}-{v + 1:02d}-{j}", drawn(fn), CX, BASE_Y, on_piece))
            return parts
        raise ValueError(kind)

    layer_clip = {}  # instance name -> clip symbol
    piece_arts = {}  # instance name -> [variant] -> [art symbols shown on its piece]
    layer_kind = {}
    layers = cake_layers(n)
    kind_of = {}

    # plain tiers first: they give the pieces of the placing steps their picture
    body_art, white_art = {}, {}
    for k, (T, ty) in enumerate(tiers):
        ox, oy = origin(k)
        body_art[k] = lib.art(book, f"art.{pre}.tier{k + 1}.body", f"tier/body-{geo_key(T)}", drawn(lambda cv: TL.body(cv, T)), ox, oy)
        lib.art(book, f"art.{pre}.tier{k + 1}.dashed", f"tier/dashed-{geo_key(T)}", drawn(lambda cv: TL.dashed(cv, T)), ox, oy)
        white_art[k] = lib.art(book, f"art.{pre}.tier{k + 1}.white", f"icing/{geo_key(T)}-{9:02d}", drawn(lambda cv: TL.icing(cv, T, 8)), ox, oy)
    lib.art(book, f"art.{pre}.stand", "stand/default", drawn(TC.default_stand), CX, BASE_Y)

    for name, kind, args, visible in layers:
        if name is None or kind == "tierclip":
            continue
        if kind in ("stand", "garland", "topper", "bow") and name.startswith("show"):
            continue  # a show layer uses the clip of its working layer
        frames = []
        pieces = []
        for v in range(10):
            arts = []
            shown = []
            parts = variant_parts(kind, args, v)
            for p, (stem, cv, ox, oy, on_piece) in enumerate(parts):
                suffix = f".{p + 1}" if len(parts) > 1 else ""
                art = lib.art(book, f"art.{pre}.{name}.{v + 1:02d}{suffix}", stem, cv, ox, oy)
                arts.append(art)
                if on_piece:
                    shown.append(art)
            frames.append(arts)
            pieces.append(shown)
        children = []
        for v, arts in enumerate(frames):
            for a in arts:
                children.append({"symbol": a, "frames": [v + 2, v + 2]})
        clip = lib.add(book, f"{pre}.{name}", {"kind": "clip", "frames": 11, "children": children})
        layer_clip[name] = clip
        piece_arts[name] = pieces
        kind_of[name] = (kind, args)

    pairs = {"showVisible": "first8", "showTwo8": "two8", "showtwo9": "two9", "showtree9": "tree9"}
    for show, work in pairs.items():
        if work in layer_clip:
            layer_clip[show] = layer_clip[work]

    # tier clips of the upper tiers
    for k in range(1, n):
        lib.add(book, f"{pre}.cake{k + 1}", {
            "kind": "clip", "frames": 2,
            "children": [{"symbol": f"art.{pre}.tier{k + 1}.dashed", "frames": [1, 1]},
                         {"symbol": body_art[k], "frames": [2, 2]}],
        })
        layer_clip[f"cake{k + 1}"] = f"{pre}.cake{k + 1}"

    # Cake_mc
    children = []
    for name, kind, args, visible in layers:
        if kind == "stand.default":
            children.append({"symbol": f"art.{pre}.stand"})
        elif kind == "dashed":
            children.append({"symbol": f"art.{pre}.tier1.dashed", "frames": [1, 1]})
        elif kind == "body":
            children.append({"symbol": body_art[0], "frames": [2, 2]})
        else:
            c = {"name": name, "symbol": layer_clip[name]}
            if not visible:
                c["visible"] = False
            children.append(c)
    cake_mc = lib.add(book, f"{pre}.Cake_mc", {"kind": "clip", "frames": 2, "children": children})

    # pieces; a tier's surface layers are shown on the smallest tier, where they read best
    def zoomed_art(name, v, stem, drawings, focus):
        return lib.art(book, f"art.{pre}.piece.{name}.{v + 1:02d}", stem, zoomed(drawings, focus), pad=0)

    def piece_symbol(name, k):
        sym = f"{pre}.piece.{name}.{k:02d}"
        if sym not in lib.book(book):
            shown = piece_arts[name][k - 1]
            kind, args = kind_of[name]
            v = k - 1
            placed = None
            if kind == "stand":
                # the plate's rim and the foot, where stands differ, the cake standing on them
                T0 = tiers[0][0]
                hole = (T0.rx - 4, T0.ry - 3)
                art = zoomed_art(name, v, f"tiles/stand-{v + 1:02d}", [
                    (lambda cv: TC.stand(cv, v, hole), 0, 0),
                    (lambda cv: TL.icing(cv, T0, 8), 0, -T0.h)],
                    (96, -24, TC.PLATE_RX + 10, TC.FOOT_Y - 6))
                placed = [{"symbol": art}]
            elif kind == "garland":
                # the middle of the front swag, where garlands differ
                bx, by, bw, bh = lib.boxes[shown[0]]
                fn = [f for f, on_piece in TC.garland_parts(tiers[:2], v) if on_piece][0]
                x0, y0 = bx - CX + bw * 0.2, by - BASE_Y
                art = zoomed_art(name, v, f"tiles/garland-{v + 1:02d}", [(fn, 0, 0)], (x0, y0, x0 + bw * 0.6, y0 + bh))
                placed = [{"symbol": art}]
            elif kind == "bow":
                # the band with its bow, on the front of the top tier
                T, ty = tiers[2]
                kx, ky = TC.knot_at(T, ty)
                art = zoomed_art(name, v, f"tiles/bow-{v + 1:02d}", [
                    (lambda cv: TL.icing(cv, T, 8), 0, ty),
                    (lambda cv: TC.bow(cv, T, ty, v, "band"), 0, 0),
                    (lambda cv: TC.bow(cv, T, ty, v, "knot"), 0, 0)],
                    (kx - 56, ky - 40, kx + 56, ky + 34))
                placed = [{"symbol": art}]
            elif kind == "tier" and args[1] in (2, 3, 4, 6):
                j = args[1]
                T = SWATCH_TIER
                focus, under = swatch_focus(j, T)
                art = zoomed_art(name, v, f"tiles/{TIER_LAYER_NAMES[j - 1]}-{v + 1:02d}", [
                    (lambda cv: TL.icing(cv, T, under), 0, 0),
                    (lambda cv: TL.TIER_LAYERS[j - 1](cv, T, v), 0, 0)],
                    focus)
                placed = [{"symbol": art}]
            else:
                placed = fit(lib, shown, TILE, TILE - 12)
            lib.add(book, sym, {"kind": "clip", "children": [{"symbol": "art.levels.tile"}] + placed})
        return sym

    def place_symbol(k):
        sym = f"{pre}.piece.tier{k + 1}"
        if sym not in lib.book(book):
            lib.add(book, sym, {"kind": "clip", "children": [{"symbol": "art.levels.tile.big"}] + fit(lib, [body_art[k]], BIG_TILE, BIG_TILE - 16)})
        return sym

    # the sequence clip
    rows = steps(n)
    N = len(rows)
    seq, host = CAKES[n]
    ch = [
        {"symbol": "art.levels.backdrop"},
        {"symbol": "art.levels.panel", "x": PANEL_POS[0], "y": PANEL_POS[1], "frames": [1, N - 2]},
        {"symbol": "art.levels.morecard", "x": MORE_CARD_POS[0], "y": MORE_CARD_POS[1], "frames": [N, N]},
        {"name": "Cake_mc", "symbol": cake_mc, "x": 0, "y": 0},
    ]
    decorating = N - 2
    for K, (kind, what, prefix, reset) in enumerate(rows, start=1):
        if kind == "place":
            words = INSTRUCTIONS[f"place{what + 1}"]
        elif kind == "choose":
            lk, la = kind_of[what]
            words = INSTRUCTIONS[TIER_LAYER_NAMES[la[1] - 1] if lk == "tier" else lk]
        else:
            words = INSTRUCTIONS[kind]
        badge = f"Step {K} of {decorating}" if K <= decorating else (FINISH_WORD if kind == "finish" else END_WORD)
        ch.append({"name": "Text_mc1", "symbol": text_symbol(lib, 1, words), "x": RIBBON_POS[0], "y": RIBBON_POS[1], "frames": [K, K]})
        ch.append({"name": "Text_mc2", "symbol": text_symbol(lib, 2, badge), "x": BADGE_POS[0], "y": BADGE_POS[1], "frames": [K, K]})
    ch.append({"name": "yourLogoSmll", "symbol": "ui.logo.small", "x": LOGO_POS[0], "y": LOGO_POS[1]})
    for K, (kind, what, prefix, reset) in enumerate(rows, start=1):
        if reset:
            ch.append({"name": reset, "symbol": "levels.reset", "x": RESET_POS[0], "y": RESET_POS[1], "frames": [K, K]})
    ch.append({"name": "Next_btn", "symbol": "levels.next", "x": NEXT_POS[0], "y": NEXT_POS[1], "frames": [1, N - 2]})
    ch.append({"name": "Next_btn", "symbol": "levels.next", "x": NEXT_POS[0], "y": NEXT_POS[1], "frames": [N, N]})
    for K, (kind, what, prefix, reset) in enumerate(rows, start=1):
        if kind == "place":
            ch.append({"name": piece_name(prefix, 1), "symbol": place_symbol(what), "x": BIG_TILE_POS[0], "y": BIG_TILE_POS[1], "frames": [K, K]})
        elif kind == "choose":
            for k in range(1, 11):
                x = COLS_X[(k - 1) % 2]
                y = ROWS_Y[(k - 1) // 2]
                ch.append({"name": piece_name(prefix, k), "symbol": piece_symbol(what, k), "x": x, "y": y, "frames": [K, K]})
    for j, (x, y) in enumerate(MORE_TILES, start=1):
        ch.append({"name": f"moreGame{j}", "symbol": f"ui.moreGame.{j}", "x": x, "y": y, "frames": [N, N]})
    lib.add(book, seq, {"kind": "clip", "frames": N, "children": ch})

    lib.add(book, host, {"kind": "clip", "children": [
        {"name": "mcCheese", "symbol": seq, "x": 0, "y": 0},
        {"name": "save_btnCapcter", "symbol": "levels.host.save", "x": SAVE_POS[0], "y": SAVE_POS[1]},
        {"name": "Home_btn", "symbol": "levels.host.home", "x": HOME_POS[0], "y": HOME_POS[1]},
        {"name": "yourLogoSmll", "symbol": "ui.logo.small", "x": LOGO_POS[0], "y": LOGO_POS[1]},
    ]})


def build():
    lib = Library()
    build_common(lib)
    for n in (1, 2, 3):
        build_cake(lib, n)
    return lib


def write(lib):
    art_root = os.path.join(ASSETS, ART_DIR)
    if os.path.isdir(art_root):
        shutil.rmtree(art_root)
    for path, doc in sorted(lib.files.items()):
        full = os.path.join(ASSETS, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(doc)
    libdir = os.path.join(ASSETS, "library")
    os.makedirs(libdir, exist_ok=True)
    for name, symbols in lib.books.items():
        with open(os.path.join(libdir, f"{name}.json"), "w", encoding="utf-8") as f:
            json.dump({"symbols": symbols}, f, indent=1)
            f.write("\n")


def main():
    lib = build()
    write(lib)
    n_sym = sum(len(b) for b in lib.books.values())
    print(f"{len(lib.files)} art files, {n_sym} symbols in {', '.join(sorted(lib.books))}")


if __name__ == "__main__":
    main()
