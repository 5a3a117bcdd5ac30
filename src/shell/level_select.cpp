/*
 * Works out from the stored high scores how far each row of level buttons opens. A level script's
 * onSetup binds the button nodes by name, has unlockRow open those the scores have earned, and
 * passes the result to showRowStatus for the marks. Binding must come first, since unlocking works
 * through the bound fields. rowLevelOf goes from a screen's name to its row, level and unlock
 * score.
 */
#include "shell/level_select.h"

#include "platform/engine.h"
#include "platform/ui_button.h"
#include "play/prefs_keys.h"
#include "shell/level_status.h"

namespace zipai::shell {

int highestPassingLevel(PrefsStore& store, std::string_view keyStem, int threshold) {
    const float bar = static_cast<float>(threshold);
    // Scanning down finds the highest pass at once: if levels 2 and 5 reach the bar, the result is
    // 5, whatever 3 and 4 scored. Level 10 is not read, as no level follows it.
    for (int level = 9; level >= 1; --level)
        if (store.getFloat(prefs::levelHighScoreKey(keyStem, level), 0.0f) >= bar) return level;
    return 0;
}

std::optional<RowLevel> rowLevelOf(std::string_view screen) {
    // No stem is the beginning of another, so the order of the rows does not matter and a name
    // that matches one stem need not be tried against the rest.
    const RowLevel rows[] = {{kStemTextText, 0, kUnlockScoreTextText},
                             {kStemCY, 0, kUnlockScore},
                             {kStemXHY, 0, kUnlockScore},
                             {kStemYY, 0, kUnlockScore}};
    for (RowLevel row : rows) {
        if (screen.substr(0, row.stem.size()) != row.stem) continue;
        std::string_view digits = screen.substr(row.stem.size());
        // The bare stem is level 1, so "KW_GameYY" gives 1 and "KW_GameYY10" gives 10, while
        // "KW_GameYY1", "KW_GameYY02" and "KW_GameYY11" give none.
        if (digits.empty()) {
            row.level = 1;
        } else {
            // These checks leave stoi one or two plain digits, so it cannot throw.
            if (digits.size() > 2 || digits.front() == '0') return std::nullopt;
            for (char d : digits)
                if (d < '0' || d > '9') return std::nullopt;
            row.level = std::stoi(std::string(digits));
            if (row.level < 2 || row.level > 10) return std::nullopt;
        }
        return row;
    }
    return std::nullopt;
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
    int passed = unlockRow(*this, cyRow(), kStemCY, levelScore);
    // The level after the last pass is open too: with 3 passed, buttons 2 to 4 were opened and 4
    // levels are marked open; with 0 passed, level 1 alone is.
    showRowStatus(engine(), "Button", kStemCY, levelScore, passed + 1);
    passed = unlockRow(*this, textTextRow(), kStemTextText, levelScoreA);
    showRowStatus(engine(), "ButtonA", kStemTextText, levelScoreA, passed + 1);
}

void SingleRowLevelScript::onSetup() {
    const auto fields = rowFields<SingleRowLevelScript>();
    bindLevelButtons(*this, fields, "Button");
    int passed = unlockRow(*this, fields, keyStem_, levelScore);
    showRowStatus(engine(), "Button", keyStem_, levelScore, passed + 1);
}

}  // namespace zipai::shell
