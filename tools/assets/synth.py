"""Tiny synthesiser: enveloped additive tones, filtered noise, plucked strings and a WAV writer.

Signals are lists of floats at RATE samples per second. Everything is deterministic: the only noise
comes from a seeded generator.
"""

import array
import io
import math
import random
import sys
import wave
from itertools import repeat
from operator import add, mul

RATE = 44100
TWO_PI = 2.0 * math.pi


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(out, sig, start_s, gain=1.0, wrap=False):
    """Adds `sig` into `out` from `start_s` seconds; with `wrap` the part past the end lands at the start."""
    start = int(round(start_s * RATE))
    if gain != 1.0:
        sig = list(map(mul, sig, repeat(gain)))
    n = len(out)
    pos = 0
    while pos < len(sig):
        s = (start + pos) % n if wrap else start + pos
        if s >= n:
            break
        take = min(len(sig) - pos, n - s)
        out[s : s + take] = map(add, out[s : s + take], sig[pos : pos + take])
        pos += take
        if not wrap:
            break


def env_adsr(n, attack, decay, sustain, release, hold=None):
    """Piecewise envelope in seconds: attack to 1, decay to `sustain`, hold, then release to 0."""
    a = max(1, int(attack * RATE))
    d = int(decay * RATE)
    r = max(1, int(release * RATE))
    h = n - a - d - r if hold is None else int(hold * RATE)
    h = max(0, h)
    e = [0.5 - 0.5 * math.cos(math.pi * i / a) for i in range(a)]
    e += [1.0 - (1.0 - sustain) * (i / d) for i in range(d)] if d else []
    e += [sustain] * h
    e += [sustain * (0.5 + 0.5 * math.cos(math.pi * i / r)) for i in range(r)]
    e += [0.0] * max(0, n - len(e))
    return e[:n]


def env_perc(n, attack, tau, release=0.005):
    """Quick rise, exponential decay with time constant `tau`, and a short fade to zero at the end."""
    a = min(n, max(1, int(attack * RATE)))
    r = max(1, int(release * RATE))
    e = [0.5 - 0.5 * math.cos(math.pi * i / a) for i in range(a)] + decay(n - a, tau)
    for i in range(min(r, n)):
        e[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / r)
    return e


def sine(freq, n, phase=0.0):
    w = TWO_PI * freq / RATE
    sin = math.sin
    return [sin(phase + w * i) for i in range(n)]


def decay(n, tau):
    """exp(-t / tau) for n samples."""
    k = -1.0 / (tau * RATE)
    exp = math.exp
    return [exp(k * i) for i in range(n)]


# The music is tuned by pure fifths from C (the pentatonic of old Chinese theory). Every note is then a
# whole multiple of one small frequency, BASE = RATE / PERIOD, so any chord of steady tones repeats
# exactly every PERIOD samples: one period is computed and the rest copied.
PERIOD = 10788  # C4 = 64 * BASE = 261.62 Hz
BASE = RATE / PERIOD
_STEPS = {"C": 64, "D": 72, "E": 81, "G": 96, "A": 108}  # the fourth octave, in multiples of BASE
_UNIT = []


def pentatonic(name):
    """'A3' -> multiple of BASE. Octaves 2 to 6; below the fourth the multiple must stay whole."""
    h = _STEPS[name[0]] * 2.0 ** (int(name[1:]) - 4)
    if h != int(h):
        raise ValueError("note %s is not a whole multiple of the base" % name)
    return int(h)


