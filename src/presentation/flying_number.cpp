/*
 * Turns a score gain or a clock loss into a label that flies to a target and then hides. react()
 * picks the number, writes the text, fixes the start point and starts the showing; animate() then
 * moves the label by the showing's elapsed time until that runs out.
 */
#include "presentation/flying_number.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/text_label.h"
#include "play/number_text.h"

namespace zipai::presentation {

void FlyingNumber::describe(SchemaBuilder<FlyingNumber>& s) {
    describeWatcher(s);
    s.field("watch", &FlyingNumber::watch)
        .field("format", &FlyingNumber::format)
        .field("label", &FlyingNumber::label)
        .field("from", &FlyingNumber::from)
        .field("fromFocus", &FlyingNumber::fromFocus)
        .field("to", &FlyingNumber::to)
        .field("duration", &FlyingNumber::duration)
        .check([](const FlyingNumber& f, std::vector<ContentProblem>& out) {
            if (f.watch != "points" && f.watch != "seconds lost")
                out.push_back(
                    {false, "watch is \"" + f.watch + "\": expected \"points\" or \"seconds lost\""});
            if (!f.label) out.push_back({true, "no label: nothing flies"});
        });
}

std::string formatNumber(std::string_view format, std::string_view number) {
    std::string text(format);
    // Without "{n}" the format comes back unchanged.
    if (size_t at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, number);
    return text;
}

void FlyingNumber::react(const PlayChanges& changes, const PlayReading&) {
    std::string number;
    if (watch == "points" && changes.scoreGained > 0.0f)
        number = play::generalNumberText(changes.scoreGained);
    else if (watch == "seconds lost" && changes.secondsLost > 0)
        number = std::to_string(changes.secondsLost);
    // An empty number means the watched value did not change; returning here leaves a flight in
    // progress undisturbed.
    if (number.empty() || !label) return;
    if (auto* text = label.get<TextLabel>()) text->setText(formatNumber(format, number));
    SceneNode focused = fromFocus ? engine().focus().focused() : SceneNode{};
    start_ = focused ? focused.position() : from ? from.position() : label.position();
    // Placed before it is shown, so it does not appear where the last flight ended.
    label.setPosition(start_);
    showing_.show(label, duration);
}

void FlyingNumber::animate(float realSeconds) {
    if (!showing_.up()) return;
    if (to && duration > 0.0f) {
        // Quick off the mark, easing into the target.
        const float t = std::clamp(showing_.elapsed() / duration, 0.0f, 1.0f);
        // Cubic ease-out: at t = 0.5 the label has covered 1 - 0.125 = 0.875 of the way.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        // The target is read at each step, so a moving one is followed; z keeps its start value.
        const Vec3 a = start_, b = to.position();
        label.setPosition({a.x + (b.x - a.x) * eased, a.y + (b.y - a.y) * eased, a.z});
    }
    // Ticked after the move, so the first step still sees elapsed 0 and draws the start point.
    showing_.tick(realSeconds);
}

}  // namespace zipai::presentation
