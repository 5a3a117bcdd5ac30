#!/usr/bin/env python3
"""Takes docs/screenshots/moment_*.png: each big moment of a game on the shipped screens, played the way a
player would (the right tiles swapped, the right and a wrong pair picked), found by reading the screen
first with `zipai sim`.

    tools/screenshots/moments.py [BUILD_DIR]

Same content, same seed, same pictures.
"""

import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
ZIPAI = os.path.join(BUILD, "src", "app", "zipai")
OUT = os.path.join(ROOT, "docs", "screenshots")
PHONE, TALL = "720x1280", "720x1560"

START = "frames 5\nclick Canvas/StartPanel/ButtonStart\nframes 60\n"
GRID = "Canvas/QuestionObject/LettersGrid"


def run(args, script):
    with tempfile.NamedTemporaryFile("w", suffix=".sim", delete=False, encoding="utf-8") as f:
        f.write(script)
        path = f.name
    try:
        done = subprocess.run([ZIPAI] + args + ["--script", path], capture_output=True, text=True)
    finally:
        os.unlink(path)
    if done.returncode != 0:
        sys.exit("zipai %s failed:\n%s%s" % (" ".join(args), done.stdout, done.stderr))
    return [json.loads(line) for line in done.stdout.splitlines() if line.strip()]


def shot(screen, script, name, size=PHONE):
    run(["shot", "--screen", screen, "--out", os.path.join(OUT, name), "--size", size], script)
    print("wrote", name)


def indexed(children):
    """(path name with #K, node) for the shown children, K counting every sibling of that name."""
    seen = {}
    out = []
    for child in children:
        k = seen.get(child["name"], 0)
        seen[child["name"]] = k + 1
        if child["shown"]:
            out.append(("%s#%d" % (child["name"], k), child))
    return out


def label(node, name):
    for child in node["children"]:
        if child["name"] == name:
            return child.get("text", "")
    return ""


def solving_clicks(screen, before):
    """The clicks that swap the question's tiles into the answer, as the screen stands after `before`."""
    answer, grid = run(["sim", "--screen", screen], before + "get Canvas/GameController TMXGameController "
                       "currentWord\ndump " + GRID + "\n")
    tiles = indexed(grid["children"])
    paths = [p for p, _ in tiles]
    texts = [label(n, "Text") for _, n in tiles]
    want = []
    rest = answer
    for t in sorted(texts, key=len, reverse=True):
        pass
    # the answer read tile by tile: each tile's text in turn, longest first where two could start it
    while rest:
        for t in sorted(set(texts), key=len, reverse=True):
            if t and rest.startswith(t):
                want.append(t)
                rest = rest[len(t):]
                break
        else:
            sys.exit("cannot read %r from the tiles %r" % (answer, texts))
    script = ""
    for i in range(len(want)):
        if texts[i] == want[i]:
            continue
        j = next(j for j in range(i + 1, len(texts)) if texts[j] == want[i])
        # a swap exchanges the two tiles' places among their siblings, and so their #K names
        script += "click %s/%s\nclick %s/%s\nframes 30\n" % (GRID, paths[i], GRID, paths[j])
        texts[i], texts[j] = texts[j], texts[i]
    return script


def board(screen, before):
    first, second = run(["sim", "--screen", screen], before + "dump Canvas/FirstGroup\ndump Canvas/SecondGroup\n")
    left = [(p, label(n, "Text2")) for p, n in indexed(first["children"])]
    right = [(p, label(n, "Text2")) for p, n in indexed(second["children"])]
    return left, right


def main():
    os.makedirs(OUT, exist_ok=True)

    # A right answer: the tiles bounce, +100 flies to the score, the praise comes up.
    solve = solving_clicks("KW_GameCY", START)
    right = START + solve[: solve.rfind("frames 30\n")] + "frames 30\n"
    shot("KW_GameCY", right, "moment_right_answer.png")
    shot("KW_GameCY", right, "moment_right_answer_tall.png", TALL)
    shot("KW_GameCY", right + "frames 60\n", "moment_solved.png")

    # A bought hint takes 15 seconds off the clock.
    shot("KW_GameCY", START + "click Canvas/QuestionObject/ButtonHint\nframes 12\n", "moment_hint.png")

    # The level-up: one question a level here, so the first answer's next button brings the banner.
    quick = "set Canvas/GameController TMXGameController wordsPerLevel 1\n" + START
    level = quick + solving_clicks("KW_GameCY", quick) + "frames 30\nclick Canvas/QuestionObject/ButtonNext\n"
    shot("KW_GameCY", level + "frames 24\n", "moment_level_up.png")

    # The time runs out: 時間到！ on the board, before the game-over panel.
    shot("KW_GameYY", START + "set Canvas/GameController TMXGameController timeLeft 0.3\nframes 50\n",
         "moment_time_up.png")

    # Paused with the music off: the board cannot be read behind the panel.
    shot("KW_GameCY", START + "press Cancel\nframes 20\nclick Canvas/PausePanel/ButtonMusic\nframes 10\n",
         "moment_paused.png")
    shot("KW_GameCY", START + "press Cancel\nframes 20\nclick Canvas/PausePanel/ButtonMusic\nframes 10\n",
         "moment_paused_tall.png", TALL)

    # A matching board: a wrong pair costs 3 seconds, a matched pair flashes and scores.
    open_board = "frames 40\n"
    left, right = board("KW_GameXHY", open_board)
    (a, key), (b, other) = left[0], left[1]
    partner = next(p for p, k in right if k == key)
    wrong = next(p for p, k in right if k == other)
    shot("KW_GameXHY", open_board + "click Canvas/FirstGroup/%s\nclick Canvas/SecondGroup/%s\nframes 8\n" % (a, wrong),
         "moment_wrong_pair.png")
    shot("KW_GameXHY", open_board + "click Canvas/FirstGroup/%s\nclick Canvas/SecondGroup/%s\nframes 6\n" % (a, partner),
         "moment_pair_matched.png")

    # The next board, with its round.
    clear = open_board
    for p, k in left:
        clear += "click Canvas/FirstGroup/%s\nclick Canvas/SecondGroup/%s\nframes 2\n" % (
            p, next(q for q, kk in right if kk == k))
    shot("KW_GameXHY", clear + "frames 45\n", "moment_next_round.png")

    # The start menu with its two toggles, the music off.
    shot("KW_StartMenu", "frames 30\nclick Canvas/ButtonMusic\nframes 10\n", "moment_music_off.png")


main()
