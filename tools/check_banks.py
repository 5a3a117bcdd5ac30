#!/usr/bin/env python3
"""Checks the game's word and pair banks under content/banks/.

A row of the game is a set of ten bank files (cy_01..cy_10, yy_01..yy_10, xhy_01..xhy_10,
texttext_01..texttext_10, where the word pairs' levels 3 and 7 are picture banks); the picture banks
stand alone. A proverb screen asks first for the smallest size of saying and then for one more word per
level, and a level that finds no entry of its size ends the game: so the sizes in a YY file must be
contiguous. The idiom screens stay at the smallest size (their growth is 0): an idiom bank holds
four-character idioms, enough for replays to meet new ones.

Usage: tools/check_banks.py [BANKS_FOLDER]   (default: the repo's content/banks)
Exit status 0 when clean, 1 when a problem was found.
"""

import pathlib
import sys

SCRAMBLED_HEADER = ["word", "textHint", "imageHint"]
PAIR_HEADER = ["firstText", "secondText"]
XHY_HEADER = ["firstText", "secondText", "pun"]
PICTURE_HEADER = ["sprite"]

FILES_PER_ROW = 10
MAX_TEXT_HINT = 16

IDIOM_SIZE = 4
IDIOM_MIN_TOTAL = 100
PROVERB_MIN_TOTAL = 50
PROVERB_SIZES = range(3, 7)
PAIR_MIN_TOTAL = 50
# The word pairs' levels that play pictures (their text-pair files may be absent).
PICTURE_LEVELS = {3, 7}
XHY_MAX_FIRST = 10
XHY_MAX_SECOND = 8
TEXTTEXT_MAX = 6

WHITESPACE_IN_TEXT = ("\u3000", "\u00a0", "\r")


class Report:
    def __init__(self):
        self.problems = []

    def add(self, where, message):
        self.problems.append(f"{where}: {message}")


def read_bank(path, header, report):
    """Returns [(line_number, fields)] of the data lines, after checking the header and columns."""
    rows = []
    seen_header = False
    try:
        text = path.read_text(encoding="utf-8")
    except UnicodeDecodeError:
        report.add(path, "not UTF-8")
        return rows
    if text.startswith("\ufeff"):
        report.add(path, "starts with a byte-order mark")
        text = text[1:]
    for number, line in enumerate(text.split("\n"), start=1):
        where = f"{path}:{number}"
        if line.startswith("#") or line.strip() == "":
            if line and not line.startswith("#"):
                report.add(where, "blank line holds whitespace")
            continue
        for bad in WHITESPACE_IN_TEXT:
            if bad in line:
                report.add(where, f"contains {bad!r}")
        fields = line.split("\t")
        if not seen_header:
            seen_header = True
            if header is PAIR_HEADER and fields == XHY_HEADER:
                header = XHY_HEADER  # a two-part saying may explain its pun
            elif fields != header:
                report.add(where, f"header {fields} should be {header}")
            continue
        if len(fields) > len(header):
            report.add(where, f"{len(fields)} columns, header has {len(header)}")
            continue
        if header is PICTURE_HEADER and len(fields) != len(header):
            report.add(where, f"{len(fields)} columns, header has {len(header)}")
            continue
        for field in fields:
            if field != field.strip():
                report.add(where, f"field {field!r} has leading/trailing whitespace")
        if fields[0] == "":
            report.add(where, f"empty {header[0]}")
            continue
        if header in (PAIR_HEADER, XHY_HEADER) and fields[1] == "":
            report.add(where, "empty secondText")
            continue
        rows.append((where, fields))
    if not seen_header:
        report.add(path, "no header line")
    return rows


def check_contiguous(path, sizes, report):
    present = sorted(set(sizes))
    if present and present != list(range(present[0], present[-1] + 1)):
        report.add(path, f"sizes not contiguous: {present}")


def check_text_hint(where, fields, report):
    hint = fields[1] if len(fields) > 1 else ""
    if len(hint) > MAX_TEXT_HINT:
        report.add(where, f"textHint longer than {MAX_TEXT_HINT} characters: {hint}")


def row_files(folder, prefix, report, optional=()):
    paths = [folder / f"{prefix}_{index:02d}.tsv" for index in range(1, FILES_PER_ROW + 1)
             if index not in optional or (folder / f"{prefix}_{index:02d}.tsv").is_file()]
    for path in paths:
        if not path.is_file():
            report.add(path, "missing")
    return [path for path in paths if path.is_file()]


def check_idioms(folder, report):
    seen = {}
    for path in row_files(folder, "cy", report):
        rows = read_bank(path, SCRAMBLED_HEADER, report)
        sizes = []
        for where, fields in rows:
            word = fields[0]
            check_text_hint(where, fields, report)
            if " " in word:
                report.add(where, f"idiom contains a space: {word!r}")
                continue
            if len(set(word)) == 1:
                report.add(where, f"all characters the same: {word}")
            if len(word) != IDIOM_SIZE:
                report.add(where, f"{word}: {len(word)} characters; the idiom screens ask for {IDIOM_SIZE} only")
            if word in seen:
                report.add(where, f"{word} repeats {seen[word]}")
            seen.setdefault(word, where)
            sizes.append(len(word))
        if len(rows) < IDIOM_MIN_TOTAL:
            report.add(path, f"{len(rows)} entries, at least {IDIOM_MIN_TOTAL} needed")


