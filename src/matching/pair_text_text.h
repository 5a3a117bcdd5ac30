#pragma once

#include <string>
#include <vector>

#include "platform/field_traits.h"

namespace Pairboard::Types {

// One entry of a text-text bank. `secondText` is also the pair's match key and what is spoken on a match.
struct PairTextText {
    std::string firstText;
    std::string secondText;
    friend bool operator==(const PairTextText&, const PairTextText&) = default;
};

}  // namespace Pairboard::Types

namespace zipai {

// A text-text bank: the name of a bank table with the columns "firstText" and "secondText", or an inline
// array of {"firstText": ..., "secondText": ...} objects.
template <>
struct FieldTraits<std::vector<Pairboard::Types::PairTextText>> {
    static constexpr bool holdsNodes = false;
    static const char* typeName() { return "textpairs"; }
    static nlohmann::json toJson(const std::vector<Pairboard::Types::PairTextText>& v);
    static std::string fromJson(const nlohmann::json& j, std::vector<Pairboard::Types::PairTextText>& out,
                                const ContentContext& ctx);
};

}  // namespace zipai
