#pragma once

#include <string>

#include "platform/component_registry.h"

namespace zipai {

// Characters with their readings beside them, as Taiwan prints them: each Han character large, and to
// its right its 注音 letters stacked top to bottom with the tone mark beside the last one (the neutral
// tone's dot above the first). The hosts lay it out in the node's rect (hosts/kit/ruby_layout.h), at
// `fontSize` or smaller until every line fits, breaking lines between a saying's words.
class RubyLabel final : public Component {
  public:
    static void describe(SchemaBuilder<RubyLabel>& s);

    // The characters; a saying keeps single spaces between its words.
    std::string text;
    // One 注音 syllable per Han character of `text`, separated by spaces ("ㄏㄤˊ ㄏㄤˊ  ㄔㄨ"); "?" (or a
    // missing syllable at the end) leaves a character without a reading.
    std::string readings;
    bool enabled = true;
    float fontSize = 96.0f;  // of the characters, at most; the readings are drawn at 0.3 of it
    Color color{0.1f, 0.1f, 0.1f, 1.0f};
    Color rubyColor{0.1f, 0.1f, 0.1f, 1.0f};
};

}  // namespace zipai
