/*
 * Gathers what can be shown about an entry: its spelling, meaning, partner and pun from the
 * glossary, and a reading for its Han characters from the pronunciation table. entryFacts asks the
 * glossary first and hands the resulting text to charactersOf. The line methods then join the
 * readings, pinyin passing through markedPinyin on the way. Either source may be null and then
 * adds nothing.
 */
#include "learn/entry_facts.h"

#include "platform/engine.h"
#include "platform/utf8.h"

namespace zipai::learn {

namespace {

std::vector<std::string> splitSpaces(std::string_view s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
        size_t at = s.find(' ', start);
        if (at == std::string_view::npos) at = s.size();
        // Runs of spaces give no empty pieces: "chū  zhuàng" splits into two, so the count can be
        // compared with the number of Han characters.
        if (at > start) out.emplace_back(s.substr(start, at - start));
        start = at + 1;
    }
    return out;
}

// The syllables of a line, words two spaces apart.
std::string joinSyllables(const std::vector<CharacterFacts>& characters, bool pinyin) {
    std::string out;
    for (const CharacterFacts& c : characters) {
        if (!c.han) continue;
        // The gap goes before a syllable, not after it, so the line neither starts nor ends with
        // spaces.
        if (!out.empty()) out += c.startsWord ? "  " : " ";
        const std::string& syllable = pinyin ? c.pinyin : c.zhuyin;
        out += syllable.empty() ? std::string("?") : pinyin ? markedPinyin(syllable) : syllable;
    }
    return out;
}

}  // namespace

std::vector<CharacterFacts> charactersOf(const PronunciationTable* readings, std::string_view text) {
    std::vector<CharacterFacts> out;
    size_t han = 0;
    bool wordStart = true;
    char32_t cp = 0;
    for (size_t i = 0; i < text.size();) {
        size_t len = decodeUtf8(text, i, cp);
        if (cp == U' ') {
            // A space is not stored; it only marks the next character as the start of a word.
            wordStart = true;
        } else {
            CharacterFacts c;
            c.character = std::string(text.substr(i, len));
            c.startsWord = wordStart;
            wordStart = false;
            c.han = isHanCharacter(cp);
            if (c.han) ++han;
            out.push_back(std::move(c));
        }
        i += len;
    }
    if (!readings) return out;

    // The text's own reading settles its polyphones (行行出狀元 háng); it fits when it has a syllable for
    // every Han character.
    if (const Pronunciation* whole = readings->find(text)) {
        std::vector<std::string> pinyin = splitSpaces(whole->pinyin);
        std::vector<std::string> zhuyin = splitSpaces(whole->zhuyin);
        // Syllables are paired with Han characters by position, so both lists must match the count
        // exactly: 行行出狀元 needs five of each. One too few or too many would shift the rest, so the
        // whole reading is then passed over.
        if (pinyin.size() == han && zhuyin.size() == han) {
            size_t k = 0;
            for (CharacterFacts& c : out) {
                if (!c.han) continue;
                c.pinyin = pinyin[k];
                c.zhuyin = zhuyin[k];
                ++k;
            }
            return out;
        }
    }
    for (CharacterFacts& c : out) {
        if (!c.han) continue;
        const std::vector<Pronunciation>* known = readings->readingsOf(c.character);
        // A character with several readings stays blank here, and joinSyllables writes it as "?"
        // instead of picking one.
        if (known && known->size() == 1) {
            c.pinyin = known->front().pinyin;
            c.zhuyin = known->front().zhuyin;
        }
    }
    return out;
}

EntryFacts entryFacts(const PronunciationTable* readings, const Glossary* glossary, std::string_view text) {
    EntryFacts facts;
    facts.text = std::string(text);
    if (const GlossaryEntry* entry = glossary ? glossary->find(text) : nullptr) {
        facts.text = entry->text;
        facts.meaning = entry->meaning;
        facts.partner = entry->partner;
        facts.pun = entry->pun;
        facts.bank = entry->bank;
    }
    // Must follow the glossary lookup: the entry's own text has the spaces that mark its words,
    // which the text asked for may lack.
    facts.characters = charactersOf(readings, facts.text);
    if (!facts.partner.empty()) facts.partnerCharacters = charactersOf(readings, facts.partner);
    return facts;
}

EntryFacts entryFacts(const Engine& engine, std::string_view text) {
    return entryFacts(engine.pronunciations(), engine.glossary(), text);
}

std::string EntryFacts::zhuyinLine() const {
    return joinSyllables(characters, false);
}

std::string EntryFacts::pinyinLine() const {
    return joinSyllables(characters, true);
}

std::string markedPinyin(std::string_view syllable) {
    if (syllable.empty()) return {};
    char last = syllable.back();
    // Only a final 1 to 5 counts as a tone; 5 is the neutral tone, which loses its number and gets
    // no mark.
    if (last < '1' || last > '5') return std::string(syllable);
    int tone = last - '0';
    std::string body(syllable.substr(0, syllable.size() - 1));
    if (tone == 5) return body;

    // The mark goes on a or e; on the o of ou; otherwise on the last vowel.
    static const char* const kVowels[] = {"a", "e", "o", "i", "u", "ü"};
    static const char* const kMarked[][4] = {{"ā", "á", "ǎ", "à"}, {"ē", "é", "ě", "è"},
                                             {"ō", "ó", "ǒ", "ò"}, {"ī", "í", "ǐ", "ì"},
                                             {"ū", "ú", "ǔ", "ù"}, {"ǖ", "ǘ", "ǚ", "ǜ"}};
    size_t at = std::string::npos;
    int vowel = -1;
    for (int v : {0, 1}) {
        at = body.find(kVowels[v]);
        if (at != std::string::npos) {
            vowel = v;
            break;
        }
    }
    if (vowel < 0 && (at = body.find("ou")) != std::string::npos) vowel = 2;
    if (vowel < 0) {
        // Takes the vowel furthest right: in "gui4" i at 2 beats u at 1, giving "guì", and in
        // "liu2" u beats i, giving "liú".
        for (int v = 2; v < 6; ++v) {
            size_t found = body.rfind(kVowels[v]);
            if (found != std::string::npos && (at == std::string::npos || found > at)) {
                at = found;
                vowel = v;
            }
        }
    }
    if (vowel < 0) return body;
    // Lengths are in bytes, and ü takes two: for "lü4" the mark replaces bytes 1 and 2, and column
    // 3 of the ü row gives "lǜ".
    return body.substr(0, at) + kMarked[vowel][tone - 1] +
           body.substr(at + std::string(kVowels[vowel]).size());
}

}  // namespace zipai::learn
