"""Backdrops and layouts of the menu screens, the exit dialog and the main clip."""

import metrics
import pictures as pic
import style
import ui
from library import place
from svgkit import (OUT, Canvas, bubbly, circle, dark, f, group, heart_path, label, light, mix,
                    path, rect, soft, star_path)

W, H = 1024, 600
LOGO_AT = (16, 546)


# ---------------------------------------------------------------- backdrops

def backdrop(c, wall, pattern, accent, floor=True, bunting=False):
    """A pale room: patterned wall, optional bunting and a table edge along the bottom."""
    top, bottom = soft(wall, 0.72), soft(wall, 0.55)
    c.add(rect(0, 0, W, H, 0, c.grad(top, bottom), 0))
    a = soft(accent, 0.62)
    if pattern == "stripes":
        for i in range(0, W // 64 + 1):
            c.add(rect(i * 64 + 20, 0, 24, H, 0, a, 0, 'opacity="0.45"'))
    elif pattern == "dots":
        for row in range(0, 12):
            for col in range(0, 18):
                x = col * 64 + (32 if row % 2 else 0)
                c.add(circle(x, row * 56 + 20, 7, a, 0, 'opacity="0.6"'))
    elif pattern == "hearts":
        for row in range(0, 10):
            for col in range(0, 14):
                x = col * 80 + (40 if row % 2 else 0)
                c.add(path(heart_path(x, row * 66 + 24, 8), a, 0, 'opacity="0.55"'))
    elif pattern == "diamonds":
        for row in range(0, 12):
            for col in range(0, 14):
                x = col * 80 + (40 if row % 2 else 0)
                y = row * 56 + 20
                c.add(path(f"M{x},{y - 10} L{x + 8},{y} L{x},{y + 10} L{x - 8},{y} Z", a, 0, 'opacity="0.55"'))
    # A soft light in the middle keeps the centre of the screen the brightest part of the wall.
    c.add(rect(0, 0, W, H, 0, c.radial_alpha("#ffffff", 0.55, 0), 0))
    if bunting:
        colors = [style.STRAWBERRY, style.LEMON, style.MINT, style.SKY, style.LAVENDER, style.PEACH]
        c.add(path("M-10,18 Q256,70 512,30 Q768,70 1034,18", "none", 0,
                   f'stroke="{soft(style.CHOCOLATE, 0.3)}" stroke-width="2.5"'))
        for i in range(22):
            t = (i + 0.5) / 22
            x = -10 + t * 1044
            # Follow the two sagging curves of the string.
            u = (t * 2) % 1
            y = (1 - u) ** 2 * (18 if t < 0.5 else 30) + 2 * u * (1 - u) * 70 + u ** 2 * (30 if t < 0.5 else 18)
            col = soft(colors[i % len(colors)], 0.35)
            c.add(path(f"M{f(x - 15)},{f(y - 2)} L{f(x + 15)},{f(y - 2)} L{f(x)},{f(y + 26)} Z", col, 2))
    if floor:
        c.add(rect(-10, 520, W + 20, 100, 0, c.grad(soft(style.PEACH, 0.45), soft(style.CHOCOLATE, 0.55)), 0))
        c.add(rect(-10, 514, W + 20, 14, 6, soft(style.ICING, 0.1), 2))
        for x in range(30, W, 120):
            c.add(rect(x, 545, 60, 4, 2, "#ffffff", 0, 'opacity="0.35"'))


def ribbon(c, cx, cy, text, size, color):
    """A banner across the top of a screen with the screen's title."""
    tw = metrics.width(text, size)
    w = tw + 90
    h = size * 1.55
    x0, y0 = cx - w / 2, cy - h / 2
    tail = dark(color, 0.18)
    for side in (-1, 1):
        ex = cx + side * (w / 2 + 26)
        ix = cx + side * (w / 2 - 18)
        c.add(path(f"M{f(ix)},{f(y0 + 14)} L{f(ex)},{f(y0 + 14)} L{f(ex - side * 16)},{f(y0 + 14 + h / 2)} "
                   f"L{f(ex)},{f(y0 + 14 + h)} L{f(ix)},{f(y0 + 14 + h)} Z", tail))
    c.add(rect(x0, y0, w, h, 16, c.grad(light(color, 0.35), color)))
    c.add(rect(x0 + 16, y0 + 6, w - 32, h * 0.22, 6, "#ffffff", 0, 'opacity="0.4"'))
    c.add(label(cx, cy + size * 0.34, text, size, edge_w=size * 0.18))
    return w + 56, h + 14


def _tight_ribbon(lib, name, fname, text, size, color, cx, top):
    """A title ribbon in its own tight file; returns its placement."""
    tw = metrics.width(text, size)
    w = tw + 90 + 56 + 8
    h = size * 1.55 + 14 + 6
    c = Canvas(w, h)
    ribbon(c, w / 2, 3 + size * 1.55 / 2, text, size, color)
    lib.art(name, fname, c)
    return place(name, x=cx - w / 2, y=top)


def _logo(symbol="ui.logo.small"):
    return place(symbol, "yourLogoSmll", *LOGO_AT)


# ---------------------------------------------------------------- title

def make_splash(lib):
    c = Canvas(W, H)
    backdrop(c, style.STRAWBERRY, "stripes", style.ICING, bunting=True)
    c.add(pic.balloon(c, 942, 270, soft(style.SKY, 0.15), 0.8))
    c.add(pic.balloon(c, 992, 320, soft(style.LEMON, 0.1), 0.65))
    c.add(pic.balloon(c, 70, 300, soft(style.LAVENDER, 0.1), 0.85))
    lib.art("shell.splash.backdrop", "splash-backdrop.svg", c)

    tiers = [(250, 96, "strawberry"), (186, 84, "lemon"), (126, 72, "mint")]
    ch = pic.cake_height(tiers, "star")
    c = Canvas(320, ch + 50)
    c.add(pic.cake(c, 160, ch, tiers, topper="star"))
    lib.art("shell.splash.cake", "splash-cake.svg", c)
    cake_at = (340 - 160, 510 - ch)

    title = "Cake Decorating"
    size = 100
    tw = metrics.width(title, size)
    c = Canvas(tw + 60, size * 1.45)
    c.add(bubbly(c, c.w / 2, size * 0.98, title, size, light(style.STRAWBERRY, 0.45), style.RASPBERRY))
    lib.art("shell.splash.title", "splash-title.svg", c)
    title_at = (512 - c.w / 2, 34)

    kids = [
        place("shell.splash.backdrop"),
        place("shell.splash.cake", x=cake_at[0], y=cake_at[1]),
        place("shell.splash.title", x=title_at[0], y=title_at[1]),
        place(ui.make_button(lib, "shell.button.play", "play", 250, 96, style.RASPBERRY, "Play", 46, "play"),
              "playBtn", 622, 232),
        place(ui.make_button(lib, "shell.button.help", "help", 230, 76, style.SKY, "Help", 34, "help"),
              "help_btn", 632, 352),
        place(ui.make_button(lib, "shell.button.more", "more", 250, 76, style.LAVENDER, "More games", 32, "more"),
              "more_btn", 622, 446),
        _logo(),
    ]
    lib.clip("SplashScreen", kids)


# ---------------------------------------------------------------- help

HELP_CARD_W, HELP_CARD_H = 452, 180
HELP_TEXT = 30


def _help_picture(c, kind, cx, cy):
    if kind == "drag":
        tile = group([
            rect(-30, -30, 60, 60, 14, c.grad(style.ICING, light(style.LAVENDER, 0.4))),
            pic.strawberry(c, 0.95),
        ], cx - 36, cy - 36)
        arrow = path(f"M{f(cx - 8)},{f(cy - 36)} Q{f(cx + 40)},{f(cy - 46)} {f(cx + 42)},{f(cy - 2)}", "none", 0,
                     f'stroke="{OUT}" stroke-width="4" stroke-dasharray="8 7" stroke-linecap="round"')
        head = path(f"M{f(cx + 32)},{f(cy - 10)} L{f(cx + 42)},{f(cy + 6)} L{f(cx + 52)},{f(cy - 10)}", "none", 4)
        small = pic.cake(c, cx + 30, cy + 46, [(92, 44, "lemon")], s=0.75, topper=None)
        hand = group([
            path("M0,0 L0,-16 Q0,-21 5,-21 Q10,-21 10,-16 L10,-4 L12,-6 Q17,-9 20,-4 L21,-3 Q26,-5 28,0 "
                 "Q33,-1 34,5 L33,18 Q31,28 22,30 L8,30 Q2,28 -2,22 L-10,10 Q-13,4 -8,2 Q-4,0 0,4 Z",
                 style.ICING, 2.5),
        ], cx - 32, cy - 16, 0.95)
        return small + tile + arrow + head + hand
    if kind == "undo":
        return group(pic.undo_arrow(c, 1.2), cx, cy)
    if kind == "next":
        return group(pic.next_arrow(c, 1.05), cx, cy)
    if kind == "camera":
        return (group(pic.camera(c, 1.05), cx, cy + 4) + group(pic.sparkle(c, 0.8), cx + 50, cy - 42)
                + group(pic.sparkle(c, 0.5, style.ICING), cx - 52, cy - 40))
    raise ValueError(kind)


HELP_CARDS = [
    ("drag", ["Drag a piece", "onto the cake"], style.STRAWBERRY),
    ("undo", ["Tap the round", "arrow to undo"], style.SKY),
    ("next", ["Tap Next", "to go on"], style.MINT),
    ("camera", ["Save your picture", "with the camera"], style.LEMON),
]


def make_help(lib):
    c = Canvas(W, H)
    backdrop(c, style.SKY, "dots", style.ICING)
    lib.art("shell.help.backdrop", "help-backdrop.svg", c)

    kids = [place("shell.help.backdrop"),
            _tight_ribbon(lib, "shell.help.title", "help-title.svg", "How to play", 44, style.RASPBERRY, 512, 10)]
    for i, (kind, lines, color) in enumerate(HELP_CARDS):
        c = Canvas(HELP_CARD_W + 4, HELP_CARD_H + 9)
        c.add(rect(2, 7, HELP_CARD_W, HELP_CARD_H, 26, dark(color, 0.3)))
        c.add(rect(2, 2, HELP_CARD_W, HELP_CARD_H, 26, c.grad(style.ICING, light(color, 0.55))))
        c.add(circle(92, 92, 74, light(color, 0.35), 0))
        c.add(_help_picture(c, kind, 92, 92))
        c.add(circle(26, 26, 18, style.RASPBERRY), style.text(26, 34, str(i + 1), 24, fill="#ffffff"))
        text_x = 182
        avail = HELP_CARD_W - text_x - 10
        for j, line in enumerate(lines):
            if metrics.width(line, HELP_TEXT) > avail:
                raise ValueError(f"help line {line!r} too wide")
            y = 92 + (j - (len(lines) - 1) / 2) * 40 + 11
            c.add(style.text(text_x + avail / 2, y, line, HELP_TEXT, fill=OUT))
        lib.art(f"shell.help.card{i + 1}", f"help-card-{i + 1}.svg", c)
        col, row = i % 2, i // 2
        kids.append(place(f"shell.help.card{i + 1}", x=44 + col * 484, y=102 + row * 196))
    kids.append(place(ui.make_button(lib, "shell.button.bake", "bake", 250, 76, pic.GREEN, "Let's bake!", 34),
                      "help_btn", 512 - 127, 504))
    kids.append(_logo())
    lib.clip("HelpScreen", kids)


# ---------------------------------------------------------------- level selection

PANEL_W, PANEL_H = 270, 356
PANELS = [
    ("1 tier", style.STRAWBERRY, [(160, 92, "strawberry")], "cherry"),
    ("2 tiers", style.MINT, [(164, 80, "lemon"), (116, 68, "sky")], "cherry"),
    ("3 tiers", style.LAVENDER, [(170, 70, "mint"), (128, 60, "peach"), (88, 52, "strawberry")], "candle"),
]


def make_level_select(lib):
    c = Canvas(W, H)
    backdrop(c, style.LAVENDER, "hearts", style.ICING)
    lib.art("shell.select.backdrop", "select-backdrop.svg", c)

    kids = [place("shell.select.backdrop"),
            _tight_ribbon(lib, "shell.select.title", "select-title.svg", "Choose your cake", 44, style.RASPBERRY, 512, 10)]
    gap = 44
    x0 = (W - 3 * PANEL_W - 2 * gap) / 2
    for i, (words, color, tiers, topper) in enumerate(PANELS):
        c = Canvas(PANEL_W + 4, PANEL_H + 10)
        c.add(rect(2, 8, PANEL_W, PANEL_H, 30, dark(color, 0.35)))
        c.add(rect(2, 2, PANEL_W, PANEL_H, 30, c.grad(light(color, 0.5), color)))
        c.add(rect(18, 18, PANEL_W - 32, 252, 22, c.grad("#ffffff", light(color, 0.7)), 2.5))
        # Little stars tell how big the cake is.
        for k in range(i + 1):
            sx = PANEL_W / 2 + 2 + (k - i / 2) * 30
            c.add(path(star_path(sx, 42, 12, 5.5), style.LEMON, 2.5))
        ch = pic.cake_height(tiers, topper) + 44
        s = min(1.0, 196 / ch)
        c.add(pic.cake(c, PANEL_W / 2 + 2, 262 - 44 * s, tiers, s=s, topper=topper))
        c.add(label(PANEL_W / 2 + 2, 330, words, 46, edge_w=8))
        lib.art(f"shell.select.panel{i + 1}", f"select-panel-{i + 1}.svg", c)
        lib.clip(f"shell.select.Panle_mc{i + 1}", [place(f"shell.select.panel{i + 1}")])
        kids.append(place(f"shell.select.Panle_mc{i + 1}", f"Panle_mc{i + 1}", x0 + i * (PANEL_W + gap), 112))

    c = Canvas(76, 80)
    c.add(group(pic.back_arrow(c, 1.0), 38, 38))
    lib.art("shell.select.back", "select-back.svg", c)
    lib.clip("shell.select.Back_btn", [place("shell.select.back")])
    kids.append(place("shell.select.Back_btn", "Back_btn", 18, 14))
    kids.append(_logo())
    lib.clip("GamePlay", kids)


# ---------------------------------------------------------------- exit dialog

CARD_X, CARD_Y, CARD_W, CARD_H = 222, 96, 580, 400


def make_exit(lib):
    c = Canvas(W, H)
    c.add(rect(0, 0, W, H, 0, mix(OUT, "#2a1a14", 0.5), 0, 'opacity="0.55"'))
    lib.art("shell.exit.veil", "exit-veil.svg", c)

    c = Canvas(CARD_W + 4, CARD_H + 10)
    c.add(rect(2, 9, CARD_W, CARD_H, 34, dark(style.STRAWBERRY, 0.4)))
    c.add(rect(2, 2, CARD_W, CARD_H, 34, c.grad(style.ICING, soft(style.STRAWBERRY, 0.35))))
    r = 34
    c.add(path(f"M2,104 L2,{2 + r} A{r},{r} 0 0 1 {2 + r},2 L{CARD_W + 2 - r},2 A{r},{r} 0 0 1 {CARD_W + 2},{2 + r} "
               f"L{CARD_W + 2},104 Z", c.grad(light(style.STRAWBERRY, 0.3), style.STRAWBERRY)))
    c.add(label(CARD_W / 2 + 2, 68, "Leave the game?", 44, edge_w=8))
    c.add(path(f"M80,262 L{CARD_W / 2 - 100},262 M{CARD_W / 2 + 104},262 L{CARD_W - 76},262", "none", 0,
               f'stroke="{soft(style.RASPBERRY, 0.2)}" stroke-width="3" stroke-linecap="round" stroke-dasharray="2 9"'))
    c.add(style.text(CARD_W / 2 + 2, 272, "More games", 30, fill=OUT))
    lib.art("shell.exit.card", "exit-card.svg", c)

    bw, bh = 170, 70
    yes = ui.make_button(lib, "shell.button.yes", "yes", bw, bh, style.RASPBERRY, "Yes", 34)
    no = ui.make_button(lib, "shell.button.no", "no", bw, bh, pic.GREEN, "No", 34)
    kids = [
        place("shell.exit.veil"),
        place("shell.exit.card", x=CARD_X, y=CARD_Y),
        place(yes, "Yes_btn", 512 - 24 - bw - 2, CARD_Y + 130),
        place(no, "No_btn", 512 + 24 - 2, CARD_Y + 130),
    ]
    gap = 26
    tx0 = 512 - (4 * (ui.TILE + 4) + 3 * gap) / 2
    for k in range(1, 5):
        kids.append(place(f"ui.moreGame.{k}", f"moreGame{k}", tx0 + (k - 1) * (ui.TILE + 4 + gap), CARD_Y + 290))
    lib.clip("Exit_page", kids)


# ---------------------------------------------------------------- main clip

def make_main(lib, intro_symbol):
    c = Canvas(W, H)
    c.add(rect(0, 0, W, H, 0, c.grad(style.CREAM, soft(style.PEACH, 0.6)), 0))
    c.add(rect(0, 0, W, H, 0, c.radial_alpha("#ffffff", 0.6, 0), 0))
    lib.art("shell.main.backdrop", "main-backdrop.svg", c)
    lib.clip("Main", [
        place(intro_symbol, "logoIntro", frames=[1, 1]),
        place("ui.logo.small.button", "yourLogoSmll", *LOGO_AT, frames=[1, 1]),
        place("shell.main.backdrop", frames=[2, 2]),
        place("ui.empty", "container", frames=[2, 2]),
    ], frames=2)


