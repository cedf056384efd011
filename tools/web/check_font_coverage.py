#!/usr/bin/python3
"""Fails when a character the game shows is in none of the web build's fonts.

The web build ships fonts cut down to the game's characters (subset_fonts.py); a text added
since they were cut would be drawn as empty boxes in the browser only.

    /usr/bin/python3 tools/web/check_font_coverage.py --root . --fonts build-web/fonts
"""

import argparse
import sys
from pathlib import Path

from fontTools.ttLib import TTCollection, TTFont

# The shared module sits next to this script; leave no bytecode in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
from game_characters import GameCharacters  # noqa: E402

FONT_SUFFIXES = (".otf", ".ttf", ".ttc", ".otc")


# Parses the command line.
def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--root", required=True, type=Path, help="the game's repository")
    p.add_argument("--fonts", required=True, type=Path, help="the folder of shipped fonts")
    return p.parse_args(argv)


# The faces of one font file (every member of a collection).
def faces(path):
    with open(path, "rb") as f:
        is_collection = f.read(4) == b"ttcf"
    if is_collection:
        return TTCollection(str(path), lazy=True).fonts
    return [TTFont(str(path), lazy=True)]


# Every code point some font in `folder` maps, and the font files read.
def shipped_code_points(folder):
    files = sorted(p for p in folder.iterdir() if p.suffix.lower() in FONT_SUFFIXES)
    code_points = set()
    for path in files:
        for face in faces(path):
            code_points.update(face.getBestCmap() or {})
    return code_points, files


# Runs the check; 0 when every character is covered.
def main(argv=None):
    args = parse_args(argv)
    if not args.fonts.is_dir():
        print(f"error: no font folder {args.fonts}", file=sys.stderr)
        return 1
    code_points, files = shipped_code_points(args.fonts)
    if not files:
        print(f"error: no fonts in {args.fonts}", file=sys.stderr)
        return 1
    text = GameCharacters(args.root)
    missing = [ch for ch in text.drawn() if ord(ch) not in code_points]
    if not missing:
        return 0
    print(f"{len(missing)} characters are in none of the fonts in {args.fonts}:", file=sys.stderr)
    for ch in missing:
        print(f"  U+{ord(ch):04X} {ch}  {text.origin[ch]}", file=sys.stderr)
    print("run tools/web/subset_fonts.py again, or ship a face that has them", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
