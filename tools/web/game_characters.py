"""Every character the game can put on screen, gathered from its content and sources.

Shared by subset_fonts.py (which cuts the web build's fonts down to these characters) and
check_font_coverage.py (which makes sure the cut fonts still draw all of them), so both always
agree on what "the game's characters" means.
"""

import re
import unicodedata
from pathlib import Path

# Content the game shows: every character of these files counts, ASCII included. Only the JSON
# files are read; the folders' README.md files are notes for developers, never shown.
CONTENT_GLOBS = ("config/**/*.json", "scenes/**/*.json")
# Sources whose string literals the game shows; only their non-ASCII characters count, since
# every printable ASCII character is shipped anyway.
SOURCE_GLOBS = ("src/**/*.cpp", "src/**/*.h")

# Shown although no file spells them: numbers and names the game formats at run time, the
# ellipsis Pango draws when it shortens a line, and the common CJK punctuation and quotes.
ALWAYS = (
    "".join(chr(c) for c in range(0x20, 0x7F))
    + "".join(chr(c) for c in range(0x3000, 0x3040))
    + "…—·“”‘’"
)
ALWAYS_ORIGIN = "(always shipped)"

# One escape as C++ and JSON write them: \\ (so that "\\u" is not taken for an escape), a
# JSON surrogate pair, \uXXXX or \UXXXXXXXX.
ESCAPE = re.compile(
    r"\\(?:(\\)|u([dD][89abAB][0-9A-Fa-f]{2})\\u([dD][c-fC-F][0-9A-Fa-f]{2})"
    r"|u([0-9A-Fa-f]{4})|U([0-9A-Fa-f]{8}))"
)

EMOJI_PRESENTATION = "\ufe0f"


# Whether a character needs no glyph of its own: controls, format characters such as the
# zero-width joiner, variation selectors and line separators.
def is_ignorable(ch):
    cp = ord(ch)
    if 0xFE00 <= cp <= 0xFE0F or 0xE0100 <= cp <= 0xE01EF:
        return True
    return unicodedata.category(ch) in ("Cc", "Cf", "Cs", "Zl", "Zp")


# The line with its \u and \U escapes replaced by the characters they stand for.
def unescape(line):
    return ESCAPE.sub(_unescape_one, line)


# The text one ESCAPE match stands for; an escape that names no character stays as written.
def _unescape_one(m):
    backslash, high, low, bmp, wide = m.groups()
    if backslash:
        return backslash
    if high:
        cp = 0x10000 + ((int(high, 16) - 0xD800) << 10) + (int(low, 16) - 0xDC00)
    else:
        cp = int(bmp or wide, 16)
    if cp > 0x10FFFF or 0xD800 <= cp <= 0xDFFF:
        return m.group(0)
    return chr(cp)


# The files to read under root, in a fixed order, with whether only non-ASCII characters count.
def text_files(root):
    root = Path(root)
    for globs, non_ascii_only in ((CONTENT_GLOBS, False), (SOURCE_GLOBS, True)):
        files = set()
        for pattern in globs:
            files.update(p for p in root.glob(pattern) if p.is_file())
        for path in sorted(files, key=lambda p: p.relative_to(root).as_posix()):
            yield path, non_ascii_only


# The text of one file; a file that is not UTF-8 stops the run with its name.
def read_text(path):
    try:
        return path.read_text(encoding="utf-8")
    except UnicodeDecodeError as e:
        raise SystemExit(f"error: {path} is not UTF-8 ({e})")


class GameCharacters:
    """The game's characters, each with the first place it was seen."""

    # Reads root's content and sources.
    def __init__(self, root):
        self.root = Path(root)
        # character -> "path:line" of its first occurrence (or ALWAYS_ORIGIN)
        self.origin = {}
        # characters written with U+FE0F after them, which ask for the colour emoji picture
        self.emoji_bases = set()
        self._scan()

    # Walks every file and records what it finds.
    def _scan(self):
        for path, non_ascii_only in text_files(self.root):
            rel = path.relative_to(self.root).as_posix()
            for number, line in enumerate(read_text(path).splitlines(), 1):
                chars = unescape(line)
                for i, ch in enumerate(chars):
                    if non_ascii_only and ord(ch) < 0x80:
                        continue
                    self.origin.setdefault(ch, f"{rel}:{number}")
                    if ch == EMOJI_PRESENTATION and i > 0 and not is_ignorable(chars[i - 1]):
                        self.emoji_bases.add(chars[i - 1])
        for ch in ALWAYS:
            self.origin.setdefault(ch, ALWAYS_ORIGIN)

    # Every character seen, in code point order, format characters included.
    def all(self):
        return sorted(self.origin, key=ord)

    # The characters that need a glyph, in code point order.
    def drawn(self):
        return [ch for ch in self.all() if not is_ignorable(ch)]

    # The format characters the text uses (variation selectors, joiners) that an emoji face
    # may map; kept with the emoji so its sequences stay whole.
    def format_characters(self):
        return [ch for ch in self.all() if is_ignorable(ch) and unicodedata.category(ch) != "Cc"]
