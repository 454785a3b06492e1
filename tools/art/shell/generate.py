"""Writes the art and the library of the app shell: main clip, logo intro, menus, exit dialog.

Run from the repository root: /usr/bin/python3 tools/art/shell/generate.py
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the tree free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.dirname(HERE))  # the shared style module

import check  # noqa: E402
import intro  # noqa: E402
import screens  # noqa: E402
import ui  # noqa: E402
from library import Library  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))


def build():
    lib = Library()
    ui.make_empty(lib)
    ui.make_logos(lib)
    ui.make_store_tiles(lib)
    ui.make_music_button(lib)
    screens.make_main(lib, intro.make_intro(lib))
    screens.make_splash(lib)
    screens.make_help(lib)
    screens.make_level_select(lib)
    screens.make_exit(lib)
    return lib


def main():
    lib = build()
    assets = os.path.join(ROOT, "assets")
    lib.write(assets, os.path.join(assets, "library", "shell.json"))
    print(f"{len(lib.symbols)} symbols, {len(lib.files)} art files")
    problems = check.check(lib.symbols, assets)
    for p in problems:
        print("problem:", p)
    if problems:
        sys.exit(1)


if __name__ == "__main__":
    main()
