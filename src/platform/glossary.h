#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zipai {

// One entry of a bank, as the content writes it down: what the game can teach about it.
struct GlossaryEntry {
    std::string bank;  // the bank's name: "cy_03"
    int line = 0;      // its line in the bank file
    std::string text;  // a word bank's word (a saying with its spaces), a pair's first text, a picture's name
    std::string partner;  // a text pair's second text
    std::string meaning;  // a word bank's textHint
    std::string pun;      // a two-part saying whose second part is a pun: the pun explained
};

// Every entry of the content's banks, for the cards and the word book. It is filled on first use, so a
// run that never asks (a bot, a check) never reads every bank.
class Glossary {
  public:
    void add(GlossaryEntry entry);
    // Called once, at the first lookup, to add the entries.
    void fillOnFirstUse(std::function<void(Glossary&)> fill) { fill_ = std::move(fill); }

    // The first entry, in bank-name order, whose text is `text`, else the first whose partner is; spaces
    // never count.
    const GlossaryEntry* find(std::string_view text) const;
    // The pair of these two texts (first, second), or nullptr.
    const GlossaryEntry* findPair(std::string_view first, std::string_view second) const;
    // Every entry, by bank name and then by line.
    const std::vector<GlossaryEntry>& entries() const;
    std::vector<const GlossaryEntry*> entriesOf(std::string_view bank) const;

  private:
    void fill() const;

    mutable std::function<void(Glossary&)> fill_;
    mutable std::vector<GlossaryEntry> entries_;
    // Text or partner, spaces left out -> the first entry that has it.
    mutable std::unordered_map<std::string, size_t> byText_;
    // (text, partner) -> the first entry of that pair, made at the first findPair after the entries last
    // changed: the views point into entries_ as it stands then.
    struct PairHash {
        size_t operator()(const std::pair<std::string_view, std::string_view>& p) const {
            return std::hash<std::string_view>{}(p.first) * 31u ^ std::hash<std::string_view>{}(p.second);
        }
    };
    mutable std::unordered_map<std::pair<std::string_view, std::string_view>, size_t, PairHash> byPair_;
    mutable bool pairsIndexed_ = false;
    mutable bool indexed_ = true;
};

}  // namespace zipai
