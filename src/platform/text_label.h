#pragma once

#include <string>

#include "platform/component_registry.h"

namespace zipai {

enum class TextAlign { Left, Center, Right };

// A text element. `enabled` decides whether it is drawn. Hosts cache the rendered text and redraw it
// only when `revision()` changes.
class TextLabel final : public Component {
  public:
    static void describe(SchemaBuilder<TextLabel>& s);

    const std::string& text() const { return text_; }
    std::string textCopy() const { return text_; }
    void setText(std::string text);
    bool enabled = true;
    float fontSize = 48.0f;
    // A text too big for the label's box at `fontSize` is drawn smaller, down to this size (canvas units;
    // 20 stays legible on a phone), before it is broken between Han characters.
    float minFontSize = 20.0f;
    Color color{0.1f, 0.1f, 0.1f, 1.0f};
    std::string alignment = "center";  // "left", "center", "right"
    unsigned revision() const { return revision_; }

  private:
    std::string text_;
    unsigned revision_ = 0;
};

}  // namespace zipai
