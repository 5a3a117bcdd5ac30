/*
 * Writes a row's progress line on its label once, at setup, from the passed levels in the prefs
 * and from the word book entries that the row's content holds. Without a label, or with a row name
 * that does not parse, the node is left as it was.
 */
#include "learn/row_progress.h"

#include <algorithm>

#include "learn/row_catalogue.h"
#include "platform/engine.h"
#include "platform/text_label.h"
#include "shell/level_select.h"

namespace zipai::learn {

std::string rowProgressText(int levelsOpen, int met, int total) {
    return "已開 " + std::to_string(levelsOpen) + "/10 關　已學 " + std::to_string(met) + "/" +
           std::to_string(total);
}

void RowProgress::describe(SchemaBuilder<RowProgress>& s) {
    s.field("row", &RowProgress::row).check([](const RowProgress& p, auto& out) {
        if (!shell::rowLevelOf(p.row))
            out.push_back({false, "row: expected a row's stem such as \"KW_GameCY\""});
    });
}

void RowProgress::onSetup() {
    auto* label = node().get<TextLabel>();
    auto level = shell::rowLevelOf(row);
    if (!label || !level) return;
    // The same rule as the level script: level N passed opens levels up to N + 1.
    const int open =
        std::min(10, shell::highestPassingLevel(engine().prefs(), level->stem, level->unlockScore) + 1);
    const auto contents = rowContents(engine());
    auto it = contents.find(row);
    int met = 0, total = 0;
    // A row that the content does not hold shows 0/0.
    if (it != contents.end()) {
        total = it->second.total();
        for (const WordBookEntry& e : engine().wordBook().entries())
            if (it->second.holds(e)) ++met;
    }
    // Level 3 passed gives 4 open; level 10 passed would give 11 and is capped at 10.
    label->setText(rowProgressText(open, met, total));
}

}  // namespace zipai::learn
