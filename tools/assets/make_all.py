#!/usr/bin/env python3
"""Regenerates every picture, sound, music loop and animation clip set of the game, and docs/assets.md.

    python3 tools/assets/make_all.py            # write everything (unchanged files are left alone)
    python3 tools/assets/make_all.py --check    # exit 1 if any output differs from what is committed

Standard library only; the output is the same, byte for byte, on every run.
"""

import json
import multiprocessing
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the repo free of caches

import animals  # noqa: E402
import clips  # noqa: E402
import food  # noqa: E402
import nature  # noqa: E402
import objects  # noqa: E402
import pictures  # noqa: E402
import sounds  # noqa: E402
import vehicles  # noqa: E402
import wearables  # noqa: E402
import synth  # noqa: E402
import things  # noqa: E402
import tools_cards  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SPRITES = os.path.join("content", "sprites")
SOUNDS = os.path.join("content", "sounds")
CLIPS = os.path.join("content", "clips")
DOC = os.path.join("docs", "assets.md")

# the picture-bank cards (colours, shapes, nature, objects) first, then the interface pictures
_BANK_CARDS = len(pictures.COLOURS) + len(pictures.SHAPES)
PICTURES = (pictures.PICTURES[:_BANK_CARDS] + nature.PICTURES + objects.PICTURES + animals.PICTURES + food.PICTURES
            + vehicles.PICTURES + wearables.PICTURES + things.PICTURES + tools_cards.PICTURES
            + pictures.PICTURES[_BANK_CARDS:])


def make_picture(index):
    name, draw, _ = PICTURES[index]
    cv = draw()
    return os.path.join(SPRITES, name + ".png"), cv.png()


def make_sound(index):
    name, make, _ = sounds.SOUNDS[index]
    return os.path.join(SOUNDS, name + ".wav"), synth.wav_bytes(make())


def clip_set_json(data):
    """Indented JSON with each keyframe list on one line, so the files read like the format's example."""

    def value(v):
        return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))

    lines = ["{"]
    top = [(k, data[k]) for k in ("default", "playOnShow") if k in data]
    for k, v in top:
        lines.append('  "%s": %s,' % (k, value(v)))
    lines.append('  "clips": {')
    names = list(data["clips"])
    for i, name in enumerate(names):
        c = data["clips"][name]
        lines.append('    "%s": {' % name)
        keys = list(c)
        for j, k in enumerate(keys):
            lines.append('      "%s": %s%s' % (k, value(c[k]), "," if j < len(keys) - 1 else ""))
        lines.append("    }" + ("," if i < len(names) - 1 else ""))
    lines.append("  }")
    lines.append("}")
    text = "\n".join(lines) + "\n"
    assert json.loads(text) == data
    return text.encode("utf-8")


def make_clip_set(index):
    name, data, _ = clips.CLIP_SETS[index]
    return os.path.join(CLIPS, name + ".json"), clip_set_json(data)


def run(job):
    kind, index = job
    return {"p": make_picture, "s": make_sound, "c": make_clip_set}[kind](index)


def png_size(data):
    return struct.unpack(">II", data[16:24])


def wav_seconds(data):
    rate, = struct.unpack("<I", data[24:28])
    return (len(data) - 44) / 2 / rate


# The sprites folder as it was before the cards were written small (256 pixels, RGBA), for comparison.
SPRITES_BEFORE = (69, 934530, 923419)


def sprites_size(outputs):
    """(files, bytes, bytes deflated at level 9 as one stream): near what the web page's gzip sees."""
    files = sorted(k for k in outputs if k.startswith(SPRITES + os.sep))
    data = b"".join(outputs[k] for k in files)
    return len(files), len(data), len(zlib.compress(data, 9))


def sprites_size_section(outputs):
    files, size, packed = sprites_size(outputs)
    return [
        "The picture cards are designed on a 256-pixel square and written at 144 pixels, the size a pair",
        "button shows them on a 3x phone (88 canvas units of a 720-wide canvas); their colours are cut down",
        "to a palette of 256 (`quantize.py`), which no one sees at that size. Every other picture is",
        "written with a palette when it has at most 256 colours, else as RGBA, whichever file is smaller.",
        "",
        "| `content/sprites/` | Files | Bytes | Compressed (zlib 9, one stream) |",
        "|---|---:|---:|---:|",
        "| before (cards 256 pixels, RGBA) | %d | %d | %d |" % SPRITES_BEFORE,
        "| now | %d | %d | %d |" % (files, size, packed),
    ]


