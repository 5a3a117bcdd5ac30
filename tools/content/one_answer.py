#!/usr/bin/env python3
"""Looks for puzzles with more than one right answer in the banks.

A scrambled-word entry has one right answer only if no other order of its tiles reads right too; a
matching board has one only if no two of its pairs could partner crosswise. What a program can check:

errors (certain):
- another order of an entry's tiles (its characters, or a saying's words) is itself a phrase of the
  phrase table (libchewing's, see docs/assets.md), a phrase of content/readings_fixes.tsv, or an entry
  of a bank: 合久必分分久必合 also reads 分久必合合久必分.

warnings (possible, for the hand audit in docs/content_audit.md):
- an entry made of two clauses of equal length (three characters or more) and parallel shape (the same
  characters at the same places, the same characters in another order, or each a phrase of the table:
  日月如梭 / 光陰似箭): 曲不離口拳不離手 may be said
  拳不離手曲不離口 (four-character idioms are mostly two parallel halves whose swap reads wrong, 一心一意:
  for them only the error above is reported);
- in an entry longer than four characters, a character written twice whose neighbours can trade places,
  when both words that makes are phrases of the table;
- on a pair board (one bank), two second texts (or two first texts) of which one holds the other
  (白色 / 乳白色), or two short ones (three characters at most) that share a character, so that both
  may name one thing (洞穴 / 山洞, 咖啡色 / 棕色). Two-part sayings and pictures are checked for the
  first only.

What it cannot check: meaning. Two texts with no character in common can still partner crosswise
(熊 could live in a 山洞), and a different order can be a right saying that no table lists. Those are
the hand audit's.

Usage: tools/content/one_answer.py [--check] [BANKS_FOLDER]
Prints `banks/FILE:LINE: error|warning: ...`; with --check, exits 1 when there is an error.
"""

import itertools
import pathlib
import sys

import readings

MAX_PERMUTED_TILES = 7  # 5040 orders; longer entries get the half and repeat checks only
SHORT_TEXT = 3
# Characters that end or join many words without naming a thing (兔子 and 獅子 share only 子).
NO_CATEGORY = set("子兒頭的之一了不是")


def read_bank(path):
    """(header, [(line, cells)])."""
    header, rows = None, []
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), start=1):
        line = line.rstrip("\r")
        if not line.strip() or line.startswith("#"):
            continue
        cells = line.split("\t")
        if header is None:
            header = cells
        else:
            rows.append((number, cells))
    return header, rows


def tiles_of(entry):
    return entry.split(" ") if " " in entry else list(entry)


