#!/usr/bin/python3
"""Cuts the system's Chinese, emoji and symbol faces down to the characters the game shows.

The browser build has no system fonts: it ships these files with a fontconfig configuration
that finds them. Full faces would cost tens of megabytes to download; the game needs under two
thousand characters.

    /usr/bin/python3 tools/web/subset_fonts.py --root . --out build-web/fonts
"""

import argparse
import gzip
import subprocess
import sys
from pathlib import Path
from xml.sax.saxutils import escape

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

# The shared module sits next to this script; leave no bytecode in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
from game_characters import GameCharacters  # noqa: E402

CJK_FAMILY = "Noto Sans CJK SC"
EMOJI_FAMILY = "Noto Color Emoji"
SYMBOL_FAMILY = "DejaVu Sans"
FALLBACK_ORDER = (CJK_FAMILY, EMOJI_FAMILY, SYMBOL_FAMILY)

# (output file, family, fontconfig style, Debian locations, Debian package)
SOURCES = {
    "regular": ("NotoSansCJKsc-Regular.otf", CJK_FAMILY, "Regular",
                ["/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"], "fonts-noto-cjk"),
    "bold": ("NotoSansCJKsc-Bold.otf", CJK_FAMILY, "Bold",
             ["/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"], "fonts-noto-cjk"),
    "emoji": ("NotoColorEmoji.ttf", EMOJI_FAMILY, "Regular",
              ["/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"], "fonts-noto-color-emoji"),
    "symbols": ("DejaVuSans.ttf", SYMBOL_FAMILY, "Book",
                ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"], "fonts-dejavu-core"),
}

# Horizontal text only, in the faces' default (Simplified Chinese) forms: the other languages'
# `locl` forms and the vertical forms would double the CJK glyphs for nothing.
LAYOUT_FEATURES = ["ccmp", "liga", "clig", "calt", "rlig", "kern", "mark", "mkmk"]

FONTS_CONF = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<!-- The browser build's whole font configuration: its own fonts only, never a system path. -->
<fontconfig>
  <dir>{font_dir}</dir>
  <cachedir>/tmp/fontconfig</cachedir>
  <!-- The fonts never change while the page runs; skip the periodic re-scan. -->
  <config><rescan><int>0</int></rescan></config>
  <!-- The emoji face holds one bitmap size (109 px): scale it to the size asked for, or every
       emoji comes out three times as tall as the text around it. -->
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <edit name="pixelsizefixupfactor" mode="assign">
      <divide>
        <name target="pattern">pixelsize</name>
        <name target="font">pixelsize</name>
      </divide>
    </edit>
  </match>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <test name="pixelsizefixupfactor" compare="not_eq"><double>1.0</double></test>
    <edit name="matrix" mode="assign">
      <times>
        <name>matrix</name>
        <matrix>
          <name>pixelsizefixupfactor</name> <double>0</double>
          <double>0</double> <name>pixelsizefixupfactor</name>
        </matrix>
      </times>
    </edit>
    <edit name="size" mode="assign">
      <divide>
        <name>size</name>
        <name>pixelsizefixupfactor</name>
      </divide>
    </edit>
  </match>
{aliases}</fontconfig>
"""

FONTS_CONF_ALIAS = """  <alias binding="strong">
    <family>{family}</family>
    <prefer>
{prefer}    </prefer>
  </alias>
"""


# Parses the command line.
def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--root", required=True, type=Path, help="the game's repository")
    p.add_argument("--out", required=True, type=Path, help="where the fonts and fonts.conf go")
    p.add_argument("--font-dir", default="/cupid/fonts",
                   help="where the web build's virtual file system holds the fonts")
    return p.parse_args(argv)


# The family name fontconfig would list first for one face.
def family_of(font):
    name = font["name"]
    return name.getDebugName(16) or name.getDebugName(1)


# The index of the face of `family` in a font file (0 for a file holding one face).
def face_index(path, family):
    with open(path, "rb") as f:
        if f.read(4) != b"ttcf":
            return 0
    collection = TTCollection(str(path), lazy=True)
    for i, font in enumerate(collection.fonts):
        if family_of(font) == family:
            return i
    raise SystemExit(f"error: {path} holds no face of the family {family!r}")


# The file of one source face: a known Debian location, else whatever fontconfig lists.
def find_source(key):
    _, family, style, locations, package = SOURCES[key]
    for location in locations:
        if Path(location).is_file():
            return Path(location)
    try:
        listed = subprocess.run(["fc-list", "-f", "%{file}\n", f"{family}:style={style}"],
                                capture_output=True, text=True, check=False).stdout.split()
    except OSError:
        listed = []
    if listed:
        return Path(sorted(listed)[0])
    raise SystemExit(f"error: the font {family} {style} was not found (looked in "
                     f"{', '.join(locations)} and fc-list); install the Debian package {package}")


# Opens one source face, keeping its own timestamp so that the output depends on the input only.
def open_face(key):
    path = find_source(key)
    family = SOURCES[key][1]
    font = TTFont(str(path), fontNumber=face_index(path, family), lazy=True,
                  recalcTimestamp=False)
    if family_of(font) != family:
        raise SystemExit(f"error: {path} is {family_of(font)!r}, not {family!r}")
    return font


# The subsetter's settings for a shipped face. Its defaults already keep only the English names
# and an empty .notdef; what the game needs on top is below.
def subset_options():
    options = subset.Options()
    # Hints would only sharpen small text on coarse screens; the download matters more here.
    options.hinting = False
    # The source's subroutines serve thousands of glyphs; inlined, the cut face is smaller.
    options.desubroutinize = True
    options.layout_features = LAYOUT_FEATURES
    # FontForge's timestamps (DejaVu), which the subsetter cannot cut and only warns about.
    options.drop_tables += ["FFTM"]
    # The game sets no text vertically.
    options.drop_tables += ["vhea", "vmtx", "VORG"]
    return options


# Cuts `font` down to `chars` and writes it to `path`.
def write_subset(font, chars, path):
    subsetter = subset.Subsetter(options=subset_options())
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    font.save(str(path))


# The characters of `chars` that `font` maps.
def covered(font, chars):
    cmap = font.getBestCmap()
    return [c for c in chars if ord(c) in cmap]


# The fontconfig configuration: the fonts' directory and the fallback order.
def fonts_conf(font_dir):
    prefer = "".join(f"      <family>{f}</family>\n" for f in FALLBACK_ORDER)
    aliases = "".join(FONTS_CONF_ALIAS.format(family=family, prefer=prefer)
                      for family in ("sans-serif", "sans", "serif", "monospace", CJK_FAMILY))
    return FONTS_CONF.format(font_dir=escape(font_dir), aliases=aliases)


# One summary line for a written font: its characters and its size raw and gzipped.
def summary(path, count):
    data = path.read_bytes()
    packed = len(gzip.compress(data, compresslevel=9, mtime=0))
    return f"{path.name}: {count} characters, {len(data)} bytes ({packed} gzipped)"


# Writes the four fonts, fonts.conf and characters.txt; the characters no face has.
def build(root, out, font_dir):
    text = GameCharacters(root)
    drawn = text.drawn()
    out.mkdir(parents=True, exist_ok=True)

    # The Chinese face draws all it can; Bold takes the same characters as Regular.
    regular, bold = open_face("regular"), open_face("bold")
    cjk_chars = covered(regular, drawn)
    cjk_set = set(cjk_chars)

    # The emoji face draws what the Chinese face lacks, and whatever is asked for as an emoji.
    emoji = open_face("emoji")
    wanted = [c for c in drawn if c not in cjk_set or c in text.emoji_bases]
    emoji_chars = covered(emoji, wanted)
    emoji_extra = covered(emoji, text.format_characters())
    drawn_by_emoji = set(emoji_chars)

    # DejaVu Sans takes the symbols left over.
    symbols = open_face("symbols")
    rest = [c for c in drawn if c not in cjk_set and c not in drawn_by_emoji]
    symbol_chars = covered(symbols, rest)
    missing = [c for c in rest if c not in set(symbol_chars)]

    lines = []
    for key, font, chars, extra in (("regular", regular, cjk_chars, []),
                                    ("bold", bold, cjk_chars, []),
                                    ("emoji", emoji, emoji_chars, emoji_extra),
                                    ("symbols", symbols, symbol_chars, [])):
        path = out / SOURCES[key][0]
        write_subset(font, chars + extra, path)
        lines.append(summary(path, len(chars)))

    (out / "fonts.conf").write_text(fonts_conf(font_dir), encoding="utf-8")
    (out / "characters.txt").write_text("".join(c + "\n" for c in drawn), encoding="utf-8")
    for line in lines:
        print(line)
    print(f"{len(drawn)} characters in all")
    return [(c, text.origin[c]) for c in missing]


# Runs the tool.
def main(argv=None):
    args = parse_args(argv)
    missing = build(args.root, args.out, args.font_dir)
    for ch, origin in missing:
        print(f"warning: no shipped face draws U+{ord(ch):04X} {ch} ({origin})", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
