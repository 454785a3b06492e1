"""Art of a level screen around the cake: backdrop, panel, tiles, buttons, texts."""

import math

import style as S
from canvas import OUTLINE, Canvas, Path, darken, lighten, text_width

WALL = "#fcefe2"
WALL_STRIPE = "#f8e4d2"
WOOD = "#f0cfa6"
WOOD_DARK = "#e2b888"
TABLE_Y = 452


def backdrop():
    """Bakery wall and table, filling the stage and no more.

    At large windows it is drawn again for every box that changes, so it is
    kept cheap to draw: one opaque colour under everything (no see-through
    seam where the table meets the wall at any scale), repeated shapes as one
    path each, and no element opacity, which would make the drawing library
    compose a layer the size of the target."""
    out = Canvas()
    cv = out.sub()
    cv.rect(0, 0, 1024, 600, WALL, stroke=None)
    stripes = Path()
    for x in range(0, 1024, 64):
        stripes.poly([(x + 20, 0), (x + 44, 0), (x + 44, TABLE_Y), (x + 20, TABLE_Y)])
    cv.path(stripes, WALL_STRIPE, None)
    dots = Path()
    for x in range(0, 1024, 64):
        for y in range(40, TABLE_Y - 60, 80):
            cx, cy = x + 52, y + (x // 64 % 2) * 40
            dots.arc(cx, cy, 3, 3, 0, 2 * math.pi, move=True).Z()
    cv.path(dots, "#f6d9c4", None)
    # a wainscot along the bottom of the wall
    cv.rect(0, TABLE_Y - 92, 1024, 92, "#f9e0cf", stroke=None)
    cv.rect(0, TABLE_Y - 96, 1024, 8, "#f3cfb8", stroke=None)
    for x in range(16, 1024, 96):
        cv.rect(x, TABLE_Y - 78, 72, 64, "none", rx=8, stroke="#f0c8b0", sw=3)
    # a shelf with jars between the cake and the panel
    sx = 610
    cv.rect(sx, 206, 180, 12, "#ebc59c", rx=4, stroke="#d9ab80", sw=2)
    for j, (dx, w, h, c) in enumerate(((12, 36, 44, "#ffd9e2"), (58, 30, 56, "#dff2e8"), (98, 40, 38, "#fff0c2"), (146, 26, 48, "#e6e0ff"))):
        x, y = sx + dx, 206 - h
        cv.rect(x, y, w, h, c, rx=8, stroke="#e0bfa8", sw=2)
        cv.rect(x - 2, y - 7, w + 4, 9, "#f1c8a8", rx=3, stroke="#e0bfa8", sw=2)
    # the table
    g = cv.grad([(0, "#f6dcb8"), (1, WOOD)])
    cv.rect(0, TABLE_Y, 1024, 600 - TABLE_Y, g, stroke=None)
    cv.rect(0, TABLE_Y, 1024, 6, "#fbe8cc", stroke=None)
    # A lone stroke's stroke-opacity looks as its opacity would.
    for y in (500, 556):
        cv.line(0, y, 1024, y, WOOD_DARK, 2, extra='stroke-opacity="0.5"')
    for x, y in ((120, 470), (300, 520), (520, 478), (700, 532), (880, 486), (210, 575), (640, 580)):
        cv.path(Path().M(x, y).Q(x + 30, y - 4, x + 60, y), "none", WOOD_DARK, 2, extra='stroke-opacity="0.45"')
    out.group(cv, clip=Path().poly([(0, 0), (1024, 0), (1024, 600), (0, 600)]))
    return out


def panel():
    """The soft card behind the option pieces."""
    cv = Canvas()
    cv.rect(1.5, 1.5, 198, 513, "#ffffff", rx=24, stroke=OUTLINE, sw=3, extra='fill-opacity="0.72"')
    return cv


def tile(size):
    cv = Canvas()
    g = cv.grad([(0, "#fffdf8"), (1, "#ffeede")])
    cv.rect(1.5, 1.5, size - 3, size - 3, g, rx=size * 0.18, stroke=OUTLINE, sw=3)
    cv.rect(6, 6, size - 12, size * 0.3, "#ffffff", rx=size * 0.12, stroke=None, opacity=0.7)
    return cv


def next_arrow():
    cv = Canvas()
    p = Path().poly([(2, 24), (74, 24), (74, 4), (126, 39), (74, 74), (74, 54), (2, 54)])
    g = cv.grad([(0, "#8fe08a"), (1, "#4fb457")])
    cv.path(p, g, OUTLINE, 3.5)
    cv.path(Path().M(10, 31).L(72, 31).L(72, 16), "none", "#ffffff", 3, opacity=0.55)
    cv.text(44, 47.5, "Next", 22, "#ffffff", stroke=OUTLINE, sw=4)
    return cv


def reset_look(state):
    """The round undo button: up, over or down."""
    cv = Canvas()
    base = {"up": S.PEACH, "over": lighten(S.PEACH, 0.3), "down": darken(S.PEACH, 0.12)}[state]
    dy = 1.5 if state == "down" else 0
    cv.circle(27, 27 + dy, 25, base, OUTLINE, 3)
    cv.circle(27, 27 + dy, 19, lighten(base, 0.25), None)
    p = Path().arc(27, 28 + dy, 11, 11, math.radians(-200), math.radians(60), move=True)
    cv.path(p, "none", OUTLINE, 7)
    cv.path(p, "none", "#ffffff", 3.5)
    tip = (27 + 11 * math.cos(math.radians(-200)), 28 + dy + 11 * math.sin(math.radians(-200)))
    cv.path(Path().poly([(tip[0] - 7.5, tip[1] + 1), (tip[0] + 6.5, tip[1] + 2), (tip[0] - 1, tip[1] - 10)]), "#ffffff", OUTLINE, 2.4)
    return cv


def house():
    cv = Canvas()
    cv.circle(35, 35, 33, S.SKY, OUTLINE, 3)
    cv.path(Path().poly([(14, 36), (35, 16), (56, 36)]), "#e2304f", OUTLINE, 3)
    cv.rect(20, 34, 30, 20, S.ICING, rx=3, stroke=OUTLINE, sw=3)
    cv.rect(31, 41, 9, 13, S.CHOCOLATE, rx=2, stroke=OUTLINE, sw=2)
    cv.rect(44, 18, 6, 10, "#e2304f", stroke=OUTLINE, sw=2)
    return cv


def camera():
    cv = Canvas()
    cv.rect(1.5, 1.5, 147, 99, "#ffffff", rx=18, stroke=OUTLINE, sw=3, extra='fill-opacity="0.85"')
    cx = 75
    cv.rect(cx - 36, 18, 72, 46, S.LAVENDER, rx=10, stroke=OUTLINE, sw=3)
    cv.rect(cx - 16, 11, 24, 10, S.LAVENDER, rx=3, stroke=OUTLINE, sw=3)
    cv.circle(cx, 41, 16, S.ICING, OUTLINE, 3)
    cv.circle(cx, 41, 9, S.SKY, OUTLINE, 2.5)
    cv.circle(cx - 3, 38, 3, "#ffffff", None)
    cv.circle(cx + 26, 26, 4, S.LEMON, OUTLINE, 2)
    cv.text(cx, 90, "Save picture", 22, OUTLINE)
    return cv


def ribbon(words):
    """The instruction ribbon across the top of the stage."""
    cv = Canvas()
    W, H = 600, 62
    for side in (-1, 1):
        x0 = 0 if side < 0 else W
        tail = Path().poly([(x0 - side * 20, 14), (x0 + side * 26, 14), (x0 + side * 12, 40), (x0 + side * 26, 66), (x0 - side * 20, 66)])
        cv.path(tail, darken(S.STRAWBERRY, 0.12), OUTLINE, 3)
    p = Path().M(12, 4).Q(W / 2, 16, W - 12, 4).L(W - 12, 58).Q(W / 2, 70, 12, 58).Z()
    g = cv.grad([(0, lighten(S.STRAWBERRY, 0.2)), (1, S.STRAWBERRY)])
    cv.path(p, g, OUTLINE, 3)
    cv.path(Path().M(24, 13).Q(W / 2, 24, W - 24, 13), "none", "#ffffff", 2.5, opacity=0.6)
    size = 32
    while text_width(words, size) > W - 70 and size > 28:
        size -= 1
    cv.text(W / 2, 46, words, size, "#ffffff", stroke=OUTLINE, sw=5)
    return cv


def badge(words):
    """The step counter or a cheerful word, a round sticker at the left."""
    cv = Canvas()
    size = 24
    w = max(120, text_width(words, size) + 32)
    cv.rect(1.5, 1.5, w, 50, S.LEMON, rx=25, stroke=OUTLINE, sw=3)
    cv.rect(10, 7, w - 18, 12, "#ffffff", rx=6, stroke=None, opacity=0.5)
    cv.text(1.5 + w / 2, 35, words, size, OUTLINE)
    return cv


def more_card():
    cv = Canvas()
    cv.rect(1.5, 1.5, 207, 266, "#ffffff", rx=22, stroke=OUTLINE, sw=3, extra='fill-opacity="0.8"')
    cv.text(105, 38, "More games", 26, S.RASPBERRY, stroke="#ffffff", sw=4)
    return cv
