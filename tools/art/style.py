"""Shared look of every generated drawing: palette, outline and SVG helpers."""

import outline

OUTLINE = "#5a3a2e"
OUTLINE_WIDTH = 3

CREAM = "#fff4e0"
STRAWBERRY = "#ff8fab"
RASPBERRY = "#e0457b"
MINT = "#9ee6c2"
PISTACHIO = "#c9e89a"
LEMON = "#ffe27a"
PEACH = "#ffbf8a"
LAVENDER = "#c7b3ff"
SKY = "#a8dcff"
CHOCOLATE = "#8a5a44"
ICING = "#fffdf8"


def svg(width, height, body, defs=""):
    """A complete SVG document of the given size in stage units."""
    d = f"<defs>{defs}</defs>" if defs else ""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width:g}" height="{height:g}" '
        f'viewBox="0 0 {width:g} {height:g}">{d}{body}</svg>\n'
    )


def text(x, y, content, size, fill=OUTLINE, weight="bold", anchor="middle", extra="", spacing=0):
    """Words in the game's font, drawn as glyph outlines; x, y is the baseline anchor point.

    extra holds further paint attributes (stroke, paint-order...) for the outlines.
    """
    return outline.element(x, y, content, size, f'fill="{fill}" {extra}', weight, anchor, spacing)


def linear_gradient(gid, top, bottom, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return (
        f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
        f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
        "</linearGradient>"
    )
