"""Text turned into glyph outlines when the art is written.

The shipped SVGs then hold plain paths, so the drawn words look the same on
every machine, whether the font is installed where the game runs or not.
The glyphs are laid out as the SVG renderer would: advance widths, the
font's pair kerning inside each run, letter spacing between letters, and
the anchor applied to the whole line.

Needs fontTools (Debian package python3-fonttools, seen by /usr/bin/python3)
and the font itself (fonts-comic-neue), found through fontconfig.
"""

import subprocess
import sys
from dataclasses import dataclass

try:
    from fontTools.pens.svgPathPen import SVGPathPen
    from fontTools.pens.transformPen import TransformPen
    from fontTools.ttLib import TTFont
except ImportError:
    sys.exit(f"outline: {sys.executable} has no fontTools; run the art generators with /usr/bin/python3 "
             "and install the Debian package python3-fonttools")

FAMILY = "Comic Neue"
PACKAGE = "fonts-comic-neue"

# CSS weights as fontconfig names them.
_WEIGHTS = {"normal": "regular", "400": "regular", "bold": "bold", "700": "bold", "300": "light"}

_faces = {}


def _num(v):
    # Two decimals keep the files short and stable; far below a pixel at any stage scale.
    r = round(v, 2)
    return f"{0.0 if r == 0 else r:g}"


@dataclass
class Span:
    """A run of letters shaped together; dx, dy move the pen before it (as a tspan's dx, dy)."""
    content: str
    dx: float = 0.0
    dy: float = 0.0


class FontMissing(RuntimeError):
    pass


def font_file(weight):
    """The installed file of the family at this weight, asked of fontconfig."""
    try:
        style = _WEIGHTS[str(weight)]
    except KeyError:
        raise ValueError(f"outline: font-weight {weight!r} is not one of {', '.join(sorted(_WEIGHTS))}") from None
    try:
        found = subprocess.run(["fc-match", "-f", "%{family}\n%{file}", f"{FAMILY}:{style}"],
                               capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        raise FontMissing(f"outline: cannot ask fontconfig for {FAMILY} ({e}); install fontconfig") from None
    family, _, path = found.partition("\n")
    if FAMILY not in family.split(","):
        raise FontMissing(f"outline: the font {FAMILY} is not installed (fontconfig offers {family}); "
                          f"install the Debian package {PACKAGE}")
    return path


class Face:
    """One font file: glyph outlines, advances and pair kerning, in font units."""

    def __init__(self, path):
        font = TTFont(path)
        self.path = path
        self.units = font["head"].unitsPerEm
        self.cmap = font.getBestCmap()
        self.glyphs = font.getGlyphSet()
        self.advance = {name: adv for name, (adv, _) in font["hmtx"].metrics.items()}
        self.kerning = _pair_kerning(font)

    def glyph(self, ch):
        try:
            return self.cmap[ord(ch)]
        except KeyError:
            raise ValueError(f"outline: {self.path} has no glyph for {ch!r}") from None


def face(weight="bold"):
    key = _WEIGHTS.get(str(weight), weight)
    if key not in _faces:
        _faces[key] = Face(font_file(weight))
    return _faces[key]


def _pair_kerning(font):
    """Kerning of the font's default 'kern' feature, as a function (left, right) -> x advance change."""
    pairs = {}
    classed = []
    if "GPOS" not in font:
        return lambda a, b: 0
    table = font["GPOS"].table
    wanted = {i for rec in table.FeatureList.FeatureRecord if rec.FeatureTag == "kern"
              for i in rec.Feature.LookupListIndex}
    for index in sorted(wanted):
        lookup = table.LookupList.Lookup[index]
        for sub in lookup.SubTable:
            kind = lookup.LookupType
            if kind == 9:
                kind, sub = sub.ExtensionLookupType, sub.ExtSubTable
            if kind != 2:
                continue
            if sub.Format == 1:
                for first, pset in zip(sub.Coverage.glyphs, sub.PairSet):
                    for rec in pset.PairValueRecord:
                        v = getattr(rec.Value1, "XAdvance", 0) if rec.Value1 else 0
                        pairs.setdefault((first, rec.SecondGlyph), v)
            elif sub.Format == 2:
                cover = set(sub.Coverage.glyphs)
                c1 = sub.ClassDef1.classDefs if sub.ClassDef1 else {}
                c2 = sub.ClassDef2.classDefs if sub.ClassDef2 else {}
                classed.append((cover, c1, c2, sub.Class1Record))

    def kern(a, b):
        if (a, b) in pairs:
            return pairs[(a, b)]
        for cover, c1, c2, records in classed:
            if a not in cover:
                continue
            v = records[c1.get(a, 0)].Class2Record[c2.get(b, 0)].Value1
            return getattr(v, "XAdvance", 0) if v else 0
        return 0

    return kern


def _run(fc, content, scale, spacing):
    """Glyphs of one run as (name, x offset), and the run's advance, in user units."""
    names = [fc.glyph(ch) for ch in content]
    placed = []
    x = 0.0
    for i, name in enumerate(names):
        placed.append((name, x))
        x += fc.advance[name] * scale
        if i + 1 < len(names):
            x += fc.kerning(name, names[i + 1]) * scale + spacing
    return placed, x


def path_data(x, y, spans, size, weight="bold", anchor="start", spacing=0.0):
    """SVG path data of a line of text whose anchor point is (x, y) on the baseline.

    spans: a string, or Span runs laid out one after the other (kerning stays
    inside a run, as between tspans). anchor: start, middle or end.
    """
    if isinstance(spans, str):
        spans = [Span(spans)]
    fc = face(weight)
    scale = size / fc.units
    runs = []
    pen_x, pen_y = 0.0, 0.0
    for span in spans:
        pen_x += span.dx
        pen_y += span.dy
        placed, advance = _run(fc, span.content, scale, spacing)
        runs.append((placed, pen_x, pen_y))
        pen_x += advance
    shift = {"start": 0.0, "middle": -pen_x / 2, "end": -pen_x}.get(anchor)
    if shift is None:
        raise ValueError(f"outline: text-anchor {anchor!r} is not start, middle or end")
    pen = SVGPathPen(fc.glyphs, ntos=_num)
    for placed, run_x, run_y in runs:
        for name, gx in placed:
            ox, oy = x + shift + run_x + gx, y + run_y
            fc.glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, ox, oy)))
    return pen.getCommands()


def element(x, y, spans, size, paint, weight="bold", anchor="start", spacing=0.0):
    """A <path> drawing the text with the given paint attributes (fill, stroke...), or "" when nothing shows."""
    d = path_data(x, y, spans, size, weight, anchor, spacing)
    if not d:
        return ""
    paint = paint.strip()
    return f'<path d="{d}"{" " + paint if paint else ""}/>'
