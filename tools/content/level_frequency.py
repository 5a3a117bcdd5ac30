#!/usr/bin/env python3
"""Prints the median frequency of each level's entries, row by row: it must fall level by level.

Each puzzle screen KW_Game<ROW><N> (level N, no number = level 1) plays the bank its content names;
an entry's frequency is tools/content/reading.py's (for a pair: the lower of its two texts; for a picture
bank: the picture's name). Higher is more common. The word pairs' picture levels (3 and 7) are shown
but left out of the comparison: the levels before and after them are compared.

Usage:
  tools/content/level_frequency.py            a Markdown table: a row per level, a column per row
  tools/content/level_frequency.py --check    also exit 1 when a row's median does not fall at every level
"""

import json
import pathlib
import re
import statistics
import sys

import readings

CONTENT = readings.REPO / "content"
ROWS = ["CY", "YY", "XHY", "TextText"]
BANK_FIELD = re.compile(r'"(?:wordsWithHints|pairsTextText|pairs)"\s*:\s*"([^"]+)"')
SCREEN_NAME = re.compile(r"^KW_Game(CY|YY|XHY|TextText)(\d*)$")


def screen_banks():
    """{row: {level: bank name}} from the puzzle screens."""
    out = {}
    for path in (CONTENT / "screens").rglob("*.json"):
        m = SCREEN_NAME.match(path.stem)
        if not m:
            continue
        found = BANK_FIELD.findall(path.read_text(encoding="utf-8"))
        if found:
            out.setdefault(m.group(1), {})[int(m.group(2) or 1)] = found[-1]
    return out


def is_picture_bank(name):
    return name.startswith("pictures_")


def bank_entries(name):
    """The texts whose frequency stands for each entry: [(text, ...)] per entry."""
    path = CONTENT / "banks" / f"{name}.tsv"
    header, entries = None, []
    for line in path.read_text(encoding="utf-8").split("\n"):
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t")
        if header is None:
            header = cells
            continue
        if header[0] == "firstText":
            entries.append(tuple(cells[:2]))
        else:
            entries.append((cells[0],))
    return entries


def entry_frequency(reader, texts):
    return min(reader.frequency(t)[0] for t in texts)


def medians(reader):
    table = {}
    for row, levels in screen_banks().items():
        for level, bank in levels.items():
            freqs = [entry_frequency(reader, e) for e in bank_entries(bank)]
            table.setdefault(row, {})[level] = (statistics.median(freqs) if freqs else 0, len(freqs), bank)
    return table


def falls(levels):
    """The levels (after the first) whose median is not below the one before. A picture level (the word
    pairs' 3 and 7, colour and shape names) stands apart: the text levels around it are compared."""
    ordered = [level for level in sorted(levels) if not is_picture_bank(levels[level][2])]
    return [b for a, b in zip(ordered, ordered[1:]) if not levels[b][0] < levels[a][0]]


def main(argv):
    check = "--check" in argv
    reader = readings.default_reader()
    table = medians(reader)
    rows = [r for r in ROWS if r in table]
    print("| level | " + " | ".join(f"{r} median (entries)" for r in rows) + " |")
    print("|---:|" + "---:|" * len(rows))
    for level in range(1, 11):
        cells = []
        for r in rows:
            m = table[r].get(level)
            mark = ", pictures" if m and is_picture_bank(m[2]) else ""
            cells.append(f"{m[0]:g} ({m[1]}{mark})" if m else "-")
        print(f"| {level} | " + " | ".join(cells) + " |")
    bad = {r: falls(table[r]) for r in rows}
    bad = {r: v for r, v in bad.items() if v}
    for r, levels in bad.items():
        print(f"{r}: the median does not fall at level {', '.join(map(str, levels))}", file=sys.stderr)
    return 1 if check and bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
