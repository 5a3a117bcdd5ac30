#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/engine.h"

// What each row of levels holds in the game's content, for the counts "met / row total": every entry that
// the bank providers of the row's level screens hand their controllers.
namespace zipai::learn {

using EntryKey = std::tuple<std::string, std::string, std::string>;  // kind, text, partner

struct RowContent {
    std::set<EntryKey> entries;
    int total() const { return static_cast<int>(entries.size()); }
    bool holds(const WordBookEntry& e) const { return entries.count({e.kind, e.text, e.partner}) > 0; }
};

// By row stem ("KW_GameCY"). Empty when the engine's screens are not a content folder's. The content's
// screens and banks are read once by the content folder; this walks what it has read.
std::map<std::string, RowContent, std::less<>> rowContents(Engine& engine);

// The row stem of a word book entry: the row of the screen it was first solved on ("" for none).
std::string rowOf(const WordBookEntry& entry);

}  // namespace zipai::learn
