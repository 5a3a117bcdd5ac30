#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/component_registry.h"

namespace Tilemix {

// What `zipai check` says about one bank entry, or "" when it is fine: an entry whose tiles read the same
// in every order (all tiles alike, or a single tile) cannot be scrambled, and a saying with two spaces in a
// row or a leading space has a tile with no text, which no reading matches.
std::string unplayableEntryReason(std::string_view entry);

// A trailing space adds no tile but still counts towards the saying's size: playable, but likely a slip.
std::string questionableEntryReason(std::string_view entry);

// Checks every entry of a bank field named `field`, naming each problem's entry by its place and text.
void checkWordList(const std::vector<std::string>& entries, std::string_view field,
                   std::vector<zipai::ContentProblem>& out);

// Warns about every tile text of the entries (a character, or a word of a saying) that cannot fit the
// screen's template tile label "LettersGrid/Letter/Text", and every meaning that cannot fit "TextHint",
// at their labels' floor sizes. `hints` may be null (a bank without meanings).
void checkTextsFit(const zipai::Component& provider, const std::vector<std::string>& entries,
                   const std::vector<std::string>* hints, std::string_view field,
                   std::vector<zipai::ContentProblem>& out);

}  // namespace Tilemix
