#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "wordpuzzle/word_with_hints.h"

namespace Tilemix {

// The bank one screen plays from. Its entries are the rows of a bank table, shared by every load of every
// screen that names it, and are never changed; what a game does to them (the shuffled order, the words
// it has used up) is kept here, beside them. So a load costs the same for a bank of thirty rows or three
// thousand, and reads, dumps and plays exactly as a list of its own entries would.
class WordBank {
  public:
    using Rows = std::vector<WordWithHints>;

    WordBank() = default;
    WordBank(Rows entries);  // NOLINT(google-explicit-constructor): a bank is its list of entries
    WordBank(std::initializer_list<WordWithHints> entries) : WordBank(Rows(entries)) {}
    explicit WordBank(std::shared_ptr<const Rows> shared);

    size_t size() const { return rows_ ? rows_->size() : 0; }
    bool empty() const { return size() == 0; }
    // The entry at a position of the bank's current order, with its word as the game left it.
    const WordWithHints& operator[](size_t position) const {
        const size_t row = order_.empty() ? position : order_[position];
        if (!changed_.empty() && changed_[row] >= 0) return changes_[static_cast<size_t>(changed_[row])];
        return (*rows_)[row];
    }

    void swapEntries(size_t a, size_t b);
    // Gives the entry at `position` another word (the game clears a word once it has asked it).
    void setWord(size_t position, std::string word);
    void push_back(WordWithHints entry);

    class const_iterator {
      public:
        const_iterator(const WordBank* bank, size_t position) : bank_(bank), position_(position) {}
        const WordWithHints& operator*() const { return (*bank_)[position_]; }
        const WordWithHints* operator->() const { return &(*bank_)[position_]; }
        const_iterator& operator++() {
            ++position_;
            return *this;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.position_ == b.position_;
        }

      private:
        const WordBank* bank_;
        size_t position_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

  private:
    std::shared_ptr<const Rows> rows_;
    std::vector<uint32_t> order_;   // position -> row; empty while the rows stand in their own order
    std::vector<int32_t> changed_;  // row -> its changed copy in `changes_`, or -1; empty while none is
    std::deque<WordWithHints> changes_;
};

}  // namespace Tilemix

namespace zipai {

// A word bank in content, read as the list of its entries (see FieldTraits<std::vector<WordWithHints>>);
// a bank table's rows are shared, not copied.
template <>
struct FieldTraits<Tilemix::WordBank> {
    static constexpr bool holdsNodes = false;
    static const char* typeName() { return FieldTraits<std::vector<Tilemix::WordWithHints>>::typeName(); }
    static nlohmann::json toJson(const Tilemix::WordBank& bank);
    static std::string fromJson(const nlohmann::json& j, Tilemix::WordBank& out, const ContentContext& ctx);
};

}  // namespace zipai
