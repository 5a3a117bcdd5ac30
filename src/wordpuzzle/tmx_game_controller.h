#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/image_view.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"
#include "play/cursor_placement.h"
#include "play/play_flow.h"
#include "wordpuzzle/word_bank.h"

namespace Tilemix {

// Runs one scrambled-word screen: the bank, the question being played, its tiles and hints, the clock and
// the score, the levels, the panels and sounds, pause and the interstitial. The clock, score, frame step,
// pause and end sequences are the shared play flow (play/); this class holds what is its own.
class TMXGameController final : public zipai::Component {
  public:
    static void describe(zipai::SchemaBuilder<TMXGameController>& s);

    void onCreate() override;
    void onSetup() override;
    void onFrame() override { zipai::play::frameStep(*this); }

    // Question builder (question_builder.cpp).
    zipai::TimedSequence UpdateLevel();
    void NextQuestion();
    // Tiles (tile_swap.cpp).
    void SelectLetter(zipai::SceneNode source);
    zipai::TimedSequence SwapLetters(zipai::SceneNode firstLetter, zipai::Vec3 firstTarget,
                                     zipai::SceneNode secondLetter, zipai::Vec3 secondTarget);
    // Answers, hints, speech (answer_check.cpp).
    zipai::TimedSequence CheckWord();
    void ShowHint();
    void Pronounce();
    // Levels (level_up.cpp); the rest of the play flow is shared.
    zipai::TimedSequence LevelUp(float delay);
    zipai::TimedSequence GameOver(float delay) { return zipai::play::gameOver(*this, delay); }
    zipai::TimedSequence Victory(float delay) { return zipai::play::victory(*this, delay); }
    void UpdateTime() { zipai::play::updateTime(*this); }
    void UpdateScore() { zipai::play::updateScore(*this); }
    void ChangeScore(float changeValue) { zipai::play::changeScore(*this, changeValue); }
    void Pause(bool showMenu) { zipai::play::pause(*this, showMenu); }
    void Unpause() { zipai::play::unpause(*this); }
    void Restart() { zipai::play::restart(*this); }
    void MainMenu() { zipai::play::mainMenu(*this); }
    void shareScreenShot();

    // Shuffles the bank in place (each position swapped with a uniformly drawn later one) and returns it.
    std::shared_ptr<WordBank> ShuffleWords(std::shared_ptr<WordBank> words);

    // The reading of the grid: the shown tiles' texts in order, an empty one counting as " ".
    std::string readTiles() const;

    zipai::UiFocus* eventSystem = nullptr;
    std::vector<std::string> words;
    std::shared_ptr<WordBank> wordsWithHints = std::make_shared<WordBank>();
    zipai::play::ComponentRef<zipai::TextLabel> textHintObject;
    zipai::play::ComponentRef<zipai::ImageView> imageHintObject;
    zipai::play::ComponentRef<zipai::UiButton> buttonHint;
    zipai::SceneNode lettersGrid;
    zipai::SceneNode letterDefault;
    zipai::SceneNode letterCurrent;
    std::string currentWord;
    int wordFoundIndex = 0;
    int longestWordLength = 0;
    bool randomizeList = true;
    int lettersCount = 10000;
    int wordsInSentence = 0;
    int wordsPerLevel = 5;
    int wordsCount = 1;
    int lettersIncrease = 1;
    float bonusPerLevel = 100;
    float timeBonusPerLevel = 5;
    float time = 10;
    float timeLeft = 0;
    bool timeRunning = false;
    zipai::SceneNode timerIcon;
    zipai::play::ComponentRef<zipai::ImageView> timerBar;
    zipai::play::ComponentRef<zipai::TextLabel> timerText;
    zipai::play::ComponentRef<zipai::TextLabel> timeBonusText;
    zipai::play::ComponentRef<zipai::TextLabel> buttonHintText;
    std::string completeWord;
    bool showHintAtStart = false;
    float hintBonusLoss = 0.5f;
    float hintBonusLossCount = 1;
    int currentLevel = 1;
    zipai::play::ComponentRef<zipai::TextLabel> levelText;
    std::string levelNamePrefix = "Level";
    float score = 0;
    float scoreCount = 0;
    zipai::play::ComponentRef<zipai::TextLabel> scoreText;
    float highScore = 0;
    zipai::SceneNode cursor;
    zipai::play::CursorPlacement cursorPlacement;  // not a field: where moveCursor last put the cursor
    zipai::SceneNode startCanvas;
    zipai::SceneNode pauseCanvas;
    zipai::SceneNode gameOverCanvas;
    zipai::SceneNode victoryCanvas;
    zipai::SceneNode questionObject;
    bool isGameOver = false;
    // Counts the changes of what the feedback parts watch (score, level, question, end of game, and the
    // clock's jumps but not its running), so they read the controller only after one. Not a field of content.
    unsigned watchedChanges = 0;
    // What the countdown's and the score's labels were last given (they are written when that changes).
    zipai::play::ShownNumber shownSeconds;
    zipai::play::ShownNumber shownScore;
    std::string mainMenuLevelName = "KW_StartMenu";
    zipai::SoundClip soundSelect;
    zipai::SoundClip soundCorrect;
    zipai::SoundClip soundSwap;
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
    bool isSwapping = false;
    int index = 0;
    zipai::InterstitialHandle interstitial = 0;
    zipai::AdRequest request;
    // For the word book: when the question was laid out (game time) and its meaning.
    double questionShownAt = 0;
    std::string questionMeaning;
    // What a solved answer is kept as in the word book when it is not the answer itself: a review
    // question that asks a pair's second part keeps the pair. Filled by the bank's provider.
    std::map<std::string, zipai::SolvedEntry, std::less<>> solvedAs;

  private:
    zipai::TimedSequence CROneStepSharing();
    void scanBank();
    // Whether words may be spoken: a sound node whose audio source is turned up.
    bool soundOn() const;
    void showAfterAnswerButtons(bool shown);
    void noteSolvedWord();
    // When the tiles still read the answer as a question becomes playable, exchanges the first two
    // neighbouring tiles whose exchange changes the reading.
    void unsolveTiles();
};

// The game-wide setting that names the interstitial's ad unit, and the test unit used until it is set.
inline constexpr const char* kInterstitialUnitSetting = "ads.tilemixInterstitialUnit";
inline constexpr const char* kPlaceholderInterstitialUnit = "placeholder-tilemix-interstitial";
// The hint button's caption.
inline constexpr const char* kHintCaption = "Hint (-15s)";
inline constexpr float kHintCost = 15.0f;

}  // namespace Tilemix

template <>
struct zipai::play::PlayTraits<Tilemix::TMXGameController> {
    static constexpr float countUpFactor = 20.0f;
    static constexpr float clockStartBonus = 30.0f;
    static constexpr float gameOverDelay = 2.0f;
    static bool clockRuns(const Tilemix::TMXGameController& c) { return c.timeRunning; }
    // At the time-up the player is shown the answer they did not find.
    static void beforeGameOver(Tilemix::TMXGameController& c) {
        if (auto* label = c.textHintObject.get()) label->setText(c.completeWord);
    }
};
