"""注音 syllables to pinyin with tone numbers, by Taiwan's spelling rules (Hanyu Pinyin letters).

"ㄏㄤˊ" -> "hang2", "ㄋㄩˇ" -> "nü3", "ㄐㄩ" -> "ju1", "ㄉㄜ˙" -> "de5". The neutral tone is 5.
"""

INITIALS = {"ㄅ": "b", "ㄆ": "p", "ㄇ": "m", "ㄈ": "f", "ㄉ": "d", "ㄊ": "t", "ㄋ": "n", "ㄌ": "l",
            "ㄍ": "g", "ㄎ": "k", "ㄏ": "h", "ㄐ": "j", "ㄑ": "q", "ㄒ": "x", "ㄓ": "zh", "ㄔ": "ch",
            "ㄕ": "sh", "ㄖ": "r", "ㄗ": "z", "ㄘ": "c", "ㄙ": "s"}

# The rhyme (medial and final) after an initial.
RHYMES = {"": "", "ㄚ": "a", "ㄛ": "o", "ㄜ": "e", "ㄝ": "e", "ㄞ": "ai", "ㄟ": "ei", "ㄠ": "ao",
          "ㄡ": "ou", "ㄢ": "an", "ㄣ": "en", "ㄤ": "ang", "ㄥ": "eng", "ㄦ": "er",
          "ㄧ": "i", "ㄧㄚ": "ia", "ㄧㄛ": "io", "ㄧㄝ": "ie", "ㄧㄞ": "iai", "ㄧㄠ": "iao", "ㄧㄡ": "iu",
          "ㄧㄢ": "ian", "ㄧㄣ": "in", "ㄧㄤ": "iang", "ㄧㄥ": "ing",
          "ㄨ": "u", "ㄨㄚ": "ua", "ㄨㄛ": "uo", "ㄨㄞ": "uai", "ㄨㄟ": "ui", "ㄨㄢ": "uan", "ㄨㄣ": "un",
          "ㄨㄤ": "uang", "ㄨㄥ": "ong",
          "ㄩ": "ü", "ㄩㄝ": "üe", "ㄩㄢ": "üan", "ㄩㄣ": "ün", "ㄩㄥ": "iong"}

# The same rhymes standing alone, with y and w.
ALONE = {"ㄚ": "a", "ㄛ": "o", "ㄜ": "e", "ㄝ": "e", "ㄞ": "ai", "ㄟ": "ei", "ㄠ": "ao", "ㄡ": "ou",
         "ㄢ": "an", "ㄣ": "en", "ㄤ": "ang", "ㄥ": "eng", "ㄦ": "er",
         "ㄧ": "yi", "ㄧㄚ": "ya", "ㄧㄛ": "yo", "ㄧㄝ": "ye", "ㄧㄞ": "yai", "ㄧㄠ": "yao", "ㄧㄡ": "you",
         "ㄧㄢ": "yan", "ㄧㄣ": "yin", "ㄧㄤ": "yang", "ㄧㄥ": "ying",
         "ㄨ": "wu", "ㄨㄚ": "wa", "ㄨㄛ": "wo", "ㄨㄞ": "wai", "ㄨㄟ": "wei", "ㄨㄢ": "wan", "ㄨㄣ": "wen",
         "ㄨㄤ": "wang", "ㄨㄥ": "weng",
         "ㄩ": "yu", "ㄩㄝ": "yue", "ㄩㄢ": "yuan", "ㄩㄣ": "yun", "ㄩㄥ": "yong"}

TONES = {"ˊ": 2, "ˇ": 3, "ˋ": 4, "˙": 5}
SIBILANTS = {"zh", "ch", "sh", "r", "z", "c", "s"}


def split_tone(syllable):
    """("ㄏㄤ", 2) for "ㄏㄤˊ"; a syllable without a mark has the first tone. The neutral mark may
    stand first or last."""
    if syllable and syllable[0] == "˙":
        return syllable[1:], 5
    if syllable and syllable[-1] in TONES:
        return syllable[:-1], TONES[syllable[-1]]
    return syllable, 1


def to_pinyin(syllable):
    """Pinyin with a tone number for one 注音 syllable; ValueError for one that is not a syllable."""
    body, tone = split_tone(syllable)
    if body and body[0] in INITIALS:
        initial, rhyme = INITIALS[body[0]], body[1:]
        if rhyme not in RHYMES:
            raise ValueError(f"not a 注音 syllable: {syllable}")
        spelled = RHYMES[rhyme]
        if rhyme == "":
            if initial not in SIBILANTS:
                raise ValueError(f"not a 注音 syllable: {syllable}")
            spelled = "i"
        elif initial in ("j", "q", "x"):
            spelled = spelled.replace("ü", "u")
        elif initial in ("b", "p", "m", "f") and rhyme == "ㄥ":
            spelled = "eng"
        return f"{initial}{spelled}{tone}"
    if body not in ALONE:
        raise ValueError(f"not a 注音 syllable: {syllable}")
    return f"{ALONE[body]}{tone}"
