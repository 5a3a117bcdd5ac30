"""Readings (注音 and pinyin) and frequencies of the game's texts, from libchewing's phrase table.

How a text is read:
- Only its Han characters are read; spaces (the tiles of a saying) and punctuation are not, and
  punctuation splits the text into runs that are read apart.
- Each run is split into phrases of the table (content/readings_fixes.tsv first, then libchewing's)
  and single characters, with as few pieces as possible (so the longest phrases win); among as few,
  the split that leaves the fewest characters outside the fixes wins (a fix is never beaten by an
  equally short split of the table), then the one whose rarest phrase is most frequent.
- A fix of one character reads a text that is that character alone (還, the partner of 借, is huán);
  a lone character inside a longer text is read by its use, as below.
- A phrase is read as the table reads it (its most frequent reading). A character standing alone
  takes its most used reading: the one that the table's phrases containing it use most, weighted by
  their frequencies. Such a character is flagged when another of its readings is in real use too
  (at least a twentieth of the first's use): the reading is then a guess that a person must check,
  and settles it by adding a phrase to content/readings_fixes.tsv.
- 一 and 不 change tone before another syllable (一 before a fourth tone is yí, before the others yì;
  不 before a fourth tone is bú); the table lists each phrase with the changed tones among its
  readings, and the reading that follows the rule is taken. Other tone changes (third before third)
  are left to the voice.

Frequency of a text: its frequency in the table when the whole text (spaces left out) is a phrase of
the table with a frequency above 0 (the table holds many a well-known saying with 0: those are estimated
as if the table lacked them). A single character counts as common as the most frequent phrase that contains it. A longer
text the table lacks counts a thousandth of the geometric mean of its pieces' frequencies (each plus one,
then one taken off): a saying of common words is commoner than one of rare words, and a text the table
lacks is taken to be far rarer than the words it is made of. (The rarest piece alone gives too many ties
among sayings to order them.)
"""

import math
import pathlib

import chewing_data
import zhuyin

REPO = pathlib.Path(__file__).resolve().parents[2]
FIXES = REPO / "content" / "readings_fixes.tsv"

# A second reading in use at least this share of the first's makes a lone character's reading a guess.
AMBIGUOUS_SHARE = 0.05
# A text the table lacks counts this share of the mean of its pieces.
MISSING_PHRASE_SHARE = 0.001


def is_han(ch):
    code = ord(ch)
    return (0x4E00 <= code <= 0x9FFF or 0x3400 <= code <= 0x4DBF or 0x20000 <= code <= 0x2FFFF
            or 0xF900 <= code <= 0xFAFF)


def han_runs(text):
    """The runs of Han characters, split at punctuation; spaces are skipped inside a run."""
    runs, current = [], ""
    for ch in text:
        if is_han(ch):
            current += ch
        elif ch == " ":
            continue
        else:
            if current:
                runs.append(current)
            current = ""
    if current:
        runs.append(current)
    return runs


def read_fixes(path=FIXES):
    """phrase -> zhuyin tuple, from a `text<TAB>注音 syllables` file (`#` comments)."""
    fixes = {}
    if not path.exists():
        return fixes
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), start=1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if fields[0] == "text":
            continue
        if len(fields) != 2:
            raise ValueError(f"{path}:{number}: expected text<TAB>注音")
        text, syllables = fields[0], tuple(fields[1].split())
        if len(syllables) != len(text) or not all(is_han(ch) for ch in text):
            raise ValueError(f"{path}:{number}: one 注音 syllable per Han character expected")
        for s in syllables:
            zhuyin.to_pinyin(s)  # raises for a syllable that is none
        fixes[text] = syllables
    return fixes


class Reading:
    def __init__(self, text, syllables, flags, frequency, in_table):
        self.text = text
        self.zhuyin = syllables  # one per Han character
        self.flags = flags  # [(character index, message)]
        self.frequency = frequency
        self.in_table = in_table

    @property
    def pinyin(self):
        # "?" stands for a character the table has no reading of (it is flagged).
        return " ".join("?" if s == "?" else zhuyin.to_pinyin(s) for s in self.zhuyin)

    @property
    def zhuyin_text(self):
        return " ".join(self.zhuyin)


