/*
 * Registers the label's fields with the schema, routing `text` through `setText` so that a change
 * made there raises the revision.
 */
#include "platform/text_label.h"

namespace zipai {

void TextLabel::describe(SchemaBuilder<TextLabel>& s) {
    s.property("text", &TextLabel::textCopy, &TextLabel::setText)
        .field("enabled", &TextLabel::enabled)
        .field("fontSize", &TextLabel::fontSize)
        .field("minFontSize", &TextLabel::minFontSize)
        .field("color", &TextLabel::color)
        .field("alignment", &TextLabel::alignment);
}

void TextLabel::setText(std::string text) {
    // Setting an equal text keeps the revision, so hosts keep their cached rendering.
    if (text == text_) return;
    text_ = std::move(text);
    ++revision_;
}

}  // namespace zipai
