"""The maker's logo intro: a feather floats onto a badge, bounces, and the name fades in."""

import math

import metrics
import pictures as pic
import style
from library import frames_to_spans, place
from svgkit import OUT, Canvas, bubbly, circle, dark, label, light, rect, soft

NAME = "QFW_Quillfernlogo_mc_1"
FRAMES = 100
W, H = 1024, 600

BADGE_AT = (512, 212)
BADGE_R = 100
FEATHER_REST = (528, 200)
FEATHER_ANGLES = (-10, 0, 10, 20, 30, 40, 50)
REST_ANGLE = 20
FEATHER_SCALE = 1.2
OPACITIES = (0.2, 0.4, 0.6, 0.8, 1.0)
NAME_AT = (512, 392)
GAMES_AT = (512, 462)
SPARKLES = ((372, 128, 1.0), (664, 110, 0.7), (672, 306, 0.7), (352, 300, 0.7))
# Pop-in scales per resting size; shared values keep the count of rasters small.
SPARKLE_POP = {1.0: (0.4, 0.7, 1.2, 1.2, 1.0), 0.7: (0.4, 0.7, 1.0, 1.0, 0.7)}

# Vertical offset of the feather after it lands: a drop, then two smaller hops.
BOUNCE = [0, -16, -24, -22, -14, 0, -9, -12, -8, 0, -4, -5, 0]


def _centered(lib, name, fname, c, opacity=1.0):
    return lib.art(name, fname, c, x=-c.w / 2, y=-c.h / 2, opacity=opacity)


def _draw_parts(lib):
    c = Canvas(W, H)
    c.add(rect(0, 0, W, H, 0, c.grad(style.ICING, soft(style.LAVENDER, 0.6)), 0))
    c.add(rect(0, 0, W, H, 0, c.radial_alpha("#ffffff", 0.9, 0), 0))
    for x, y, r, col in ((120, 90, 60, style.SKY), (900, 140, 80, style.STRAWBERRY), (180, 500, 90, style.LEMON),
                         (860, 520, 70, style.MINT), (520, 560, 40, style.PEACH), (60, 300, 30, style.LAVENDER)):
        c.add(circle(x, y, r, soft(col, 0.45), 0, 'fill-opacity="0.45"'))
    lib.art("shell.intro.backdrop", "intro-backdrop.svg", c)

    side = 2 * BADGE_R + 8
    c = Canvas(side, side)
    m = side / 2
    c.add(circle(m, m + 4, BADGE_R, dark(style.LEMON, 0.3)))
    c.add(circle(m, m, BADGE_R, c.grad(light(style.LEMON, 0.3), style.PEACH)))
    c.add(circle(m, m, BADGE_R - 7, "none", 0,
                 'stroke="#ffffff" stroke-width="4" stroke-dasharray="2 10" stroke-linecap="round"'))
    c.add(circle(m, m, BADGE_R - 15, c.radial("#ffffff", light(style.SKY, 0.2), 0.42, 0.38, 0.62)))
    _centered(lib, "shell.intro.badge", "intro-badge.svg", c)

    # One square canvas for every angle, so each turned feather keeps the same centre.
    side = round(236 * FEATHER_SCALE)
    for a in FEATHER_ANGLES:
        c = Canvas(side, side)
        c.add(f'<g transform="translate({side / 2} {side / 2})">{pic.feather(c, FEATHER_SCALE, a)}</g>')
        _centered(lib, f"shell.intro.feather.{a}", f"intro-feather-{'m' if a < 0 else ''}{abs(a)}.svg", c)

    size = 92
    tw = metrics.width("Plume Frolic", size)
    for o in OPACITIES:
        c = Canvas(tw + 60, size * 1.45)
        c.add(bubbly(c, c.w / 2, size * 0.98, "Plume Frolic", size, light(style.LAVENDER, 0.3), style.RASPBERRY))
        _centered(lib, f"shell.intro.name.{int(o * 100)}", f"intro-name-{int(o * 100)}.svg", c, o)
    size = 46
    tw = metrics.width("Games", size, 10)
    for o in OPACITIES:
        c = Canvas(tw + 30, size * 1.4)
        c.add(label(c.w / 2 + 5, size * 1.0, "Games", size, fill=style.STRAWBERRY, edge=OUT, edge_w=7,
                    spacing=10))
        _centered(lib, f"shell.intro.games.{int(o * 100)}", f"intro-games-{int(o * 100)}.svg", c, o)

    c = Canvas(40, 40)
    c.add(f'<g transform="translate(20 20)">{pic.sparkle(c, 1.0)}</g>')
    _centered(lib, "shell.intro.sparkle", "intro-sparkle.svg", c)


def _badge(k):
    pop = {3: 0.3, 4: 0.6, 5: 0.85, 6: 1.1, 7: 1.1}
    if k < 3:
        return None
    if k in (47, 48):
        return place("shell.intro.badge", x=BADGE_AT[0], y=BADGE_AT[1] + 6, sx=1.08, sy=0.94)
    return place("shell.intro.badge", x=BADGE_AT[0], y=BADGE_AT[1], scale=pop.get(k, 1.0))


def _feather(k):
    start, land = 8, 46
    if k < start:
        return None
    if k <= land:
        t = (k - start) / (land - start)
        e = 1 - (1 - t) ** 2
        x = 90 + (FEATHER_REST[0] - 90) * e + 150 * math.sin(t * math.pi * 2.5) * (1 - t)
        y = -160 + (FEATHER_REST[1] + 160) * e
        rot = REST_ANGLE + 32 * math.sin(t * math.pi * 3) * (1 - t) ** 0.6
    else:
        i = k - land
        x, y = FEATHER_REST
        y += BOUNCE[i] if i < len(BOUNCE) else 0
        rot = REST_ANGLE
    a = min(FEATHER_ANGLES, key=lambda v: abs(v - rot))
    return place(f"shell.intro.feather.{a}", x=round(x), y=round(y))


def _fade(k, first, symbol, at, rise=22):
    i = k - first
    if i < 0:
        return None
    step = min(len(OPACITIES) - 1, i // 3)
    o = OPACITIES[step]
    dy = rise * (1 - min(1.0, i / 14)) ** 2
    return place(f"{symbol}.{int(o * 100)}", x=at[0], y=round(at[1] + dy))


def _sparkle(k, n):
    x, y, s = SPARKLES[n]
    first = 62 + 4 * n
    i = k - first
    if i < 0:
        return None
    seq = SPARKLE_POP[s]
    return place("shell.intro.sparkle", x=x, y=y, scale=seq[min(i, len(seq) - 1)])


def make_intro(lib):
    _draw_parts(lib)
    tracks = [
        [place("shell.intro.backdrop")] * FRAMES,
        [_badge(k) for k in range(1, FRAMES + 1)],
        [_fade(k, 40, "shell.intro.name", NAME_AT) for k in range(1, FRAMES + 1)],
        [_fade(k, 52, "shell.intro.games", GAMES_AT) for k in range(1, FRAMES + 1)],
        [_feather(k) for k in range(1, FRAMES + 1)],
    ] + [[_sparkle(k, n) for k in range(1, FRAMES + 1)] for n in range(len(SPARKLES))]
    children = []
    for track in tracks:
        children.extend(frames_to_spans(track))
    lib.clip(NAME, children, frames=FRAMES, play=True)
    return NAME



