"""Buttons, the small maker logo, the store tiles and the music button."""

import metrics
import pictures as pic
import style
from library import place
from svgkit import OUT, Canvas, circle, dark, f, group, label, light, path, rect

DEPTH = 5      # height of the darker base that makes a button look raised
PAD = 2        # room for half the outline


def _state_color(color, state):
    return {"up": color, "over": light(color, 0.22), "down": dark(color, 0.12)}[state]


def pill_button(lib, key, w, h, color, text, size, icon=None, icon_w=0):
    """A raised rounded button with a label; returns the button symbol's look lists."""
    if metrics.width(text, size) + icon_w > w - 24:
        raise ValueError(f"label {text!r} does not fit its {w} wide button")
    looks = {}
    for state in ("up", "over", "down"):
        col = _state_color(color, state)
        c = Canvas(w + 2 * PAD, h + DEPTH + 2 * PAD)
        r = h / 2
        push = DEPTH - 1 if state == "down" else 0
        c.add(rect(PAD, PAD + DEPTH, w, h, r, dark(color, 0.35)))
        body_top = PAD + push
        c.add(rect(PAD, body_top, w, h, r, c.grad(light(col, 0.35), col)))
        c.add(rect(PAD + r * 0.5, body_top + 5, w - r, h * 0.26, h * 0.13, "#ffffff", 0, 'opacity="0.45"'))
        tw = metrics.width(text, size)
        total = tw + icon_w
        x0 = PAD + (w - total) / 2
        baseline = body_top + h / 2 + size * 0.34
        if icon:
            c.add(icon(c, x0 + icon_w / 2 - 4, body_top + h / 2))
        c.add(label(x0 + icon_w + tw / 2, baseline, text, size))
        lib.art(f"shell.btn.{key}.{state}", f"btn-{key}-{state}.svg", c)
        looks[state] = [place(f"shell.btn.{key}.{state}")]
    return looks


def _play_icon(c, x, y):
    return path(f"M{f(x - 10)},{f(y - 15)} L{f(x + 14)},{f(y)} L{f(x - 10)},{f(y + 15)} Z", "#ffffff")


def _help_icon(c, x, y):
    return circle(x, y, 15, "#ffffff") + style.text(x, y + 8, "?", 24, fill=OUT)


def _more_icon(c, x, y):
    return "".join(rect(x - 14 + dx, y - 14 + dy, 12, 12, 3, "#ffffff", 2.5)
                   for dx in (0, 16) for dy in (0, 16))


ICONS = {"play": (_play_icon, 34), "help": (_help_icon, 40), "more": (_more_icon, 40)}


def make_button(lib, name, key, w, h, color, text, size, icon=None):
    fn, iw = ICONS[icon] if icon else (None, 0)
    looks = pill_button(lib, key, w, h, color, text, size, fn, iw)
    return lib.button(name, looks["up"], looks["over"], looks["down"])


# ---------------------------------------------------------------- maker logo

LOGO_W, LOGO_H = 70, 40


def _logo_canvas(state):
    c = Canvas(LOGO_W, LOGO_H)
    bg = {"up": style.ICING, "over": "#ffffff", "down": light(style.LAVENDER, 0.6)}[state]
    c.add(rect(1.5, 1.5, LOGO_W - 3, LOGO_H - 3, 11, c.grad(bg, light(style.LAVENDER, 0.45))))
    c.add(group(pic.feather(c, 0.19, 28, outline=1.3), 16, 20))
    c.add(style.text(44, 18, "Plume", 13, fill=style.RASPBERRY))
    c.add(style.text(44, 32, "Frolic", 13, fill=OUT))
    return c


def make_logos(lib):
    for state in ("up", "over", "down"):
        lib.art(f"shell.logo.small.{state}", f"logo-small-{state}.svg", _logo_canvas(state))
    lib.clip("ui.logo.small", [place("shell.logo.small.up")])
    lib.button("ui.logo.small.button", [place("shell.logo.small.up")],
               [place("shell.logo.small.over")], [place("shell.logo.small.down")])


# ---------------------------------------------------------------- store tiles

TILE = 90
GAMES = [
    ("Pizza", style.PEACH, pic.pizza),
    ("Sundae", style.SKY, pic.sundae),
    ("Cupcake", style.STRAWBERRY, pic.cupcake),
    ("Cookies", style.PISTACHIO, pic.cookie),
]


NAME_SIZE, NAME_EDGE = 22, 5
NAME_ROOM = TILE - 18  # the name and its outline keep clear of the tile's rounded edges


def name_label(x, y, name):
    """The game's name at its size, narrowed sideways (to no less than 85 %) to keep within its room."""
    sx = min(1.0, NAME_ROOM / (metrics.width(name, NAME_SIZE) + NAME_EDGE))
    if sx < 0.85:
        raise ValueError(f"game name {name!r} too wide for its tile")
    text = label(x, y, name, NAME_SIZE, edge_w=NAME_EDGE)
    if sx == 1.0:
        return text
    return f'<g transform="matrix({f(sx)} 0 0 1 {f(x * (1 - sx))} 0)">{text}</g>'


def make_store_tiles(lib):
    for k, (name, color, icon) in enumerate(GAMES, start=1):
        looks = {}
        for state in ("up", "over", "down"):
            col = _state_color(light(color, 0.25), state)
            c = Canvas(TILE + 2 * PAD, TILE + 4 + 2 * PAD)
            push = 3 if state == "down" else 0
            c.add(rect(PAD, PAD + 4, TILE, TILE, 18, dark(color, 0.3)))
            top = PAD + push
            c.add(rect(PAD, top, TILE, TILE, 18, c.grad(light(col, 0.55), col)))
            c.add(circle(PAD + TILE / 2, top + 33, 27, "#ffffff", 0, 'opacity="0.55"'))
            c.add(group(icon(c, 0.82), PAD + TILE / 2, top + 33))
            c.add(name_label(PAD + TILE / 2, top + TILE - 10, name))
            lib.art(f"shell.moreGame.{k}.{state}", f"moregame-{k}-{state}.svg", c)
            looks[state] = [place(f"shell.moreGame.{k}.{state}")]
        lib.button(f"ui.moreGame.{k}", looks["up"], looks["over"], looks["down"])


# ---------------------------------------------------------------- music button

SOUND = 44


def make_music_button(lib):
    for frame, on in ((1, True), (2, False)):
        c = Canvas(SOUND, SOUND)
        base = style.MINT if on else pic.GREY
        c.add(circle(22, 22, 20, c.grad(light(base, 0.45), base)))
        c.add(group(pic.music_note(1.05, OUT if on else "#8d7d76"), 22, 23))
        if not on:
            c.add(path("M9,35 L35,9", "none", 0, f'stroke="{OUT}" stroke-width="7" stroke-linecap="round"'))
            c.add(path("M9,35 L35,9", "none", 0, f'stroke="{style.RASPBERRY}" stroke-width="3.5" stroke-linecap="round"'))
        lib.art(f"shell.sound.{'on' if on else 'off'}", f"sound-{'on' if on else 'off'}.svg", c)
    lib.clip("mc_sond", [place("shell.sound.on", frames=[1, 1]), place("shell.sound.off", frames=[2, 2])], frames=2)


def make_empty(lib):
    lib.clip("ui.empty", [])