def check_proverbs(folder, report):
    seen = {}
    for path in row_files(folder, "yy", report):
        rows = read_bank(path, SCRAMBLED_HEADER, report)
        sizes = []
        for where, fields in rows:
            saying = fields[0]
            check_text_hint(where, fields, report)
            words = saying.split(" ")
            if "" in words:
                report.add(where, f"words must be separated by exactly one space: {saying!r}")
                continue
            if len(words) not in PROVERB_SIZES:
                report.add(where, f"{len(words)} words, {PROVERB_SIZES.start}..{PROVERB_SIZES.stop - 1} allowed")
            joined = "".join(words)
            if joined in seen:
                report.add(where, f"{saying} repeats {seen[joined]}")
            seen.setdefault(joined, where)
            sizes.append(len(words))
        check_contiguous(path, sizes, report)
        if len(rows) < PROVERB_MIN_TOTAL:
            report.add(path, f"{len(rows)} entries, at least {PROVERB_MIN_TOTAL} needed")


def check_pair_lengths(where, fields, max_first, max_second, report):
    first, second = fields[:2]
    if len(first) > max_first:
        report.add(where, f"firstText longer than {max_first}: {first}")
    if len(second) > max_second:
        report.add(where, f"secondText longer than {max_second}: {second}")
    for text in fields:
        if " " in text:
            report.add(where, f"text contains a space: {text!r}")


def check_xhy(folder, report):
    seen_first, seen_second = {}, {}
    for path in row_files(folder, "xhy", report):
        rows = read_bank(path, PAIR_HEADER, report)
        for where, fields in rows:
            check_pair_lengths(where, fields, XHY_MAX_FIRST, XHY_MAX_SECOND, report)
            first, second = fields[:2]
            if first in seen_first:
                report.add(where, f"firstText {first} repeats {seen_first[first]}")
            if second in seen_second:
                report.add(where, f"secondText {second} repeats {seen_second[second]}")
            seen_first.setdefault(first, where)
            seen_second.setdefault(second, where)
        if len(rows) < PAIR_MIN_TOTAL:
            report.add(path, f"{len(rows)} pairs, at least {PAIR_MIN_TOTAL} needed")


def check_texttext(folder, report):
    seen_pairs = {}
    for path in row_files(folder, "texttext", report, optional=PICTURE_LEVELS):
        rows = read_bank(path, PAIR_HEADER, report)
        seen_first, seen_second = {}, {}
        for where, fields in rows:
            check_pair_lengths(where, fields, TEXTTEXT_MAX, TEXTTEXT_MAX, report)
            first, second = fields[:2]
            if first in seen_first:
                report.add(where, f"firstText {first} repeats {seen_first[first]}")
            if second in seen_second:
                report.add(where, f"secondText {second} repeats {seen_second[second]}")
            seen_first.setdefault(first, where)
            seen_second.setdefault(second, where)
            pair = (first, second)
            if pair in seen_pairs:
                report.add(where, f"pair {first}/{second} repeats {seen_pairs[pair]}")
            seen_pairs.setdefault(pair, where)
        if len(rows) < PAIR_MIN_TOTAL:
            report.add(path, f"{len(rows)} pairs, at least {PAIR_MIN_TOTAL} needed")


def check_pictures(folder, report):
    """A picture level of the word pairs holds as many pairs as a text level; no picture twice."""
    for path in sorted(folder.glob("pictures_*.tsv")):
        rows = read_bank(path, PICTURE_HEADER, report)
        seen = {}
        for where, fields in rows:
            if fields[0] in seen:
                report.add(where, f"sprite {fields[0]} repeats {seen[fields[0]]}")
            seen.setdefault(fields[0], where)
        level = path.stem.removeprefix("pictures_level")
        if level.isdigit() and int(level) in PICTURE_LEVELS and len(rows) < PAIR_MIN_TOTAL:
            report.add(path, f"{len(rows)} pictures, at least {PAIR_MIN_TOTAL} needed")


def main(argv):
    if len(argv) > 2:
        print(__doc__, file=sys.stderr)
        return 1
    default = pathlib.Path(__file__).resolve().parent.parent / "content" / "banks"
    folder = pathlib.Path(argv[1]) if len(argv) == 2 else default
    if not folder.is_dir():
        print(f"no such folder: {folder}", file=sys.stderr)
        return 1
    report = Report()
    check_idioms(folder, report)
    check_proverbs(folder, report)
    check_xhy(folder, report)
    check_texttext(folder, report)
    check_pictures(folder, report)
    for problem in report.problems:
        print(problem)
    if report.problems:
        print(f"check_banks: {len(report.problems)} problems", file=sys.stderr)
        return 1
    print(f"check_banks: {folder} is clean")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