def assets_doc(outputs):
    total = sum(len(b) for b in outputs.values())
    out = [
        "# Game assets",
        "",
        "Every picture, sound, music loop and animation clip set of the game is made by the scripts in",
        "`tools/assets/` (Python standard library only) and committed next to them. Nothing is downloaded",
        "or copied. To regenerate everything (a few seconds; the output is byte-identical on every run):",
        "",
        "```sh",
        "python3 tools/assets/make_all.py",
        "python3 tools/assets/make_all.py --check   # fails if a committed file is out of date",
        "```",
        "",
        "This page is written by the same script. Total size of the assets: %d bytes." % total,
        "",
        "| Script | Makes |",
        "|---|---|",
        "| `raster.py` | shapes as signed distances, anti-aliased fills, canvases drawn at a scale |",
        "| `png_writer.py` | PNG files: a palette where a picture has at most 256 colours, else RGBA; the best filters, zlib level 9 |",
        "| `quantize.py` | cuts a picture card's colours down to a palette of 256 (median cut) |",
        "| `pictures.py` | the palette, the card, the colour and shape cards and the interface sprites |",
        "| `nature.py` | the nature and weather cards |",
        "| `objects.py` | the everyday-object cards |",
        "| `animals.py` | the animal cards |",
        "| `food.py` | the fruit, vegetable and food cards |",
        "| `vehicles.py` | the vehicle cards |",
        "| `wearables.py` | the body-part and clothing cards |",
        "| `things.py` | more everyday-thing cards |",
        "| `tools_cards.py` | the tool cards |",
        "| `picture_levels.py` | cuts the cards into the word pairs' picture levels 3 and 7 and writes their banks |",
        "| `synth.py` | tones, noise, plucked strings, WAV writer |",
        "| `sounds.py` | the sound effects and the music loop |",
        "| `clips.py` | the animation clip sets |",
        "| `make_all.py` | runs them all and writes this page |",
        "| `contact_sheet.py` | draws the picture cards side by side on one sheet, to look them over (not shipped) |",
        "",
        "## Palette",
        "",
        "One calm palette on every screen. Dark ink text goes on the cream faces, white text on jade and on",
        "the red ribbon.",
        "",
        "| Use | Colour |",
        "|---|---|",
        "| background (deep teal, top to bottom) | #173E4C to #2A6967 |",
        "| tile, pair button and panel faces (cream) | #FFFBF3 to #F4E7CF, border #D4BC93 |",
        "| text on cream (ink) | #23313A |",
        "| action buttons and icon discs (jade), white text | #38A390 to #217A6B, edge #175C51 |",
        "| selection (amber) | #FFE7AE to #FFCF6A, edge #D98E1A |",
        "| focus ring | #FFC93C between dark #0E1C22 lines |",
        "| title ribbon | #CF4A3C to #B8372E, gold trim #E9C25A |",
        "| picture-bank shapes (one accent) | #35AFB3 to #1B8088, edge #11585E |",
        "",
        "## Pictures (`content/sprites/`, PNG)",
        "",
    ]
    out += sprites_size_section(outputs)
    out += [
        "",
        "| Sprite | Pixels | Bytes | For |",
        "|---|---|---|---|",
    ]
    for name, _, purpose in PICTURES:
        data = outputs[os.path.join(SPRITES, name + ".png")]
        w, h = png_size(data)
        out.append("| `%s` | %dx%d | %d | %s |" % (name, w, h, len(data), purpose))
    out += [
        "",
        "The picture-bank cards are named exactly by the text they match (UTF-8 file names), and each is a",
        "flat drawing in its own colours that a child names at once. The colours are splashes of paint on a",
        "cream card (white has a grey rim, gold a metallic sweep) and play only on the example screen, since",
        "a red apple could take the name 紅色. The shapes are drawn in one teal accent and nothing else is,",
        "so a thing is never mistaken for a shape by its colour. Every other card plays on one of the word",
        "pairs' picture levels: `picture_levels.py` sends the commoner half of the names to level 3 and the",
        "rest to level 7, and keeps any two cards that could take each other's names (a shape and a thing",
        "of that outline, a car and a bus, two birds) on different levels; its `--check` is run by the",
        "tests. To look the cards over, draw them side by side: `python3 tools/assets/contact_sheet.py",
        "sheet.png [NAME ...]`.",
        "",
        "## Sounds (`content/sounds/`, 16-bit PCM mono, %d Hz)" % synth.RATE,
        "",
        "| Sound | Seconds | Bytes | Played when |",
        "|---|---|---|---|",
    ]
    for name, _, purpose in sounds.SOUNDS:
        data = outputs[os.path.join(SOUNDS, name + ".wav")]
        out.append("| `%s` | %.2f | %d | %s |" % (name, wav_seconds(data), len(data), purpose))
    out += [
        "",
        "Effects peak at %g dBFS and fade in and out over 4 ms. `music_loop` is a calm C-pentatonic piece"
        % sounds.EFFECT_PEAK_DB,
        "(%d bars at %d beats a minute, plucked arpeggios, a soft pad, a bass and a slow melody) peaking at"
        % (sounds.BARS, sounds.BPM),
        "%g dBFS. It is rendered on a circular buffer, so every note that rings past the end continues at"
        % sounds.MUSIC_PEAK_DB,
        "the start, and it begins on an upward zero crossing: it loops without a seam.",
        "",
        "## Animation clip sets (`content/clips/`)",
        "",
        "| Set | Clips (seconds) | Default | On show | For |",
        "|---|---|---|---|---|",
    ]
    for name, data, purpose in clips.CLIP_SETS:
        listed = ", ".join("%s (%g)" % (k, v["length"]) for k, v in data["clips"].items())
        out.append(
            "| `%s` | %s | %s | %s | %s |"
            % (name, listed, data.get("default", "-"), data.get("playOnShow", "-"), purpose)
        )
    out += [
        "",
        "Every clip sets all three tracks (scale, offset, opacity), so it never keeps a value left by the clip",
        "played before it.",
        "",
    ]
    out += SOURCES_SECTION
    return ("\n".join(out)).encode("utf-8")


