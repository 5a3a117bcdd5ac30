/*
 * Answers a score gain with the line at `next`: react sets the label's text and starts the
 * showing, and the header's animate ticks that showing on in real time.
 */
#include "presentation/praise_line.h"

#include "platform/engine.h"
#include "platform/text_label.h"

namespace zipai::presentation {

void PraiseLine::describe(SchemaBuilder<PraiseLine>& s) {
    describeWatcher(s);
    s.field("lines", &PraiseLine::lines)
        .field("label", &PraiseLine::label)
        .field("duration", &PraiseLine::duration)
        .state("next", &PraiseLine::next)
        .check([](const PraiseLine& p, std::vector<ContentProblem>& out) {
            if (p.lines.empty()) out.push_back({true, "no lines: nothing is said"});
        });
}

void PraiseLine::react(const PlayChanges& changes, const PlayReading&) {
    if (!(changes.scoreGained > 0.0f) || lines.empty() || !label) return;
    if (next < 0 || next >= static_cast<int>(lines.size())) next = 0;
    if (auto* text = label.get<TextLabel>()) text->setText(lines[static_cast<size_t>(next)]);
    next = (next + 1) % static_cast<int>(lines.size());
    showing_.show(label, duration);
}

}  // namespace zipai::presentation