def periodic(voices, seconds):
    """Steady tones on the pentatonic grid. voices: (multiple of BASE, phase in turns,
    ((whole ratio, amplitude), ...))."""
    if not _UNIT:
        _UNIT.extend(math.sin(TWO_PI * i / PERIOD) for i in range(PERIOD))
    n = int(round(seconds * RATE))
    one = [0.0] * PERIOD
    for h, phase, partials in voices:
        for ratio, amp in partials:
            step = h * ratio
            if step * BASE >= RATE * 0.45:
                continue
            start = int(round(phase * ratio * PERIOD)) % PERIOD
            walk = [_UNIT[(start + step * i) % PERIOD] for i in range(PERIOD)]
            one = list(map(add, one, map(mul, walk, repeat(amp))))
    return (one * (n // PERIOD + 1))[:n]


def tone(freq, seconds, partials=((1.0, 1.0, None),), glide=None, vibrato=(0.0, 0.0), phase=0.0):
    """Additive tone. partials: (ratio, amplitude, decay tau in seconds or None for steady).
    glide: (end_freq, seconds) for an exponential pitch slide. vibrato: (rate Hz, depth in semitones)."""
    n = int(round(seconds * RATE))
    out = [0.0] * n
    if glide is None and vibrato[1] == 0.0:
        for ratio, amp, tau in partials:
            if freq * ratio >= RATE * 0.45:
                continue
            part = sine(freq * ratio, n, phase * ratio)
            gain = decay(n, tau) if tau is not None else None
            part = list(map(mul, part, gain)) if gain is not None else part
            out = list(map(add, out, map(mul, part, repeat(amp))))
        return out
    # a moving pitch: integrate the instantaneous frequency into one phase shared by all partials
    wob = sine(vibrato[0], n) if vibrato[1] else None
    ph = []
    acc = phase
    step = TWO_PI / RATE
    for i in range(n):
        f = freq
        if glide is not None:
            end, dur = glide
            u = i / RATE / dur
            f = freq * (end / freq) ** (u if u < 1.0 else 1.0)
        if wob is not None:
            f *= 2.0 ** (vibrato[1] * wob[i] / 12.0)
        ph.append(acc)
        acc += step * f
    for ratio, amp, tau in partials:
        if freq * ratio >= RATE * 0.45:
            continue
        part = [math.sin(ratio * p) for p in ph]
        if tau is not None:
            part = list(map(mul, part, decay(n, tau)))
        out = list(map(add, out, map(mul, part, repeat(amp))))
    return out


def shaped(sig, env):
    return list(map(mul, sig, env))


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def bandpass_sweep(sig, f0, f1, q=2.0):
    """State-variable band-pass whose centre glides exponentially from f0 to f1 over the signal."""
    n = len(sig)
    low = band = 0.0
    out = []
    damp = 1.0 / q
    for i, x in enumerate(sig):
        fc = f0 * (f1 / f0) ** (i / max(1, n - 1))
        f = 2.0 * math.sin(math.pi * fc / RATE)
        low += f * band
        high = x - low - damp * band
        band += f * high
        out.append(band)
    return out


def lowpass(sig, cutoff):
    a = 1.0 - math.exp(-TWO_PI * cutoff / RATE)
    y = 0.0
    out = []
    for x in sig:
        y += a * (x - y)
        out.append(y)
    return out


def pluck(freq, seconds, seed, brightness=0.5, decay=0.996):
    """A plucked string (Karplus-Strong), tuned by an all-pass fractional delay."""
    delay = RATE / freq
    n_line = int(delay - 0.6)
    frac = delay - 0.5 - n_line  # the averaging filter already delays half a sample
    c = (1.0 - frac) / (1.0 + frac)
    rng = random.Random(seed)
    burst = [rng.uniform(-1.0, 1.0) for _ in range(n_line)]
    # soften the burst so the attack is warm rather than scratchy
    for _ in range(int((1.0 - brightness) * 4) + 1):
        burst = [(burst[i] + burst[i - 1]) * 0.5 for i in range(n_line)]
    mean = sum(burst) / n_line
    out = [v - mean for v in burst]
    n = int(round(seconds * RATE))
    half = 0.5 * decay
    x1 = y1 = 0.0
    prev = 0.0
    for i in range(n_line, n):
        cur = out[i - n_line]
        lp = half * (cur + prev)
        prev = cur
        y1 = c * lp + x1 - c * y1
        x1 = lp
        out.append(y1)
    return out[:n]


def fade_edges(sig, seconds=0.004):
    n = min(len(sig) // 2, int(seconds * RATE))
    for i in range(n):
        g = 0.5 - 0.5 * math.cos(math.pi * i / n)
        sig[i] *= g
        sig[-1 - i] *= g
    return sig


def normalise(sig, peak_db):
    peak = max(abs(v) for v in sig) or 1.0
    g = 10.0 ** (peak_db / 20.0) / peak
    return [v * g for v in sig]


def wav_bytes(sig):
    """16-bit mono PCM. The signal is already normalised below full scale, so it needs no clipping."""
    pcm = array.array("h", [int(v * 32767.0 + 32768.5) - 32768 for v in sig])
    if sys.byteorder == "big":
        pcm.byteswap()
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    return buf.getvalue()


def note_freq(name):
    """'A4' -> 440 Hz; sharps as '#'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)
