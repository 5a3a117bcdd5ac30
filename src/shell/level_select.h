#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/component_registry.h"
#include "platform/prefs_store.h"

// The level-select screens: each row of level buttons opens as far as its stored high scores earn.
namespace zipai::shell {

// The buttons of levels 2 to 10 of one row, as fields of a level-select component.
template <class T>
using LevelButtonFields = std::array<SceneNode T::*, 9>;

// The highest level n (9 down to 1) of the category whose stored high score reaches `threshold`, or 0.
// Levels below the first passing one are not read; a value that is not a number never passes.
int highestPassingLevel(PrefsStore& store, std::string_view keyStem, int threshold);

// The shown node named `prefix` + level for each level 2..10 (none when absent or hidden).
template <class T>
void bindLevelButtons(T& c, const LevelButtonFields<T>& fields, std::string_view prefix) {
    for (int i = 0; i < 9; ++i)
        c.*fields[i] = c.engine().tree().findByName(std::string(prefix) + std::to_string(i + 2));
}

void makeInteractable(SceneNode button);

// Opens the buttons of levels 2 to N + 1 when level N passed; changes nothing when none did. Returns N.
template <class T>
int unlockRow(T& c, const LevelButtonFields<T>& fields, std::string_view keyStem, int threshold) {
    int passed = highestPassingLevel(c.engine().prefs(), keyStem, threshold);
    for (int level = 2; level <= passed + 1; ++level)
        makeInteractable(c.*fields[level - 2]);
    return passed;
}

template <class T>
void describeLevelButtons(SchemaBuilder<T>& s, const LevelButtonFields<T>& fields, std::string_view prefix) {
    for (int i = 0; i < 9; ++i)
        s.state(std::string(prefix) + std::to_string(i + 2), fields[i]);
}

// The key stems: the first level's screen name of each category.
inline constexpr std::string_view kStemCY = "KW_GameCY";
inline constexpr std::string_view kStemTextText = "KW_GameTextText";
inline constexpr std::string_view kStemXHY = "KW_GameXHY";
inline constexpr std::string_view kStemYY = "KW_GameYY";

// The score a level's best must reach to open the next level: the one place each row's figure is set,
// read by the level scripts and shown on the first locked button.
inline constexpr int kUnlockScore = 1000;
inline constexpr int kUnlockScoreTextText = 1500;

// A puzzle screen's place in its row: the row's stem, the level (1 to 10) and the row's unlock score.
struct RowLevel {
    std::string_view stem;
    int level = 0;
    int unlockScore = 0;
};
// The row and level of a puzzle screen by its name ("KW_GameXHY3" -> KW_GameXHY, 3); none for a screen
// of no row.
std::optional<RowLevel> rowLevelOf(std::string_view screen);

// The screen with two rows: CY ("Button2".."Button10") and TextText ("ButtonA2".."ButtonA10").
class LevelScriptCY : public Component {
  public:
    static void describe(SchemaBuilder<LevelScriptCY>& s);
    void onSetup() override;

    SceneNode Button2, Button3, Button4, Button5, Button6, Button7, Button8, Button9, Button10;
    SceneNode ButtonA2, ButtonA3, ButtonA4, ButtonA5, ButtonA6, ButtonA7, ButtonA8, ButtonA9, ButtonA10;
    int levelScore = kUnlockScore;
    int levelScoreA = kUnlockScoreTextText;
};

// A screen with one row, "Button2".."Button10", of the category `Stem`.
class SingleRowLevelScript : public Component {
  public:
    void onSetup() override;

    SceneNode Button2, Button3, Button4, Button5, Button6, Button7, Button8, Button9, Button10;
    int levelScore = kUnlockScore;

  protected:
    explicit SingleRowLevelScript(std::string_view keyStem) : keyStem_(keyStem) {}
    template <class T>
    static void describeRow(SchemaBuilder<T>& s) {
        describeLevelButtons<T>(s, rowFields<T>(), "Button");
        s.template state<int>("levelScore", &T::levelScore);
    }

  private:
    template <class T>
    static LevelButtonFields<T> rowFields() {
        return {&T::Button2, &T::Button3, &T::Button4, &T::Button5, &T::Button6,
                &T::Button7, &T::Button8, &T::Button9, &T::Button10};
    }
    std::string_view keyStem_;
};

class LevelScriptXHY : public SingleRowLevelScript {
  public:
    LevelScriptXHY() : SingleRowLevelScript(kStemXHY) {}
    static void describe(SchemaBuilder<LevelScriptXHY>& s) { describeRow(s); }
};

class LevelScriptYY : public SingleRowLevelScript {
  public:
    LevelScriptYY() : SingleRowLevelScript(kStemYY) {}
    static void describe(SchemaBuilder<LevelScriptYY>& s) { describeRow(s); }
};

}  // namespace zipai::shell
