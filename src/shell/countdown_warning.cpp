/*
 * Reads the remaining seconds back from the label's own text and turns them into a colour and a
 * tick sound. Each frame parses the text only if the label's revision moved, then picks the
 * colour, then plays the sound if the warning second is a new one. The normal colour is taken in
 * onSetup, so it has to be read before a frame writes the warning colour.
 */
#include "shell/countdown_warning.h"

#include <charconv>

#include "platform/engine.h"
#include "platform/text_label.h"
#include "play/scene_helpers.h"

namespace zipai::shell {

void CountdownWarning::describe(SchemaBuilder<CountdownWarning>& s) {
    s.field("warnFrom", &CountdownWarning::warnFrom, {1, 3600})
        .field("warnColor", &CountdownWarning::warnColor)
        .field("soundTick", &CountdownWarning::soundTick)
        .field("soundSourceTag", &CountdownWarning::soundSourceTag);
}

void CountdownWarning::onSetup() {
    if (auto* label = node().get<TextLabel>()) normalColor_ = label->color;
}

void CountdownWarning::onFrame() {
    // The label found once on this component's own node, which outlives it.
    if (!label_) label_ = node().get<TextLabel>();
    TextLabel* label = label_;
    if (!label) return;
    // The label's text is read again only when it changed (once a second while the clock runs).
    if (label != readLabel_ || label->revision() != readRevision_) {
        const std::string& text = label->text();
        int seconds = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        // The number must use up the whole text: "9" gives 9, while "9s" stops early and an empty
        // text fails, and both leave no value.
        const bool whole = error == std::errc{} && end == text.data() + text.size();
        readSeconds_ = whole ? std::optional(seconds) : std::nullopt;
        readLabel_ = label;
        readRevision_ = label->revision();
    }
    const int seconds = readSeconds_.value_or(0);
    // With warnFrom at 10, the seconds 10 down to 1 warn; 11, 0 and an unreadable text do not.
    const bool warning = readSeconds_ && seconds > 0 && seconds <= warnFrom;
    const Color want = warning ? warnColor : normalColor_;
    if (!(label->color == want)) label->color = want;
    if (!warning) {
        // 0 is never a warning second, so the next one to come sounds even if it equals the last
        // one ticked.
        lastTicked_ = 0;
        return;
    }
    if (seconds == lastTicked_) return;
    lastTicked_ = seconds;
    play::playOnce(engine().tree().findWithTag(soundSourceTag), soundTick);
}

}  // namespace zipai::shell
