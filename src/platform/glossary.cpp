#include "platform/glossary.h"

#include <algorithm>

#include "platform/pronunciation.h"

namespace zipai {

void Glossary::add(GlossaryEntry entry) {
    entries_.push_back(std::move(entry));
    indexed_ = false;
}

void Glossary::fill() const {
    if (fill_) {
        auto fill = std::move(fill_);
        fill_ = nullptr;
        fill(const_cast<Glossary&>(*this));
    }
    if (indexed_) return;
    auto byBankAndLine = [](const GlossaryEntry& a, const GlossaryEntry& b) {
        return a.bank != b.bank ? a.bank < b.bank : a.line < b.line;
    };
    // The folder adds them bank by bank, in order: moving every entry about to sort them again is wasted.
    if (!std::is_sorted(entries_.begin(), entries_.end(), byBankAndLine))
        std::stable_sort(entries_.begin(), entries_.end(), byBankAndLine);
    byText_.clear();
    byText_.reserve(2 * entries_.size());
    byPair_.clear();
    pairsIndexed_ = false;
    // An entry's own text wins over another's partner: an idiom is found as itself, not as the second
    // part of a two-part saying.
    for (size_t i = 0; i < entries_.size(); ++i)
        byText_.emplace(PronunciationTable::key(entries_[i].text), i);
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].partner.empty()) byText_.emplace(PronunciationTable::key(entries_[i].partner), i);
    indexed_ = true;
}

const std::vector<GlossaryEntry>& Glossary::entries() const {
    fill();
    return entries_;
}

const GlossaryEntry* Glossary::find(std::string_view text) const {
    fill();
    auto it = byText_.find(PronunciationTable::key(text));
    return it == byText_.end() || it->first.empty() ? nullptr : &entries_[it->second];
}

const GlossaryEntry* Glossary::findPair(std::string_view first, std::string_view second) const {
    fill();
    if (!pairsIndexed_) {
        byPair_.reserve(entries_.size());
        for (size_t i = 0; i < entries_.size(); ++i)
            byPair_.emplace(
                std::pair<std::string_view, std::string_view>(entries_[i].text, entries_[i].partner), i);
        pairsIndexed_ = true;
    }
    auto it = byPair_.find({first, second});
    return it == byPair_.end() ? nullptr : &entries_[it->second];
}

std::vector<const GlossaryEntry*> Glossary::entriesOf(std::string_view bank) const {
    std::vector<const GlossaryEntry*> out;
    for (const GlossaryEntry& e : entries())
        if (e.bank == bank) out.push_back(&e);
    return out;
}

}  // namespace zipai
