"""The characters the game can show: every character of the content's text files and of the C++ sources'
string literals, with printable ASCII always (scores, numbers and messages are made in code).

Used by font_subset.py to cut the page's font, and by the font coverage test to check the cut font.
"""

import os
import re
import sys

# Files of the content folder that hold no text a player sees.
BINARY_SUFFIXES = {".png", ".wav", ".ogg", ".jpg", ".jpeg", ".otf", ".ttf", ".ttc"}
SOURCE_SUFFIXES = {".cpp", ".h", ".hpp", ".cc"}

# A C++ token that matters here: a comment (skipped), a character literal (skipped), a raw string
# literal or an ordinary string literal with any encoding prefix.
_TOKEN = re.compile(
    r"""//[^\n]*
      | /\*.*?\*/
      | (?:u8|u|U|L)?'(?:\\.|[^'\\\n])*'
      | (?:u8|u|U|L)?R"(?P<delim>[^(\s]{0,16})\((?P<raw>.*?)\)(?P=delim)"
      | (?:u8|u|U|L)?"(?P<plain>(?:\\.|[^"\\\n])*)"
    """,
    re.S | re.X,
)


_UNIVERSAL = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")


def string_literals(source):
    """The texts of the string literals of a C++ source, comments and character literals left out.
    Universal character names (\\u4E00) are read as the characters they name."""
    for m in _TOKEN.finditer(source):
        if m.group("raw") is not None:
            yield m.group("raw")
        elif m.group("plain") is not None:
            yield _UNIVERSAL.sub(lambda u: chr(int(u.group(1) or u.group(2), 16)), m.group("plain"))


def _files(root, keep):
    for folder, dirs, names in os.walk(root):
        dirs.sort()
        for name in sorted(names):
            if keep(name):
                yield os.path.join(folder, name)


def content_chars(content_dir):
    chars = set()
    for path in _files(content_dir, lambda n: os.path.splitext(n)[1].lower() not in BINARY_SUFFIXES):
        with open(path, encoding="utf-8") as f:
            chars.update(f.read())
    return chars


def source_chars(source_dir):
    chars = set()
    for path in _files(source_dir, lambda n: os.path.splitext(n)[1] in SOURCE_SUFFIXES):
        with open(path, encoding="utf-8") as f:
            for text in string_literals(f.read()):
                chars.update(text)
    return chars


def game_chars(content_dir, source_dir):
    """Every character to draw, as a sorted list of code points (no control characters)."""
    chars = content_chars(content_dir) | source_chars(source_dir)
    chars.update(chr(c) for c in range(0x20, 0x7F))
    return sorted(ord(c) for c in chars if ord(c) >= 0x20 and not 0x7F <= ord(c) < 0xA0)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: font_chars.py CONTENT_DIR SOURCE_DIR")
    print("".join(chr(c) for c in game_chars(sys.argv[1], sys.argv[2])))
