#pragma once

#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/field_traits.h"

namespace Tilemix::Types {

// One entry of a scrambled-word bank: the answer (a word, or a saying whose words are separated by
// spaces) and its optional hints.
struct WordWithHints {
    std::string word;
    std::string textHint;     // empty: no text hint
    zipai::Sprite imageHint;  // none: no picture hint
};

}  // namespace Tilemix::Types

namespace Tilemix {
using Types::WordWithHints;
}

namespace zipai {

// A word bank in content: the name of a bank table (header "word<TAB>textHint<TAB>imageHint"; the hint
// columns may be left out) or an inline array of {"word", "textHint", "imageHint"} objects.
template <>
struct FieldTraits<std::vector<Tilemix::Types::WordWithHints>> {
    static constexpr bool holdsNodes = false;
    static const char* typeName() { return "wordsWithHints"; }
    static nlohmann::json toJson(const std::vector<Tilemix::Types::WordWithHints>& v);
    static std::string fromJson(const nlohmann::json& j, std::vector<Tilemix::Types::WordWithHints>& out,
                                const ContentContext& ctx);
};

}  // namespace zipai
