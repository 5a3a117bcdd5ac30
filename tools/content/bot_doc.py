#!/usr/bin/env python3
"""Rewrites the tables of docs/bot.md from the bot's runs over the shipped game, with the banks' counts
and each row's median frequency per level beside them.

Usage: tools/content/bot_doc.py [ZIPAI_BINARY]   (default: build/src/app/zipai)
A minute or so: it plays every puzzle screen five times over (a move a second, two, three, at random,
idle), then a hundred times at random to count how often luck alone reaches a threshold.
"""

import json
import pathlib
import subprocess
import sys
import tempfile

import level_frequency
import readings

REPO = readings.REPO
DOC = REPO / "docs" / "bot.md"
START = "## The shipped game\n"
END = "What the bot leaves out:"


def bot_games(binary, extra):
    with tempfile.NamedTemporaryFile(suffix=".jsonl") as out:
        result = subprocess.run([str(binary), "bot", "--screen", "all", *extra, "--json", out.name],
                                capture_output=True, text=True, check=True)
        games = [json.loads(line) for line in pathlib.Path(out.name).read_text().splitlines() if line]
    return result.stdout.strip(), games


def run_bot(binary, extra):
    table, games = bot_games(binary, extra)
    return table, {g["screen"]: g for g in games}


RANDOM_GAMES, RANDOM_SEED = 100, 1000


def random_luck(binary):
    """How often a player tapping at random reaches a threshold, per screen, over many seeds: the game
    tests allow one game in eight on a screen and one in fifty over all of them."""
    extra = ["--strategy", "random", "--games", str(RANDOM_GAMES), "--seed", str(RANDOM_SEED)]
    _, games = bot_games(binary, extra)
    reached, won = {}, 0
    for g in games:
        reached.setdefault(g["screen"], 0)
        reached[g["screen"]] += 1 if g["thresholdReached"] else 0
        won += g["outcome"] == "won"
    lucky = [f"{screen} {count}" for screen, count in reached.items() if count]
    total = sum(reached.values())
    return [f"A player tapping at random, {RANDOM_GAMES} games on every screen (seeds {RANDOM_SEED} to "
            f"{RANDOM_SEED + RANDOM_GAMES - 1}), wins {won} of {len(games)} and reaches a threshold in {total}: "
            + (", ".join(lucky) if lucky else "on no screen") + ".", "",
            "```sh", " ".join(["zipai bot --screen all", *extra]), "```"]


def cell(game):
    reached = " (reached)" if game["thresholdReached"] else ""
    return f"{game['score']:g}, {game['outcome']}{reached}"


def counts_table():
    rows = level_frequency.screen_banks()
    lines = ["| row | banks | entries | smallest bank | largest bank |", "|---|---:|---:|---:|---:|"]
    for row in level_frequency.ROWS:
        if row not in rows:
            continue
        sizes = [len(level_frequency.bank_entries(bank)) for bank in rows[row].values()]
        lines.append(f"| {row} | {len(sizes)} | {sum(sizes)} | {min(sizes)} | {max(sizes)} |")
    return "\n".join(lines)


def frequency_table():
    result = subprocess.run([sys.executable, str(REPO / "tools" / "content" / "level_frequency.py")],
                            capture_output=True, text=True, check=True)
    return result.stdout.strip()


def main(argv):
    binary = pathlib.Path(argv[0]) if argv else REPO / "build" / "src" / "app" / "zipai"
    main_table, _ = run_bot(binary, [])
    slower = {}
    for label, extra in [("--think 2.0", ["--think", "2.0"]), ("--think 3.0", ["--think", "3.0"]),
                         ("--strategy random", ["--strategy", "random"]),
                         ("--strategy idle", ["--strategy", "idle"])]:
        slower[label] = run_bot(binary, extra)[1]
    screens = list(slower["--think 2.0"])
    lines = [START, "`zipai bot --screen all` (seed 1, a move a second):", "", main_table, "",
             'The same screens played more slowly, and by the two players who should earn nothing (seed 1; "reached"',
             "means the score reached the row's threshold):", "",
             "| screen | " + " | ".join(slower) + " |", "|---|" + "---|" * len(slower)]
    for screen in screens:
        lines.append(f"| {screen} | " + " | ".join(cell(slower[label][screen]) for label in slower) + " |")
    lines += ["", "The commands that make these tables:", "", "```sh", "zipai bot --screen all"]
    lines += [f"zipai bot --screen all {label}" for label in slower]
    lines += ["```", ""] + random_luck(binary) + ["", "## The banks beside the bot's tables", "",
              "Entries a row holds (each level screen plays one bank):", "", counts_table(), "",
              "Median frequency of each level's entries (`tools/content/level_frequency.py`; the phrase table's",
              "frequency, higher is more common, estimated for texts it lacks: see docs/content_guide.md). It falls",
              "level by level in every row (the word pairs' picture levels 3 and 7 stand apart); the game tests",
              "check that it does:", "", frequency_table(), "", ""]
    text = DOC.read_text(encoding="utf-8")
    start, end = text.index(START), text.index(END)
    DOC.write_text(text[:start] + START + "\n" + "\n".join(lines[1:]) + text[end:], encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
