#pragma once

#include <string>

#include "platform/component_registry.h"

namespace Tilemix {
class TMXGameController;
}

namespace zipai::learn {

// The card after a right answer on a scrambled-word screen. While play stands frozen on a solved question
// (the next-question button is up) it shows the answer in large characters with their 注音 beside them,
// the pinyin when the player has asked for it, the meaning, and a two-part saying's pun explained; it goes
// when the next-question button goes (下一題). It sits on a node that stays shown (frame steps run only
// there) and shows and hides `card`.
class LearnCard : public Component {
  public:
    static void describe(SchemaBuilder<LearnCard>& s);
    void onSetup() override;
    void onFrame() override;

    // Shows or hides the pinyin line, on this card and on every card after it (a stored preference).
    void TogglePinyin();

    SceneNode gameController;  // the scrambled-word controller's node; none: the one tagged "GameController"
    SceneNode card;            // shown while the card is up
    SceneNode entryText;       // a RubyLabel: the characters and their 注音
    SceneNode pinyinText;      // a TextLabel under the characters
    SceneNode meaningText;     // a TextLabel
    SceneNode punText;         // a TextLabel, hidden for an entry without a pun
    SceneNode pinyinCaption;   // the TextLabel of the pinyin toggle
    std::string pinyinPref = "ShowPinyin";

    // The answer the card shows, empty while it is down.
    std::string shownEntry;
    bool showPinyin = false;

  private:
    void open(const std::string& answer);
    void showPinyinLine();

    std::string pinyinLine_;
    SceneNode nextOf_;  // the question node next_ was found in
    SceneNode next_;
    SceneNode controllerOf_;  // the node controller_ was found on
    Tilemix::TMXGameController* controller_ = nullptr;
};

// The pinyin toggle's captions.
inline constexpr const char* kPinyinOnCaption = "拼音\n開";
inline constexpr const char* kPinyinOffCaption = "拼音\n關";

}  // namespace zipai::learn
