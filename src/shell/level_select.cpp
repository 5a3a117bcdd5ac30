#include "shell/level_select.h"

#include "platform/engine.h"
#include "platform/ui_button.h"
#include "play/prefs_keys.h"

namespace zipai::shell {

int highestPassingLevel(PrefsStore& store, std::string_view keyStem, int threshold) {
    const float bar = static_cast<float>(threshold);
    for (int level = 9; level >= 1; --level)
        if (store.getFloat(prefs::levelHighScoreKey(keyStem, level), 0.0f) >= bar) return level;
    return 0;
}

void makeInteractable(SceneNode button) {
    // A button node the screen lacks (or hides) was not bound: the others still open.
    if (auto* b = button.get<UiButton>()) b->interactable = true;
}

namespace {
LevelButtonFields<LevelScriptCY> cyRow() {
    using T = LevelScriptCY;
    return {&T::Button2, &T::Button3, &T::Button4, &T::Button5, &T::Button6,
            &T::Button7, &T::Button8, &T::Button9, &T::Button10};
}
LevelButtonFields<LevelScriptCY> textTextRow() {
    using T = LevelScriptCY;
    return {&T::ButtonA2, &T::ButtonA3, &T::ButtonA4, &T::ButtonA5, &T::ButtonA6,
            &T::ButtonA7, &T::ButtonA8, &T::ButtonA9, &T::ButtonA10};
}
}  // namespace

void LevelScriptCY::describe(SchemaBuilder<LevelScriptCY>& s) {
    describeLevelButtons(s, cyRow(), "Button");
    describeLevelButtons(s, textTextRow(), "ButtonA");
    s.state("levelScore", &LevelScriptCY::levelScore).state("levelScoreA", &LevelScriptCY::levelScoreA);
}

void LevelScriptCY::onSetup() {
    bindLevelButtons(*this, cyRow(), "Button");
    bindLevelButtons(*this, textTextRow(), "ButtonA");
    unlockRow(*this, cyRow(), kStemCY, levelScore);
    unlockRow(*this, textTextRow(), kStemTextText, levelScoreA);
}

void SingleRowLevelScript::onSetup() {
    const auto fields = rowFields<SingleRowLevelScript>();
    bindLevelButtons(*this, fields, "Button");
    unlockRow(*this, fields, keyStem_, levelScore);
}

}  // namespace zipai::shell
