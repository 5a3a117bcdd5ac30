#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/glossary.h"
#include "platform/pronunciation.h"

namespace zipai {
class Engine;
}

namespace zipai::learn {

// One character of an entry and how it is read in Taiwan's standard pronunciation.
struct CharacterFacts {
    std::string character;
    // "ㄏㄤˊ" and "hang2"; both empty for a character that is not Han, or a polyphone whose reading in this
    // text the readings tables do not settle.
    std::string zhuyin;
    std::string pinyin;
    bool han = false;         // a Han character: one with a syllable of its own
    bool startsWord = false;  // the first character of a saying's word (after a space), and of the text
};

// What the game can teach about a bank entry.
struct EntryFacts {
    std::string text;  // as its bank writes it: a saying with the spaces between its words
    std::vector<CharacterFacts> characters;  // the text's characters, spaces left out
    std::string meaning;                     // a word bank's textHint
    std::string partner;                     // a text pair's second text
    std::vector<CharacterFacts> partnerCharacters;
    std::string pun;   // a two-part saying's pun explained
    std::string bank;  // the bank that holds it; empty when no bank does

    // The 注音 of the characters, one syllable each, "?" for one not known, the words of a saying
    // apart by two spaces: "ㄏㄤˊ ㄏㄤˊ  ㄔㄨ  ㄓㄨㄤˋ ㄩㄢˊ".
    std::string zhuyinLine() const;
    // The pinyin with tone marks, in the same layout: "háng háng  chū  zhuàng yuán".
    std::string pinyinLine() const;
};

// The facts of the entry whose text (or pair partner) is `text`, from the engine's glossary and
// pronunciation table; an entry no bank holds keeps only its characters and readings.
EntryFacts entryFacts(const Engine& engine, std::string_view text);
EntryFacts entryFacts(const PronunciationTable* readings, const Glossary* glossary, std::string_view text);

// The characters of `text` with their readings: the text's own reading when the table has one that fits,
// else each character's only reading.
std::vector<CharacterFacts> charactersOf(const PronunciationTable* readings, std::string_view text);

// A pinyin syllable with its tone number ("hang2", "lü4", "zi5") written with its tone mark ("háng",
// "lǜ", "zi"); a syllable without a number is returned as it is.
std::string markedPinyin(std::string_view syllable);

}  // namespace zipai::learn
