"""Every sound of the game and the music loop, synthesised.

Effects peak at -4 dBFS and fade in and out over a few milliseconds so they never click. The music
loop is rendered on a circular buffer: a note that rings past the end continues at the start, so the
loop joins without a seam.
"""

import math
from operator import add

from synth import (
    RATE,
    bandpass_sweep,
    env_adsr,
    env_perc,
    fade_edges,
    lowpass,
    mix_into,
    noise,
    normalise,
    note_freq,
    pluck,
    shaped,
    BASE,
    pentatonic,
    periodic,
    silence,
    tone,
)

EFFECT_PEAK_DB = -4.0
MUSIC_PEAK_DB = -6.0

BELL = ((1.0, 1.0, 0.45), (2.0, 0.35, 0.22), (3.0, 0.14, 0.12), (4.16, 0.07, 0.05))
SOFT_SQUARE = ((1.0, 1.0, None), (3.0, 0.16, None), (5.0, 0.05, None), (7.0, 0.02, None))
MELLOW = ((1.0, 1.0, None), (2.0, 0.12, None), (3.0, 0.05, None))


def finish(sig):
    return normalise(fade_edges(sig), EFFECT_PEAK_DB)


def bell(freq, seconds, tau=0.3, attack=0.003):
    n = int(round(seconds * RATE))
    return shaped(tone(freq, seconds, BELL), env_perc(n, attack, tau, release=0.02))


def select():
    """A soft blip that drops a little in pitch."""
    sec = 0.07
    n = int(sec * RATE)
    sig = tone(1250.0, sec, ((1.0, 1.0, None), (2.0, 0.25, 0.01)), glide=(900.0, 0.05))
    return finish(shaped(sig, env_perc(n, 0.002, 0.018)))


def button():
    """A short click: a woody knock and a tiny bright tick."""
    sec = 0.045
    n = int(sec * RATE)
    knock = shaped(tone(620.0, sec, ((1.0, 1.0, None), (2.3, 0.4, None)), glide=(420.0, 0.03)), env_perc(n, 0.001, 0.009))
    tick = shaped(bandpass_sweep(noise(sec, 7), 3500.0, 2500.0, q=3.0), env_perc(n, 0.0005, 0.003))
    return finish(list(map(add, knock, [v * 0.6 for v in tick])))


def swap():
    """A quick airy slide: noise through a rising band-pass, swelling and fading."""
    sec = 0.22
    n = int(sec * RATE)
    air = bandpass_sweep(noise(sec, 11), 500.0, 2600.0, q=1.6)
    env = [math.sin(math.pi * (i / n)) ** 2 for i in range(n)]
    return finish(shaped(air, env))


def correct():
    """Two bright bell notes, a fifth apart."""
    out = silence(0.75)
    mix_into(out, bell(note_freq("C6"), 0.6, tau=0.22), 0.0, 0.8)
    mix_into(out, bell(note_freq("G6"), 0.64, tau=0.3), 0.11, 1.0)
    return finish(out)


def wrong():
    """A low, soft buzz that sinks."""
    sec = 0.34
    n = int(sec * RATE)
    sig = tone(165.0, sec, SOFT_SQUARE, glide=(128.0, 0.3))
    wobble = [0.75 + 0.25 * math.sin(2.0 * math.pi * 24.0 * i / RATE) for i in range(n)]
    sig = lowpass(shaped(sig, wobble), 1400.0)
    return finish(shaped(sig, env_adsr(n, 0.012, 0.06, 0.7, 0.12)))


def timeup():
    """An alarm-clock double beep, twice."""
    out = silence(0.78)
    beep_s = 0.11
    n = int(beep_s * RATE)
    beep = shaped(tone(1046.5, beep_s, ((1.0, 1.0, None), (2.0, 0.3, None), (3.0, 0.12, None))), env_adsr(n, 0.004, 0.02, 0.8, 0.02))
    for start in (0.0, 0.15, 0.42, 0.57):
        mix_into(out, beep, start)
    return finish(out)


def levelup():
    """A rising pentatonic arpeggio with the top note left ringing."""
    out = silence(1.05)
    notes = ["C5", "D5", "E5", "G5", "A5", "C6"]
    for k, name in enumerate(notes):
        last = k == len(notes) - 1
        mix_into(out, bell(note_freq(name), 0.75 if last else 0.4, tau=0.35 if last else 0.16), k * 0.075, 1.0 if last else 0.8)
    return finish(out)


def gameover():
    """A slow descending phrase on a mellow voice, ending low and a little wistful."""
    out = silence(1.55)
    phrase = [("G4", 0.0, 0.3), ("E4", 0.26, 0.3), ("D4", 0.52, 0.3), ("C4", 0.78, 0.75)]
    for name, start, length in phrase:
        n = int(length * RATE)
        last = name == "C4"
        sig = tone(note_freq(name), length, MELLOW, vibrato=(5.0, 0.12) if last else (0.0, 0.0))
        mix_into(out, shaped(sig, env_adsr(n, 0.02, 0.1, 0.6, 0.35 if last else 0.12)), start)
    return finish(lowpass(out, 2500.0))


def brass(freq, seconds, vib=False):
    n = int(round(seconds * RATE))
    parts = tuple((float(h), 1.0 / h, None) for h in range(1, 9))
    sig = tone(freq, seconds, parts, vibrato=(5.5, 0.1) if vib else (0.0, 0.0))
    sig = lowpass(sig, 2600.0)
    return shaped(sig, env_adsr(n, 0.025, 0.08, 0.75, min(0.3, seconds * 0.4)))


