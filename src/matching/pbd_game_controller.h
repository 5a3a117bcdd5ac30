#pragma once

#include <memory>
#include <string>
#include <vector>

#include "matching/pair_text_text.h"
#include "platform/component_registry.h"
#include "platform/image_view.h"
#include "platform/services.h"
#include "platform/text_label.h"
#include "platform/ui_focus.h"
#include "play/component_ref.h"
#include "play/cursor_placement.h"
#include "play/shown_number.h"

namespace Pairboard {

using SpriteBank = std::vector<zipai::Sprite>;
using TextTextBank = std::vector<Types::PairTextText>;

// Runs one matching screen: two groups of pair buttons, cleared pair by pair, board after board, until the
// bank is used up (victory) or the time runs out (game over). The banks are shared with their providers.
class PBDGameController final : public zipai::Component {
  public:
    static void describe(zipai::SchemaBuilder<PBDGameController>& s);

    // The record, in the order the game's tools and dumps show it.
    zipai::UiFocus* eventSystem = nullptr;
    std::string pairsType;
    std::shared_ptr<SpriteBank> pairs = std::make_shared<SpriteBank>();
    std::shared_ptr<TextTextBank> pairsTextText = std::make_shared<TextTextBank>();
    zipai::SceneNode defaultButton;
    zipai::SceneNode firstGroup;
    zipai::SceneNode secondGroup;
    bool randomizePairs = true;
    float bonusPerLevel = 0.0f;
    int currentLevel = 1;
    zipai::play::ComponentRef<zipai::TextLabel> levelText;
    std::string levelNamePrefix = "Level";
    std::vector<zipai::SceneNode> pairsArray;
    int currentPair = 0;
    int pairsLeft = 0;
    int pairsCount = 4;
    int pairsIncrease = 2;
    int pairsMaximum = 8;
    bool firstOfPair = true;
    zipai::SceneNode firstObject;
    float score = 0.0f;
    float scoreCount = 0.0f;
    zipai::play::ComponentRef<zipai::TextLabel> scoreText;
    float highScore = 0.0f;
    float time = 10.0f;
    float timeLeft = 0.0f;
    zipai::SceneNode timerIcon;
    zipai::play::ComponentRef<zipai::ImageView> timerBar;
    zipai::play::ComponentRef<zipai::TextLabel> timerText;
    zipai::SceneNode cursor;
    zipai::play::CursorPlacement cursorPlacement;  // not a field: where moveCursor last put the cursor
    zipai::SceneNode pauseCanvas;
    zipai::SceneNode gameOverCanvas;
    zipai::SceneNode victoryCanvas;
    bool isGameOver = false;
    // Counts the changes of what the feedback parts watch (score, level, question, end of game, and the
    // clock's jumps but not its running), so they read the controller only after one. Not a field of content.
    unsigned watchedChanges = 0;
    // Counts the pairs matched (their buttons locked), so the round's list looks at the board only after one.
    unsigned pairsMatched = 0;
    // What the countdown's and the score's labels were last given (they are written when that changes).
    zipai::play::ShownNumber shownSeconds;
    zipai::play::ShownNumber shownScore;
    std::string mainMenuLevelName = "KW_StartMenu";
    zipai::SoundClip soundSelect;
    zipai::SoundClip soundCorrect;
    zipai::SoundClip soundWrong;
    zipai::SoundClip soundTimeUp;
    zipai::SoundClip soundLevelUp;
    zipai::SoundClip soundGameOver;
    zipai::SoundClip soundVictory;
    std::string soundSourceTag = "Sound";
    zipai::SceneNode soundSource;
    std::string confirmButton = "Submit";
    std::string pauseButton = "Cancel";
    bool isPaused = false;
    zipai::SceneNode buttonBeforePause;
    // The control an end panel focused as it opened: the confirm button's own target.
    zipai::SceneNode endPanelFocus;
    int index = 0;
    zipai::InterstitialHandle interstitial = 0;
    zipai::AdRequest request;

    void onSetup() override;
    void onFrame() override;

    void Pause(bool showMenu);
    void Unpause();
    void SelectObject(zipai::SceneNode selectedObject);

    SpriteBank& ShuffleSpritePairs(SpriteBank& list);
    TextTextBank& ShuffleTextTextPairs(TextTextBank& list);
    void UpdateTime();
    void ChangeScore(float changeValue);
    void UpdateScore();
    zipai::TimedSequence LevelUp(float delay);
    void UpdateLevel();
    void UpdateLevelTextText();
    zipai::TimedSequence GameOver(float delay);
    zipai::TimedSequence Victory(float delay);
    void Restart();
    void MainMenu();

    // The length of the bank of the screen's mode (0 before set-up chose one).
    int modeBankSize() const;

  private:
    template <class Bank, class Fill>
    void buildBoard(const Bank& bank, Fill fill);
    void addSelectListener(zipai::SceneNode button);
    bool pairMatches(zipai::SceneNode first, zipai::SceneNode second) const;
    std::string matchedPairSpeech(zipai::SceneNode first, zipai::SceneNode second) const;
    void noteMatchedPair(zipai::SceneNode first, zipai::SceneNode second);

  public:
    // For the word book: when the board was laid out or the last pair matched (game time).
    double lastPairAt = 0;
};

}  // namespace Pairboard
