"""Collects art files and symbols, then writes them out deterministically."""

import json
import os

ART_DIR = "art/shell"


def place(symbol, name=None, x=0, y=0, scale=None, sx=None, sy=None, frames=None, visible=None):
    """One placement, leaving out every field that has its default value."""
    p = {}
    if name:
        p["name"] = name
    p["symbol"] = symbol
    if x:
        p["x"] = round(x, 2)
    if y:
        p["y"] = round(y, 2)
    if scale is not None and scale != 1:
        p["scale"] = round(scale, 4)
    if sx is not None and sy is not None and (sx != 1 or sy != 1):
        p["scaleX"] = round(sx, 4)
        p["scaleY"] = round(sy, 4)
    if frames is not None:
        p["frames"] = list(frames)
    if visible is not None and not visible:
        p["visible"] = False
    return p


class Library:
    def __init__(self):
        self.symbols = {}
        self.files = {}
        self.sizes = {}

    def _add(self, name, entry):
        if name in self.symbols:
            raise ValueError(f"symbol {name} defined twice")
        self.symbols[name] = entry

    def art(self, name, fname, canvas, x=0, y=0, opacity=1.0):
        """Registers an art symbol drawn by `canvas`, its top-left at (x, y)."""
        if fname in self.files:
            raise ValueError(f"art file {fname} written twice")
        self.files[fname] = canvas.svg(opacity)
        entry = {"kind": "art", "file": f"{ART_DIR}/{fname}"}
        if x:
            entry["x"] = round(x, 2)
        if y:
            entry["y"] = round(y, 2)
        self._add(name, entry)
        self.sizes[name] = (x, y, canvas.w, canvas.h)
        return name

    def clip(self, name, children, frames=1, play=False):
        entry = {"kind": "clip"}
        if frames != 1:
            entry["frames"] = frames
        if play:
            entry["play"] = True
        entry["children"] = children
        self._add(name, entry)
        return name

    def button(self, name, up, over, down):
        self._add(name, {"kind": "button", "up": up, "over": over, "down": down})
        return name

    def write(self, assets_root, library_file):
        art_root = os.path.join(assets_root, ART_DIR)
        os.makedirs(art_root, exist_ok=True)
        for fname, text in sorted(self.files.items()):
            full = os.path.join(art_root, fname)
            old = None
            if os.path.exists(full):
                with open(full, encoding="utf-8") as fh:
                    old = fh.read()
            if old != text:
                with open(full, "w", encoding="utf-8") as fh:
                    fh.write(text)
        # Drop drawings that an earlier run made but this one no longer does.
        for fname in os.listdir(art_root):
            if fname.endswith(".svg") and fname not in self.files:
                os.remove(os.path.join(art_root, fname))
        os.makedirs(os.path.dirname(library_file), exist_ok=True)
        with open(library_file, "w", encoding="utf-8") as fh:
            json.dump({"symbols": self.symbols}, fh, indent=1)
            fh.write("\n")


def frames_to_spans(per_frame):
    """Turns a list of per-frame placements (dict or None, frame 1 first) into spanned placements.

    Consecutive frames with the same placement become one instance, so the
    player keeps one live object instead of recreating it every frame.
    """
    out = []
    start = None
    current = None
    for i, p in enumerate(per_frame + [None]):
        frame = i + 1
        if p != current:
            if current is not None:
                q = dict(current)
                q["frames"] = [start, frame - 1]
                out.append(q)
            current = p
            start = frame
    return out