def victory():
    """A short fanfare: a rising call and a held major chord with a sparkle."""
    out = silence(1.6)
    call = [("G4", 0.0, 0.14), ("C5", 0.14, 0.14), ("E5", 0.28, 0.14)]
    for name, start, length in call:
        mix_into(out, brass(note_freq(name), length + 0.04), start, 0.8)
    for name, gain in (("G5", 0.9), ("E5", 0.55), ("C5", 0.55)):
        mix_into(out, brass(note_freq(name), 1.12, vib=True), 0.44, gain)
    for k, name in enumerate(["C6", "E6", "G6", "C7"]):
        mix_into(out, bell(note_freq(name), 0.5, tau=0.2), 0.5 + k * 0.07, 0.22)
    return finish(out)


# ---------------------------------------------------------------- music

BPM = 75
BEAT = 60.0 / BPM
BARS = 4
LOOP_SECONDS = BARS * 4 * BEAT  # 12.8 s

# C major pentatonic, chords built from its own notes only
CHORDS = [
    ("C3", ["C4", "E4", "G4"], ["C4", "G4", "E5", "G4", "A4", "G4", "E5", "D5"]),
    ("A2", ["A3", "C4", "E4"], ["A3", "E4", "C5", "E4", "G4", "E4", "C5", "A4"]),
    ("D3", ["D4", "G4", "A4"], ["D4", "A4", "D5", "A4", "G4", "A4", "E5", "D5"]),
    ("G2", ["G3", "D4", "E4"], ["G3", "D4", "A4", "D4", "E4", "D4", "A4", "G4"]),
]
MELODY = [  # (note, beat, length in beats)
    ("E5", 0, 1), ("G5", 1, 1), ("A5", 2, 2),
    ("G5", 4, 2), ("E5", 6, 1), ("D5", 7, 1),
    ("D5", 8, 1), ("E5", 9, 1), ("G5", 10, 2),
    ("A5", 12, 1), ("G5", 13, 1), ("E5", 14, 1), ("D5", 15, 1),
]


def pad(names, seconds):
    """A soft chord that swells in and fades out."""
    n = int(round(seconds * RATE))
    voices = [(pentatonic(name), 0.07 * k, ((1, 1.0), (2, 0.1), (3, 0.03))) for k, name in enumerate(names)]
    return shaped(periodic(voices, seconds), env_adsr(n, 0.9, 0.0, 1.0, 1.1))


def music_loop():
    n = int(round(LOOP_SECONDS * RATE))
    out = [0.0] * n
    plucks = {}
    bar = 4 * BEAT
    for b, (bass, chord, arp) in enumerate(CHORDS):
        t0 = b * bar
        mix_into(out, pad(chord, bar + 1.1), t0 - 0.3, 0.05, wrap=True)
        nb = int(bar * 0.95 * RATE)
        low = shaped(periodic([(pentatonic(bass), 0.0, ((1, 1.0), (2, 0.3)))], bar * 0.95), env_adsr(nb, 0.03, 0.6, 0.55, 0.5))
        mix_into(out, low, t0, 0.32, wrap=True)
        for k, name in enumerate(arp):
            accent = 1.0 if k % 4 == 0 else 0.7
            key = (name, accent)
            if key not in plucks:
                string = pluck(pentatonic(name) * BASE, 1.1, seed=len(plucks) + 1, brightness=0.2, decay=0.993)
                string = lowpass(string, 3200.0)
                tail = int(0.25 * RATE)
                for i in range(tail):
                    string[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / tail)
                plucks[key] = [v * 0.32 * accent for v in fade_edges(string, 0.004)]
            mix_into(out, plucks[key], t0 + k * BEAT * 0.5, wrap=True)
    voices = {}
    for name, beat, length in MELODY:
        key = (name, length)
        if key not in voices:
            sec = length * BEAT + 0.8
            m = int(round(sec * RATE))
            voice = periodic([(pentatonic(name), 0.0, ((1, 1.0), (2, 0.15), (3, 0.05)))], sec)
            voices[key] = shaped(voice, [0.2 * e for e in env_perc(m, 0.03, 0.6, release=0.3)])
        mix_into(out, voices[key], beat * BEAT, wrap=True)
    # a soft echo, also circular, gives the plucks some room
    d1 = int(round(BEAT * 0.75 * RATE))
    d2 = int(round(BEAT * 1.5 * RATE))
    out = [a + 0.22 * b + 0.1 * c for a, b, c in zip(out, out[-d1:] + out[:-d1], out[-d2:] + out[:-d2])]
    # start on an upward zero crossing; rotating a circular loop keeps it seamless
    start = next(i for i in range(1, n) if out[i - 1] < 0.0 <= out[i])
    out = out[start:] + out[:start]
    return normalise(out, MUSIC_PEAK_DB)


SOUNDS = [
    ("select", select, "a tile or pair button is selected"),
    ("swap", swap, "two tiles swap places"),
    ("correct", correct, "right answer or matched pair"),
    ("wrong", wrong, "wrong pair"),
    ("timeup", timeup, "the countdown runs out"),
    ("levelup", levelup, "a level is complete"),
    ("gameover", gameover, "game-over panel"),
    ("victory", victory, "victory panel"),
    ("button", button, "any menu or panel button"),
    ("music_loop", music_loop, "background music, loops seamlessly"),
]
