"""The animation clip sets of the tiles, hints, pair buttons, timer icon and end-panel buttons.

Every clip states all three tracks, so a clip never inherits a value left behind by the one before it
(a tile that faded in keeps full opacity when it is selected, a shaken button comes back to rest).
"""

REST_OFFSET = [[0, 0, 0]]
FULL = [[0, 1.0]]


def clip(length, scale=None, offset=None, opacity=None, loop=False):
    c = {"length": length}
    if loop:
        c["loop"] = True
    c["scale"] = scale if scale is not None else [[0, 1.0]]
    c["offset"] = offset if offset is not None else REST_OFFSET
    c["opacity"] = opacity if opacity is not None else FULL
    return c


def shake(length, amplitude, swings):
    """Offsets left and right `swings` times, easing out, ending at rest."""
    step = length / (swings + 1)
    keys = [[0, 0, 0]]
    for k in range(swings):
        fade = 1.0 - 0.6 * k / swings
        sign = -1 if k % 2 == 0 else 1
        keys.append([round(step * (k + 1), 4), round(sign * amplitude * fade, 2), 0])
    keys.append([length, 0, 0])
    return keys


LETTER = {
    "playOnShow": "LetterSpawn",
    "clips": {
        "LetterSpawn": clip(
            0.3,
            scale=[[0, 0.6], [0.18, 1.05], [0.3, 1.0]],
            opacity=[[0, 0.0], [0.12, 1.0]],
        ),
        "LetterSelect": clip(0.12, scale=[[0, 1.0], [0.12, 1.12]]),
        "LetterIdle": clip(0.12, scale=[[0, 1.12], [0.12, 1.0]]),
        "LetterCorrect": clip(
            0.5,
            scale=[[0, 1.0], [0.1, 1.16], [0.22, 0.94], [0.34, 1.06], [0.42, 0.98], [0.5, 1.0]],
            offset=[[0, 0, 0], [0.12, 0, -18], [0.24, 0, 0], [0.34, 0, -7], [0.42, 0, 0], [0.5, 0, 0]],
        ),
    },
}

HINT = {
    # the hint label is shown again by a bought hint as well, so it always comes in the same way
    "playOnShow": "HintIntro",
    "clips": {
        "HintIntro": clip(
            0.3,
            scale=[[0, 0.96], [0.3, 1.0]],
            offset=[[0, 0, 14], [0.3, 0, 0]],
            opacity=[[0, 0.0], [0.3, 1.0]],
        ),
        "HintOutro": clip(
            0.25,
            offset=[[0, 0, 0], [0.25, 0, -8]],
            opacity=[[0, 1.0], [0.25, 0.0]],
        ),
    },
}

PAIR = {
    "playOnShow": "PairSpawn",
    "clips": {
        "PairSpawn": clip(0.25, scale=[[0, 0.7], [0.16, 1.05], [0.25, 1.0]], opacity=[[0, 0.0], [0.12, 1.0]]),
        "PairSelect": clip(0.12, scale=[[0, 1.0], [0.12, 1.08]]),
        "PairIdle": clip(0.12, scale=[[0, 1.08], [0.12, 1.0]]),
        # a matched pair flashes twice, then stays dimmed: out of play
        "PairCorrect": clip(
            0.5,
            scale=[[0, 1.08], [0.1, 1.2], [0.24, 0.97], [0.36, 1.04], [0.5, 1.0]],
            offset=[[0, 0, 0], [0.1, 0, -6], [0.24, 0, 0]],
            opacity=[[0, 1.0], [0.08, 0.25], [0.16, 1.0], [0.24, 0.25], [0.32, 1.0], [0.5, 0.35]],
        ),
        "PairWrong": clip(0.35, scale=[[0, 1.0]], offset=shake(0.35, 10, 5)),
    },
}

TIMER = {
    "default": "TimerAlarm",
    "clips": {
        "TimerAlarm": clip(
            0.6,
            scale=[[0, 1.0], [0.1, 1.2], [0.2, 1.05], [0.3, 1.2], [0.4, 1.05], [0.6, 1.0]],
            offset=shake(0.6, 6, 9),
        ),
    },
}

BUTTON = {
    "playOnShow": "ButtonPop",
    "clips": {
        "ButtonPop": clip(0.25, scale=[[0, 0.7], [0.16, 1.06], [0.25, 1.0]], opacity=[[0, 0.0], [0.1, 1.0]]),
    },
}

# The feedback overlays play on real time (their players set realTime): a right answer freezes play while
# its praise is still on screen.
FLYING = {
    "playOnShow": "Fly",
    "clips": {
        "Fly": clip(
            0.7,
            scale=[[0, 0.6], [0.12, 1.25], [0.26, 1.0], [0.7, 0.85]],
            opacity=[[0, 1.0], [0.45, 1.0], [0.7, 0.0]],
        ),
    },
}

PRAISE = {
    "playOnShow": "Praise",
    "clips": {
        "Praise": clip(
            1.4,
            scale=[[0, 0.4], [0.16, 1.18], [0.3, 1.0]],
            offset=[[0, 0, 16], [0.3, 0, 0]],
            opacity=[[0, 0.0], [0.1, 1.0], [1.1, 1.0], [1.4, 0.0]],
        ),
    },
}

BANNER = {
    "playOnShow": "Banner",
    "clips": {
        "Banner": clip(
            1.6,
            scale=[[0, 0.3], [0.2, 1.1], [0.34, 1.0], [1.3, 1.0], [1.6, 1.06]],
            opacity=[[0, 0.0], [0.12, 1.0], [1.3, 1.0], [1.6, 0.0]],
        ),
    },
}

TIMEUP = {
    "playOnShow": "TimeUp",
    "clips": {
        "TimeUp": clip(
            0.5,
            scale=[[0, 2.2], [0.22, 0.92], [0.34, 1.04], [0.5, 1.0]],
            opacity=[[0, 0.0], [0.14, 1.0]],
        ),
    },
}

CLIP_SETS = [
    ("letter", LETTER, "letter tiles: spawn pop, select, back to idle, correct bounce"),
    ("hint", HINT, "text and picture hints: fade and slide in, fade out"),
    ("pair", PAIR, "pair buttons: spawn pop, select, idle, matched (flashes, then dims), wrong (shake)"),
    ("timer", TIMER, "timer icon: alarm shake when time is up (default clip)"),
    ("button", BUTTON, "end-panel buttons: pop in when shown"),
    ("flying", FLYING, "a flying number (+100, −3秒): pops up, fades as it lands"),
    ("praise", PRAISE, "the praise line after a right answer: springs up, holds, fades"),
    ("banner", BANNER, "the level-up banner: sweeps in, holds, fades"),
    ("timeup", TIMEUP, "時間到！: drops onto the board and stays"),
]
