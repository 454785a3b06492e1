"""Shared look of every generated drawing: palette, outline and SVG helpers."""

import re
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
        f'viewBox="0 0 {width:g} {height:g}">{d}{single_paint_opacity(body)}</svg>\n'
    )


_SHAPE = re.compile(r'<(?:rect|circle|ellipse|path|line|polyline|polygon)\b[^>]*/>')


def _attr(element, name):
    m = re.search(rf'\s{name}="([^"]*)"', element)
    return m.group(1) if m else None


def _paint_opacity(element):
    opacity = _attr(element, "opacity")
    if opacity is None:
        return element
    fill, stroke = _attr(element, "fill"), _attr(element, "stroke")
    fills = fill != "none"  # a shape without a fill attribute is filled black
    strokes = stroke not in (None, "none")
    if fills == strokes:
        return element  # both paints overlap: only the element's opacity draws that right
    which = "fill-opacity" if fills else "stroke-opacity"
    own = _attr(element, which)
    value = float(opacity) * (float(own) if own is not None else 1.0)
    element = re.sub(rf'\s{which}="[^"]*"', "", element)
    return re.sub(r'\sopacity="[^"]*"', f' {which}="{value:.4g}"', element)


def single_paint_opacity(markup):
    """A shape painted only by its fill, or only by its stroke, gets that
    paint's opacity instead of its own: the same look, while the renderer
    would compose a layer the size of the whole target for each shape with
    an opacity of its own (seconds per screen on a 4K window)."""
    return _SHAPE.sub(lambda m: _paint_opacity(m.group(0)), markup)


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
