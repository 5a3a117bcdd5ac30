#pragma once

#include <optional>
#include <string>

#include "platform/component_registry.h"
#include "platform/text_label.h"

namespace zipai::shell {

// Sits on the countdown's label and watches the seconds the clock writes there: in the last `warnFrom`
// seconds the label turns `warnColor` and `soundTick` plays once for each new second shown; above them the
// label keeps the colour content gave it. A frozen clock writes no new second, so nothing ticks.
class CountdownWarning : public Component {
  public:
    static void describe(SchemaBuilder<CountdownWarning>& s);
    void onSetup() override;
    void onFrame() override;

    int warnFrom = 10;
    Color warnColor{0.91f, 0.22f, 0.2f, 1.0f};
    SoundClip soundTick;
    std::string soundSourceTag = "Sound";

  private:
    Color normalColor_{};
    int lastTicked_ = 0;
    TextLabel* label_ = nullptr;
    // The seconds the label read at its revision readRevision_ (none: not a whole number).
    const TextLabel* readLabel_ = nullptr;
    unsigned readRevision_ = 0;
    std::optional<int> readSeconds_;
};

}  // namespace zipai::shell