def _tone_of(syllable):
    return zhuyin.split_tone(syllable)[1]


def _sandhi_score(chars, syllables):
    """How many 一/不 in a reading follow the tone rule (higher is better)."""
    score = 0
    for i, ch in enumerate(chars):
        if ch not in "一不" or i + 1 >= len(chars):
            continue
        base = "ㄧ" if ch == "一" else "ㄅㄨ"
        next_tone = _tone_of(syllables[i + 1])
        if next_tone == 4:
            want = base + "ˊ"
        elif ch == "一" and next_tone in (1, 2, 3):
            want = base + "ˋ"
        else:
            want = base + ("ˋ" if ch == "不" else "")
        score += 1 if syllables[i] == want else 0
    return score


class Reader:
    def __init__(self, fixes_path=FIXES):
        self.phrases = chewing_data.load_phrases()
        self.fixes = read_fixes(fixes_path)
        self.longest = max(max(len(p) for p in self.phrases), max((len(p) for p in self.fixes), default=1))
        self._usage = None
        self._char_frequency = None

    # Characters

    def _build_usage(self):
        usage, most = {}, {}
        for text, readings in self.phrases.items():
            if len(text) < 2:
                continue
            for syllables, frequency in readings:
                for ch, s in zip(text, syllables):
                    per = usage.setdefault(ch, {})
                    per[s] = per.get(s, 0) + frequency + 1
            top = readings[0][1]
            for ch in set(text):
                if most.get(ch, -1) < top:
                    most[ch] = top
        self._usage, self._char_frequency = usage, most

    def character_readings(self, ch):
        """The known readings of a character, most used first."""
        if self._usage is None:
            self._build_usage()
        known = [r[0][0] for r in self.phrases.get(ch, [])]
        used = self._usage.get(ch, {})
        for s in used:
            if s not in known:
                known.append(s)
        return sorted(known, key=lambda s: -used.get(s, 0))

    def character_usage(self, ch):
        if self._usage is None:
            self._build_usage()
        return self._usage.get(ch, {})

    def character_frequency(self, ch):
        if self._char_frequency is None:
            self._build_usage()
        return self._char_frequency.get(ch, 0)

    # Phrases

    def phrase_frequency(self, phrase):
        readings = self.phrases.get(phrase)
        return readings[0][1] if readings else 0

    def frequency(self, text):
        """How common a text is (see the top of this file); the second value says whether the table
        holds the whole text."""
        whole = "".join(han_runs(text))
        if not whole:
            return 0, False
        if len(whole) == 1:
            return self.character_frequency(whole), True
        if self.phrase_frequency(whole) > 0:
            return self.phrase_frequency(whole), True
        # The table lacks the text, or holds it with no frequency (many a well-known saying): estimated
        # from its pieces, split as if the table lacked the whole.
        pieces = [p for run in han_runs(text) for p in self._split(run, use_fixes=False, without=whole)]
        counts = [self.character_frequency(p) if len(p) == 1 else self.phrase_frequency(p) for p in pieces]
        mean = math.exp(sum(math.log(c + 1) for c in counts) / len(counts)) - 1
        return round(mean * MISSING_PHRASE_SHARE, 3), whole in self.phrases

    def phrase_reading(self, phrase):
        """(syllables, frequency, other readings) of a phrase of the table, or None."""
        if phrase in self.fixes:
            return self.fixes[phrase], self.phrase_frequency(phrase), []
        readings = self.phrases.get(phrase)
        if not readings:
            return None
        top = readings[0][1]
        best = [r for r in readings if r[1] == top]
        best.sort(key=lambda r: -_sandhi_score(phrase, r[0]))
        chosen = best[0][0]
        # Readings as frequent as the chosen one that differ in more than 一/不 tones.
        others = [r[0] for r in best[1:]
                  if any(a != b and ch not in "一不" for ch, a, b in zip(phrase, chosen, r[0]))]
        return chosen, top, others

    def _split(self, run, use_fixes=True, without=None):
        """Pieces of a run: as few as possible; among as few, the split that leaves the fewest characters
        outside the hand-checked fixes (a fix is there because the table reads those characters wrong or
        leaves them unsettled, so it must not lose to an equally short split of the table), then the one
        whose rarest piece is most frequent."""
        n = len(run)
        best = [None] * (n + 1)  # (pieces, characters outside fixes, -rarest frequency, split)
        best[0] = (0, 0, 0, [])
        for i in range(n):
            if best[i] is None:
                continue
            for j in range(i + 1, min(n, i + self.longest) + 1):
                piece = run[i:j]
                # A one-character fix settles a text of that character alone (see read()); inside a
                # longer text the character's neighbours decide.
                fixed = use_fixes and j - i > 1 and piece in self.fixes
                if j - i > 1 and piece not in self.phrases and not fixed:
                    continue
                if piece == without and j - i > 1:
                    continue
                if j - i == 1:
                    frequency = self.character_frequency(piece)
                else:
                    frequency = self.phrase_frequency(piece)
                pieces, outside, rarest, split = best[i]
                candidate = (pieces + 1, outside + (0 if fixed else j - i),
                             max(rarest, -frequency) if split else -frequency, split + [piece])
                if best[j] is None or candidate[:3] < best[j][:3]:
                    best[j] = candidate
        return best[n][3]

    def read(self, text):
        syllables, flags, lone = [], [], []
        runs = han_runs(text)
        whole = "".join(runs)
        if len(whole) == 1 and whole in self.fixes:
            frequency, in_table = self.frequency(text)
            return Reading(text, self.fixes[whole], [], frequency, in_table)
        offset = 0
        for run in runs:
            for piece in self._split(run):
                if len(piece) > 1:
                    chosen, _, others = self.phrase_reading(piece)
                    if others:
                        alternatives = " / ".join(" ".join(o) for o in others)
                        flags.append((offset, f"{piece} has readings of the same frequency: "
                                              f"{' '.join(chosen)} (taken) / {alternatives}"))
                    syllables.extend(chosen)
                else:
                    lone.append(len(syllables))
                    syllables.append(self._lone_character(piece, run, offset, syllables, flags))
                offset += len(piece)
        self._apply_sandhi(whole, syllables, lone)
        frequency, in_table = self.frequency(text)
        return Reading(text, tuple(syllables), flags, frequency, in_table)

    def _lone_character(self, ch, run, offset, syllables, flags):
        readings = self.character_readings(ch)
        if not readings:
            flags.append((offset, f"{ch} has no reading in the table"))
            return "?"
        if ch in "一不":
            return readings[0]
        used = self.character_usage(ch)
        first = used.get(readings[0], 0)
        doubtful = [s for s in readings[1:] if used.get(s, 0) >= AMBIGUOUS_SHARE * first]
        if doubtful:
            flags.append((offset, f"{ch} read {readings[0]} (also {' '.join(doubtful)}): not settled by a phrase"))
        return readings[0]

    @staticmethod
    def _apply_sandhi(chars, syllables, lone):
        # Only characters read alone: a phrase's own reading already carries its tones.
        for i in lone:
            ch = chars[i]
            if ch not in "一不" or i + 1 >= len(chars) or syllables[i + 1] == "?":
                continue
            next_tone = _tone_of(syllables[i + 1])
            if ch == "一" and syllables[i] in ("ㄧ", "ㄧˊ", "ㄧˋ"):
                syllables[i] = "ㄧˊ" if next_tone == 4 else "ㄧˋ"
            elif ch == "不" and syllables[i] in ("ㄅㄨˋ", "ㄅㄨˊ"):
                syllables[i] = "ㄅㄨˊ" if next_tone == 4 else "ㄅㄨˋ"


def default_reader():
    return Reader()
