#!/usr/bin/env python3
"""Writes the game's pronunciation table from its banks.

Every text the game can speak (a word bank's words, a text-pair bank's second texts, a picture bank's
names) that holds a Han character gets its reading in content/readings.tsv:
`text<TAB>pinyin<TAB>zhuyin`. content/char_readings.tsv lists every known reading of each character
those texts use, so that `zipai check` can tell a reading that does not fit its characters.

Usage:
  tools/content/readings_table.py            rewrite both files; print the unsettled polyphones
  tools/content/readings_table.py --check    exit 1 when either file is not what it would write
  tools/content/readings_table.py --flags    only print the unsettled polyphones, bank by bank

A flag is a character whose reading the phrase table does not settle: check it, and settle it (right or
wrong) with a phrase in content/readings_fixes.tsv.
"""

import pathlib
import sys

import readings
import zhuyin

CONTENT = readings.REPO / "content"
SPOKEN_COLUMN = {"word": "word", "firstText": "secondText", "sprite": "sprite"}


def spoken_texts(banks_dir):
    """[(text, "banks/NAME.tsv:LINE")] in bank and line order, each text once."""
    seen, out = set(), []
    for path in sorted(pathlib.Path(banks_dir).glob("*.tsv")):
        header = None
        for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), start=1):
            line = line.rstrip("\r")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if header is None:
                header = cells
                if cells[0] not in SPOKEN_COLUMN:
                    break
                column = header.index(SPOKEN_COLUMN[cells[0]]) if SPOKEN_COLUMN[cells[0]] in header else None
                continue
            if column is None or column >= len(cells):
                continue
            text = cells[column]
            key = text.replace(" ", "")
            if not readings.han_runs(text) or key in seen:
                continue
            seen.add(key)
            out.append((text, f"banks/{path.name}:{number}"))
    return out


def build(reader, texts):
    reading_lines = ["text\tpinyin\tzhuyin"]
    characters = {}
    flags = []
    for text, where in texts:
        r = reader.read(text)
        if "?" in r.zhuyin:
            flags.append(f"{where}: {text}: a character has no known reading; left out of the table")
            continue
        reading_lines.append(f"{text}\t{r.pinyin}\t{r.zhuyin_text}")
        for _, message in r.flags:
            flags.append(f"{where}: {text}: {message}")
        for ch, s in zip("".join(readings.han_runs(text)), r.zhuyin):
            known = characters.setdefault(ch, reader.character_readings(ch))
            if s not in known:
                known.append(s)  # a reading from readings_fixes.tsv that the table lacks
    char_lines = ["character\tpinyin\tzhuyin"]
    for ch in sorted(characters):
        known = characters[ch]
        char_lines.append(f"{ch}\t{' '.join(zhuyin.to_pinyin(s) for s in known)}\t{' '.join(known)}")
    header = ("# Written by tools/content/readings_table.py from libchewing's phrase table and "
              "readings_fixes.tsv; do not edit.\n")
    return header + "\n".join(reading_lines) + "\n", header + "\n".join(char_lines) + "\n", flags


def main(argv):
    mode = argv[0] if argv else "--write"
    if mode not in ("--write", "--check", "--flags"):
        print(__doc__, file=sys.stderr)
        return 2
    reader = readings.default_reader()
    table, chars, flags = build(reader, spoken_texts(CONTENT / "banks"))
    if mode == "--flags" or mode == "--write":
        for flag in flags:
            print(flag)
    targets = {CONTENT / "readings.tsv": table, CONTENT / "char_readings.tsv": chars}
    if mode == "--check":
        stale = [p for p, text in targets.items() if not p.exists() or p.read_text(encoding="utf-8") != text]
        for p in stale:
            print(f"{p.relative_to(readings.REPO)} is out of date: run tools/content/readings_table.py")
        return 1 if stale else 0
    if mode == "--write":
        for p, text in targets.items():
            p.write_text(text, encoding="utf-8")
        print(f"readings_table: {table.count(chr(10)) - 2} texts, {chars.count(chr(10)) - 2} characters, "
              f"{len(flags)} unsettled", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
