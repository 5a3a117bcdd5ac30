/*
 * Registers the label's text, readings, enabled flag, size and two colours with the schema, each
 * under its member's own name.
 */
#include "platform/ruby_label.h"

namespace zipai {

void RubyLabel::describe(SchemaBuilder<RubyLabel>& s) {
    s.field("text", &RubyLabel::text)
        .field("readings", &RubyLabel::readings)
        .field("enabled", &RubyLabel::enabled)
        .field("fontSize", &RubyLabel::fontSize)
        .field("color", &RubyLabel::color)
        .field("rubyColor", &RubyLabel::rubyColor);
}

}  // namespace zipai