class Checker:
    def __init__(self, banks_dir, phrases=None, fixes=None):
        self.banks_dir = pathlib.Path(banks_dir)
        self.banks = {p.name: read_bank(p) for p in sorted(self.banks_dir.glob("*.tsv"))}
        self.phrases = phrases if phrases is not None else {}
        self.known = set(self.phrases) | set(fixes or {})
        for header, rows in self.banks.values():
            if header and header[0] == "word":
                self.known.update(cells[0].replace(" ", "") for _, cells in rows)
        self.findings = []

    def report(self, bank, line, level, message):
        self.findings.append(f"banks/{bank}:{line}: {level}: {message}")

    def check_entry(self, bank, line, entry):
        tiles = tiles_of(entry)
        text = "".join(tiles)
        if len(tiles) <= MAX_PERMUTED_TILES:
            others = {"".join(order) for order in itertools.permutations(tiles)} - {text}
            right = sorted(o for o in others if o in self.known)
            if right:
                self.report(bank, line, "error", f"{entry} also reads {' / '.join(right)}, a right reading too")
                return
        self.check_halves(bank, line, entry, tiles)
        self.check_repeats(bank, line, entry, tiles)

    def check_halves(self, bank, line, entry, tiles):
        for k in range(1, len(tiles)):
            left, right = "".join(tiles[:k]), "".join(tiles[k:])
            # Four-character idioms are mostly two parallel halves (一心一意) whose swap reads wrong;
            # only clauses of three characters or more are asked about.
            if len(left) != len(right) or len(left) < 3 or left == right:
                continue
            same_places = sum(1 for a, b in zip(left, right) if a == b)
            rearranged = sorted(left) == sorted(right)
            both_phrases = left in self.known and right in self.known
            if same_places >= 1 or rearranged or both_phrases:
                swapped = right + left
                self.report(bank, line, "warning",
                            f"{entry}: the halves {left} / {right} are parallel; {swapped} may read right too")
                return

    def check_repeats(self, bank, line, entry, tiles):
        n = len(tiles)
        for i in range(n):
            for j in range(i + 1, n):
                if tiles[i] != tiles[j]:
                    continue
                for step in (1, -1):
                    a, b = i + step, j + step
                    if not (0 <= a < n and 0 <= b < n) or a == j or b == i or tiles[a] == tiles[b]:
                        continue
                    word_a = tiles[i] + tiles[a] if step == 1 else tiles[a] + tiles[i]
                    word_b = tiles[j] + tiles[b] if step == 1 else tiles[b] + tiles[j]
                    if len(tiles) > 4 and word_a in self.phrases and word_b in self.phrases:
                        order = list(tiles)
                        order[a], order[b] = order[b], order[a]
                        self.report(bank, line, "warning",
                                    f"{entry}: {tiles[i]} is written twice and {word_a} / {word_b} are both words; "
                                    f"{''.join(order)} may read right too")
                        return

    def check_board(self, bank, rows, columns, share_rule):
        for column in columns:
            texts = [(line, cells[column]) for line, cells in rows if column < len(cells) and cells[column]]
            for (line_a, a), (line_b, b) in itertools.combinations(texts, 2):
                if a != b and (a in b or b in a):
                    short, long = (a, b) if len(a) < len(b) else (b, a)
                    self.report(bank, line_b, "warning",
                                f"{long} holds {short} (line {line_a}): both may partner the same text")
            if not share_rule:
                continue
            # Short texts that share a character, one warning a character: they may name one thing.
            by_character = {}
            for line, text in texts:
                if len(text) <= SHORT_TEXT:
                    for ch in set(text):
                        if readings.is_han(ch) and ch not in NO_CATEGORY:
                            by_character.setdefault(ch, []).append((line, text))
            for ch, group in sorted(by_character.items(), key=lambda item: item[1][0][0]):
                if len(group) > 1:
                    listed = ", ".join(f"{text} (line {line})" for line, text in group)
                    self.report(bank, group[1][0], "warning", f"{listed} share {ch}: may name one thing")

    def run(self):
        for bank, (header, rows) in self.banks.items():
            if not header:
                continue
            if header[0] == "word":
                for line, cells in rows:
                    if cells and cells[0]:
                        self.check_entry(bank, line, cells[0])
            elif header[0] == "firstText":
                two_part = bank.startswith("xhy")
                self.check_board(bank, rows, (0, 1), share_rule=not two_part)
            elif header[0] == "sprite":
                self.check_board(bank, rows, (0,), share_rule=False)
        return self.findings


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    banks = pathlib.Path(rest[0]) if rest else readings.REPO / "content" / "banks"
    try:
        reader = readings.default_reader()
        phrases, fixes = reader.phrases, reader.fixes
    except Exception as trouble:  # no phrase table: the banks' own entries are still known
        print(f"one_answer: without the phrase table ({trouble})", file=sys.stderr)
        phrases, fixes = {}, {}
    findings = Checker(banks, phrases, fixes).run()
    for f in findings:
        print(f)
    errors = sum(1 for f in findings if ": error: " in f)
    print(f"one_answer: {errors} errors, {len(findings) - errors} warnings", file=sys.stderr)
    return 1 if check and errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
