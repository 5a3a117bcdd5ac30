/*
 * Passes a screen name and a control path to the engine's focus when the `Remember` op runs, and
 * checks that both name something in the content.
 */
#include "shell/arrival_focus.h"

#include "platform/engine.h"

namespace zipai::shell {

void ArrivalFocus::describe(SchemaBuilder<ArrivalFocus>& s) {
    s.field("screen", &ArrivalFocus::screen)
        .field("focus", &ArrivalFocus::focus)
        .op("Remember", &ArrivalFocus::Remember)
        .check([](const ArrivalFocus& c, std::vector<ContentProblem>& out) { c.checkContent(out); });
}

void ArrivalFocus::Remember() {
    engine().focus().focusOnArrival(screen, focus);
}

void ArrivalFocus::checkContent(std::vector<ContentProblem>& out) const {
    // One empty name is enough to end the check, as neither lookup below makes sense without both.
    if (screen.empty() || focus.empty()) {
        out.push_back(
            {false, "screen and focus must name the screen the button leads to and a control on it"});
        return;
    }
    ScreenSource* screens = engine().screenSource();
    // With no screen source there is nothing to look the names up in, so only the empty check
    // applies.
    if (!screens) return;
    // The screen comes first because the control's path is looked up inside it.
    if (!screens->has(screen)) {
        out.push_back({true, "screen \"" + screen + "\" names no screen of the content"});
        return;
    }
    // The keys would start where the screen puts them: a player meets no fault, the author a silent one.
    if (std::string why = screens->controlProblem(screen, focus); !why.empty())
        out.push_back(
            {true, "focus \"" + focus + "\" names no control of screen \"" + screen + "\": " + why});
}

}  // namespace zipai::shell
