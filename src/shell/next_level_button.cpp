/*
 * Decides once per enabling whether an end panel offers the next level. onEnable hides the button
 * and resets the decision; the first frame then goes from the active screen to its row, the next
 * screen's name and the stored scores, and any check that fails leaves the button hidden.
 */
#include "shell/next_level_button.h"

#include "platform/engine.h"
#include "play/prefs_keys.h"
#include "shell/level_select.h"
#include "shell/screen_loader.h"

namespace zipai::shell {

void NextLevelButton::describe(SchemaBuilder<NextLevelButton>& s) {
    s.field("button", &NextLevelButton::button).state("nextLevel", &NextLevelButton::nextLevel);
}

void NextLevelButton::onEnable() {
    decided_ = false;
    nextLevel.clear();
    if (button) button.setActive(false);
}

void NextLevelButton::onFrame() {
    if (decided_ || !button) return;
    // Set before the checks, so a refusal also stands until the panel is enabled again.
    decided_ = true;
    Engine& e = engine();
    std::optional<RowLevel> row = rowLevelOf(e.screens().activeName());
    if (!row || row->level >= 10) return;
    std::string next = prefs::levelScreenName(row->stem, row->level + 1);
    ScreenSource* source = e.screenSource();
    if (!source || !source->has(next)) return;
    // The same rule as the level select: some level from this one up has reached the row's score.
    if (highestPassingLevel(e.prefs(), row->stem, row->unlockScore) < row->level) return;
    auto* loader = button.get<Tilemix::TMXLoadLevel>();
    ScreenLoaderCore* core = loader;
    if (!core) core = button.get<Pairboard::PBDLoadLevel>();
    if (!core) return;
    // The loader gets its target before the button is shown.
    core->levelName = next;
    nextLevel = next;
    button.setActive(true);
}

}  // namespace zipai::shell
