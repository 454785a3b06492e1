"""Words drawn as outlines land where the SVG renderer puts the same words as text.

Each case is drawn twice by rsvg-convert, once as a <text> element in the
game's font and once as the outline path, and the pictures are compared.
Needs /usr/bin/python3 with fontTools, rsvg-convert and ImageMagick's compare.
"""

import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))

import outline  # noqa: E402
from outline import Span  # noqa: E402

W, H = 640, 120
SIZE = 60
PAINT = 'fill="#e0457b" stroke="#5a3a2e" stroke-width="6" stroke-linejoin="round" paint-order="stroke"'
# Pixels whose colour moves by more than the fuzz; edges shift by a fraction of a pixel at most.
FUZZ = "20%"
MOST_CHANGED = 12

# name, x, anchor, weight, letter spacing, text content, the same as spans
CASES = [
    ("kerned pairs from the start", 20, "start", "bold", 0, "Toy AVA Yes!", [Span("Toy AVA Yes!")]),
    ("centred title", 320, "middle", "bold", 0, "Cake Decorating", [Span("Cake Decorating")]),
    ("ending at x", 620, "end", "bold", 0, "Leave the game?", [Span("Leave the game?")]),
    ("letter spacing", 320, "middle", "bold", 10, "Games", [Span("Games")]),
    ("regular weight", 20, "start", "normal", 0, "Tap Next to go on", [Span("Tap Next to go on")]),
    ("runs moved by dx and dy", 320, "middle", "bold", 0,
     '<tspan dy="3">C</tspan><tspan dy="-7">a</tspan><tspan dx="24" dy="6">k</tspan><tspan dy="-2">e</tspan>',
     [Span("C", 0, 3), Span("a", 0, -7), Span("k", 24, 6), Span("e", 0, -2)]),
]


def _doc(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}">'
            f'<rect width="{W}" height="{H}" fill="#ffffff"/>{body}</svg>')


class OutlinesMatchText(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)

    def _png(self, name, doc):
        svg = os.path.join(self.tmp.name, name + ".svg")
        png = os.path.join(self.tmp.name, name + ".png")
        with open(svg, "w", encoding="utf-8") as fh:
            fh.write(doc)
        subprocess.run(["rsvg-convert", "-o", png, svg], check=True)
        return png

    def _changed(self, a, b):
        # compare prints the count on stderr and exits 1 when the pictures differ at all.
        r = subprocess.run(["compare", "-metric", "AE", "-fuzz", FUZZ, a, b, "null:"],
                           capture_output=True, text=True)
        self.assertIn(r.returncode, (0, 1), r.stderr)
        return float(r.stderr.split()[0])

    def test_each_case_matches_the_renderer(self):
        for name, x, anchor, weight, spacing, content, spans in CASES:
            with self.subTest(name):
                ls = f' letter-spacing="{spacing}"' if spacing else ""
                text = self._png("text", _doc(
                    f'<text x="{x}" y="80" font-family="{outline.FAMILY}" font-size="{SIZE}" font-weight="{weight}" '
                    f'text-anchor="{anchor}"{ls} {PAINT}>{content}</text>'))
                path = self._png("path", _doc(outline.element(x, 80, spans, SIZE, PAINT, weight, anchor, spacing)))
                blank = self._png("blank", _doc(""))
                self.assertGreater(self._changed(text, blank), 1000, "the text case draws nothing to compare")
                self.assertLessEqual(self._changed(text, path), MOST_CHANGED)

    def test_a_moved_letter_is_seen(self):
        # The comparison itself must notice a layout fault as small as a lost kerning pair.
        spans = [Span("Toy AVA Yes!")]
        right = self._png("right", _doc(outline.element(20, 80, spans, SIZE, PAINT)))
        nudged = self._png("nudged", _doc(outline.element(20, 80, [Span("T"), Span("oy AVA Yes!")], SIZE, PAINT)))
        self.assertGreater(self._changed(right, nudged), 10 * MOST_CHANGED)


class Refusals(unittest.TestCase):
    def test_unknown_anchor_or_weight(self):
        with self.assertRaisesRegex(ValueError, "text-anchor 'centre'"):
            outline.path_data(0, 0, "Hi", 20, anchor="centre")
        with self.assertRaisesRegex(ValueError, "font-weight 'heavy'"):
            outline.path_data(0, 0, "Hi", 20, weight="heavy")

    def test_a_letter_the_font_lacks(self):
        with self.assertRaisesRegex(ValueError, "no glyph for '\u2603'"):
            outline.path_data(0, 0, "snow \u2603", 20)

    def test_the_font_not_installed(self):
        # fontconfig always offers some font; another family must not be drawn in its place.
        with tempfile.TemporaryDirectory() as tmp:
            conf = os.path.join(tmp, "fonts.conf")
            with open(conf, "w", encoding="utf-8") as fh:
                fh.write(f"<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
                         f"<cachedir>{tmp}/cache</cachedir></fontconfig>")
            old = os.environ.get("FONTCONFIG_FILE")
            os.environ["FONTCONFIG_FILE"] = conf
            try:
                with self.assertRaisesRegex(outline.FontMissing, "install the Debian package fonts-comic-neue"):
                    outline.font_file("bold")
            finally:
                if old is None:
                    del os.environ["FONTCONFIG_FILE"]
                else:
                    os.environ["FONTCONFIG_FILE"] = old


if __name__ == "__main__":
    unittest.main()
