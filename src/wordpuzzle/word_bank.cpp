/*
 * Keeps a game's order and word changes beside rows it never alters, making each table only when
 * first needed.
 */
#include "wordpuzzle/word_bank.h"

#include <numeric>
#include <utility>

namespace Tilemix {

WordBank::WordBank(Rows entries) : rows_(std::make_shared<const Rows>(std::move(entries))) {}

WordBank::WordBank(std::shared_ptr<const Rows> shared) : rows_(std::move(shared)) {}

void WordBank::swapEntries(size_t a, size_t b) {
    if (a == b) return;
    if (order_.empty()) {
        order_.resize(size());
        std::iota(order_.begin(), order_.end(), 0u);
    }
    std::swap(order_[a], order_[b]);
}

void WordBank::setWord(size_t position, std::string word) {
    // Changes are filed by row, not position, so they follow the entry through later swaps: with
    // order {2, 0, 1}, position 0 changes row 2.
    const size_t row = order_.empty() ? position : order_[position];
    if (changed_.empty()) changed_.assign(size(), -1);
    if (changed_[row] < 0) {
        changed_[row] = static_cast<int32_t>(changes_.size());
        changes_.push_back((*rows_)[row]);
    }
    changes_[static_cast<size_t>(changed_[row])].word = std::move(word);
}

void WordBank::push_back(WordWithHints entry) {
    // Copies entries as the game sees them, so the new rows already hold the current order and
    // changed words.
    Rows entries;
    entries.reserve(size() + 1);
    for (const auto& e : *this)
        entries.push_back(e);
    entries.push_back(std::move(entry));
    *this = WordBank(std::move(entries));
}

}  // namespace Tilemix