# Where the words, readings and frequencies come from (the scripts above make no text).
SOURCES_SECTION = [
    "## Word lists, readings and frequencies",
    "",
    "| What | Source | Licence |",
    "|---|---|---|",
    "| the banks' idioms, sayings, word pairs and meanings (`content/banks/`) | written for the game by its "
    "authors, checked against Taiwan's idiom and proverb dictionaries by hand (docs/content_audit.md) | the "
    "game's own |",
    "| readings (注音 and pinyin, `content/readings.tsv`, `content/char_readings.tsv`) | the phrase table of the "
    "chewing input method, Debian package `libchewing3-data` (`/usr/share/libchewing/`), read by "
    "`tools/content/chewing_data.py`; corrections by hand in `content/readings_fixes.tsv` | LGPL-2.1 (the "
    "chewing development team); the corrections are the game's own |",
    "| frequencies (the order of each row's levels) | the same phrase table's phrase frequencies, "
    "`tools/content/reading.py` | LGPL-2.1 |",
    "| pinyin spelling | the 注音-to-pinyin table in `tools/content/zhuyin.py`, written for the game | the "
    "game's own |",
    "| one form per character | OpenCC's Simplified-to-Traditional table (Debian package `opencc`), run by "
    "`tools/check_traditional.sh` at test time; nothing of it is shipped | Apache-2.0 |",
    "",
    "The readings files are generated (`tools/content/readings_table.py`); what ships of the phrase table is "
    "only the readings of the game's own texts and characters. Debian's source package of libchewing was not "
    "to be had on the mirror, so the tool reads the binary data package, which is the same phrase table "
    "compiled (its format is described in `tools/content/chewing_data.py`).",
    "",
]


def main(argv):
    check = "--check" in argv
    jobs = [("p", i) for i in range(len(PICTURES))]
    jobs += [("s", i) for i in range(len(sounds.SOUNDS))]
    jobs += [("c", i) for i in range(len(clips.CLIP_SETS))]
    # the slow ones first, so the pool finishes together
    slow = {"music_loop": 0, "panel": 1, "background": 2, "victory": 3, "title_banner": 4}

    def weight(job):
        kind, index = job
        name = {"p": PICTURES, "s": sounds.SOUNDS, "c": clips.CLIP_SETS}[kind][index][0]
        return slow.get(name, 10 if kind == "p" else 20)

    jobs.sort(key=weight)
    workers = min(len(jobs), os.cpu_count() or 1)
    if workers > 1:
        with multiprocessing.get_context("fork").Pool(workers) as pool:
            results = pool.map(run, jobs, chunksize=1)
    else:
        results = [run(j) for j in jobs]
    outputs = dict(results)
    outputs[DOC] = assets_doc(outputs)

    stale = []
    for rel, data in sorted(outputs.items()):
        path = os.path.join(ROOT, rel)
        try:
            with open(path, "rb") as f:
                same = f.read() == data
        except FileNotFoundError:
            same = False
        if same:
            continue
        stale.append(rel)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    made = set(outputs)
    for folder in (SPRITES, SOUNDS, CLIPS):
        if not os.path.isdir(os.path.join(ROOT, folder)):
            continue
        for entry in sorted(os.listdir(os.path.join(ROOT, folder))):
            if os.path.join(folder, entry) not in made:
                print("note: %s is not made by these scripts" % os.path.join(folder, entry))
    total = sum(len(b) for b in outputs.values())
    if check:
        for rel in stale:
            print("out of date: " + rel)
        return 1 if stale else 0
    print("%d files, %d bytes, %d rewritten" % (len(outputs), total, len(stale)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
