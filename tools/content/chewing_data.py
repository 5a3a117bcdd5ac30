"""Taiwan's standard readings and phrase frequencies, read from libchewing's dictionary.

The Debian package libchewing3-data (installed by scripts/setup.sh) ships the phrase table of the
chewing input method compiled into two files under /usr/share/libchewing/:

- index_tree.dat: a tree of 8-byte nodes keyed by phones (one phone per character). A node is
  key:uint16 followed by two 24-bit numbers, all little-endian. For key != 0 the numbers are the
  first and one-past-last index of its children; a child with key 0 is a leaf, a phrase whose
  characters are read by the phones on the path to it, and its numbers are the phrase's offset into
  dictionary.dat and its frequency. Node 0 is the root.
- dictionary.dat: the phrases' texts, UTF-8, each ending in a zero byte.

A phone packs one 注音 syllable: initial << 9 | medial << 7 | final << 3 | tone, each an index into
the tables below (0 = none; tone 0 is the first tone, written with no mark, and 1 the neutral tone).

Parsing takes a few seconds, so the parsed table is cached under $XDG_CACHE_HOME/zipai (or
~/.cache/zipai), keyed by the data files' sizes and times. Nothing is fetched at run time.
"""

import os
import pickle
import struct

DATA_DIR = os.environ.get("ZIPAI_CHEWING_DIR", "/usr/share/libchewing")

INITIALS = ["", "ㄅ", "ㄆ", "ㄇ", "ㄈ", "ㄉ", "ㄊ", "ㄋ", "ㄌ", "ㄍ", "ㄎ", "ㄏ", "ㄐ", "ㄑ", "ㄒ",
            "ㄓ", "ㄔ", "ㄕ", "ㄖ", "ㄗ", "ㄘ", "ㄙ"]
MEDIALS = ["", "ㄧ", "ㄨ", "ㄩ"]
FINALS = ["", "ㄚ", "ㄛ", "ㄜ", "ㄝ", "ㄞ", "ㄟ", "ㄠ", "ㄡ", "ㄢ", "ㄣ", "ㄤ", "ㄥ", "ㄦ"]
TONE_MARKS = ["", "˙", "ˊ", "ˇ", "ˋ"]


class ChewingDataMissing(Exception):
    pass


def phone_to_zhuyin(phone):
    """The 注音 of a packed phone, tone mark last ("ㄏㄤˊ"), or None when the phone is no syllable."""
    initial, medial = phone >> 9, (phone >> 7) & 0x3
    final, tone = (phone >> 3) & 0xF, phone & 0x7
    if initial >= len(INITIALS) or final >= len(FINALS) or tone >= len(TONE_MARKS):
        return None
    if initial == 0 and medial == 0 and final == 0:
        return None
    return INITIALS[initial] + MEDIALS[medial] + FINALS[final] + TONE_MARKS[tone]


def _files():
    tree = os.path.join(DATA_DIR, "index_tree.dat")
    words = os.path.join(DATA_DIR, "dictionary.dat")
    for path in (tree, words):
        if not os.path.exists(path):
            raise ChewingDataMissing(
                f"{path} is missing: install the Debian package libchewing3-data (scripts/setup.sh does)")
    return tree, words


def _parse(tree_path, words_path):
    with open(tree_path, "rb") as f:
        tree = f.read()
    with open(words_path, "rb") as f:
        words = f.read()
    count = len(tree) // 8
    nodes = [struct.unpack_from("<HHBHB", tree, 8 * i) for i in range(count)]
    # "<HHBHB" splits 2+2+1+2+1 bytes; the two 24-bit numbers are rebuilt from those parts.

    def numbers(i):
        key, a_low, a_high, b_low, b_high = nodes[i]
        return key, a_low | a_high << 16, b_low | b_high << 16

    phrases = {}  # text -> list of (zhuyin tuple, frequency)
    stack = [(0, ())]
    while stack:
        index, path = stack.pop()
        _, begin, end = numbers(index)
        for child in range(begin, end):
            key, first, second = numbers(child)
            if key == 0:
                stop = words.index(b"\0", first)
                text = words[first:stop].decode("utf-8")
                if len(text) == len(path) and all(path):
                    phrases.setdefault(text, []).append((path, second))
            else:
                stack.append((child, path + (phone_to_zhuyin(key),)))
    return phrases


def load_phrases():
    """text -> [(zhuyin per character, frequency)], most frequent reading first."""
    tree_path, words_path = _files()
    stamp = "-".join(str(int(x)) for p in (tree_path, words_path)
                     for x in (os.stat(p).st_size, os.stat(p).st_mtime))
    cache_dir = os.path.join(os.environ.get("XDG_CACHE_HOME", os.path.expanduser("~/.cache")), "zipai")
    cache = os.path.join(cache_dir, f"chewing-{stamp}.pickle")
    try:
        with open(cache, "rb") as f:
            return pickle.load(f)
    except (OSError, pickle.UnpicklingError, EOFError):
        pass
    phrases = _parse(tree_path, words_path)
    for readings in phrases.values():
        readings.sort(key=lambda r: -r[1])
    try:
        os.makedirs(cache_dir, exist_ok=True)
        # Written aside and renamed: tools run side by side (the tests) never read a half-written cache.
        partial = f"{cache}.{os.getpid()}.tmp"
        with open(partial, "wb") as f:
            pickle.dump(phrases, f, protocol=pickle.HIGHEST_PROTOCOL)
        os.replace(partial, cache)
    except OSError:
        pass
    return phrases
