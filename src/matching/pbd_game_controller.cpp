/*
 * Describes the controller to the content schema, sets up a matching screen and forwards the
 * common play flow to the zipai::play functions. onSetup binds the labels and nodes it finds by
 * name, starts the clock, then chooses the mode from the first bank that holds pairs, shuffles
 * that bank if asked and lays out the first board. After that onFrame moves the screen on, while
 * SelectObject and LevelUp work through the bank using the pairsType chosen here.
 */
#include "matching/pbd_game_controller.h"

#include <utility>

#include "matching/matching_checks.h"
#include "matching/matching_traits.h"
#include "platform/engine.h"
#include "play/play_flow.h"

namespace Pairboard {

namespace {
// Serves until content/settings.json names the matching interstitial's ad unit.
const std::string kPlaceholderInterstitialUnit = "placeholder-pairboard-interstitial";
const char* const kInterstitialUnitSetting = "ads.pairboardInterstitialUnit";
}  // namespace

// Values given as field are configured in content; those given as state are filled in by the
// running game. A negative pairsIncrease is within its range, so boards may shrink, and
// checkMatchingContent reports sizes that would reach zero. Members such as watchedChanges and
// pairsMatched are not listed here.
void PBDGameController::describe(zipai::SchemaBuilder<PBDGameController>& s) {
    s.state("pairsType", &PBDGameController::pairsType)
        .field("pairs", &PBDGameController::pairs)
        .field("pairsTextText", &PBDGameController::pairsTextText)
        .field("defaultButton", &PBDGameController::defaultButton)
        .field("firstGroup", &PBDGameController::firstGroup)
        .field("secondGroup", &PBDGameController::secondGroup)
        .field("randomizePairs", &PBDGameController::randomizePairs)
        .field("bonusPerLevel", &PBDGameController::bonusPerLevel)
        .state("currentLevel", &PBDGameController::currentLevel)
        .state("levelText", &PBDGameController::levelText)
        .field("levelNamePrefix", &PBDGameController::levelNamePrefix)
        .state("pairsArray", &PBDGameController::pairsArray)
        .state("currentPair", &PBDGameController::currentPair)
        .state("pairsLeft", &PBDGameController::pairsLeft)
        // A board's slots are allocated by pairsCount; 100 pairs is far more than a phone shows.
        .field("pairsCount", &PBDGameController::pairsCount, {1, 100})
        .field("pairsIncrease", &PBDGameController::pairsIncrease, {-100, 100})
        .field("pairsMaximum", &PBDGameController::pairsMaximum, {1, 100})
        .state("firstOfPair", &PBDGameController::firstOfPair)
        .state("firstObject", &PBDGameController::firstObject)
        .state("score", &PBDGameController::score)
        .state("scoreCount", &PBDGameController::scoreCount)
        .state("scoreText", &PBDGameController::scoreText)
        .state("highScore", &PBDGameController::highScore)
        .field("time", &PBDGameController::time)
        .state("timeLeft", &PBDGameController::timeLeft)
        .state("timerIcon", &PBDGameController::timerIcon)
        .state("timerBar", &PBDGameController::timerBar)
        .state("timerText", &PBDGameController::timerText)
        .state("cursor", &PBDGameController::cursor)
        .field("pauseCanvas", &PBDGameController::pauseCanvas)
        .field("gameOverCanvas", &PBDGameController::gameOverCanvas)
        .field("victoryCanvas", &PBDGameController::victoryCanvas)
        .state("isGameOver", &PBDGameController::isGameOver)
        .field("mainMenuLevelName", &PBDGameController::mainMenuLevelName)
        .field("soundSelect", &PBDGameController::soundSelect)
        .field("soundCorrect", &PBDGameController::soundCorrect)
        .field("soundWrong", &PBDGameController::soundWrong)
        .field("soundTimeUp", &PBDGameController::soundTimeUp)
        .field("soundLevelUp", &PBDGameController::soundLevelUp)
        .field("soundGameOver", &PBDGameController::soundGameOver)
        .field("soundVictory", &PBDGameController::soundVictory)
        .field("soundSourceTag", &PBDGameController::soundSourceTag)
        .state("soundSource", &PBDGameController::soundSource)
        .field("confirmButton", &PBDGameController::confirmButton)
        .field("pauseButton", &PBDGameController::pauseButton)
        .state("isPaused", &PBDGameController::isPaused)
        .state("buttonBeforePause", &PBDGameController::buttonBeforePause)
        .state("index", &PBDGameController::index)
        .state("interstitial", &PBDGameController::interstitial)
        .op("SelectObject", &PBDGameController::SelectObject)
        .op("Pause", &PBDGameController::Pause)
        .op("Unpause", &PBDGameController::Unpause)
        .op("Restart", &PBDGameController::Restart)
        .op("MainMenu", &PBDGameController::MainMenu)
        .sequence("LevelUp", &PBDGameController::LevelUp)
        .check(checkMatchingContent);
}

// Scene nodes looked up by name or tag are optional: when one is not found, its reference simply
// stays unset and set-up goes on.
void PBDGameController::onSetup() {
    zipai::Engine& e = engine();
    zipai::SceneTree& tree = e.tree();
    zipai::play::createInterstitial(*this, kInterstitialUnitSetting, kPlaceholderInterstitialUnit);
    e.input().setMultiTouchEnabled(false);
    eventSystem = &e.focus();
    if (gameOverCanvas) gameOverCanvas.setActive(false);
    if (victoryCanvas) victoryCanvas.setActive(false);
    if (pauseCanvas) pauseCanvas.setActive(false);

    // The label is bound before UpdateScore so that the starting score has somewhere to be shown.
    if (zipai::SceneNode n = tree.find("ScoreText")) scoreText.bind(n);
    UpdateScore();
    if (zipai::SceneNode n = tree.find("LevelText")) levelText.bind(n);
    zipai::play::readHighScore(*this);
    // The bar and the countdown text are looked up by their path under the icon, so without a
    // TimerIcon both stay unbound.
    if (zipai::SceneNode icon = tree.find("TimerIcon")) {
        timerIcon = icon;
        if (zipai::SceneNode n = tree.find("TimerIcon/Bar")) timerBar.bind(n);
        if (zipai::SceneNode n = tree.find("TimerIcon/Text")) timerText.bind(n);
    }
    if (zipai::SceneNode n = tree.find("Cursor")) {
        cursor = n;
        cursor.setActive(false);
    }
    zipai::play::startClock(*this);
    if (zipai::SceneNode n = tree.findWithTag(soundSourceTag)) soundSource = n;

    // The picture bank wins when both hold pairs. pairsType must be set before play begins, since
    // pairMatches, modeBankSize and LevelUp all branch on it. If both banks are empty it stays
    // empty and no board is laid out.
    if (pairs && !pairs->empty()) {
        pairsType = "ImageText";
        // The shuffle happens once, before the first board. currentPair counts through the bank
        // across levels, so reordering it later could bring back pairs already played and lose
        // others. A provider sharing the list sees the new order too.
        if (randomizePairs) ShuffleSpritePairs(*pairs);
        UpdateLevel();
    } else if (pairsTextText && !pairsTextText->empty()) {
        pairsType = "TextText";
        if (randomizePairs) ShuffleTextTextPairs(*pairsTextText);
        UpdateLevelTextText();
    }
}

namespace {
// Every position swaps with one drawn from itself to the end, so exactly n numbers are drawn, in order.
template <class List>
List& shuffleInPlace(List& list, int& index, zipai::Random& random) {
    const int n = static_cast<int>(list.size());
    // The counter is the controller's own index field, so it is left at n afterwards, or at 0 for
    // an empty list. With A, B, C and draws of 2, 1, 2 the list becomes C, B, A.
    for (index = 0; index < n; ++index) {
        // The entry is copied out first because the next assignment overwrites its slot. If r
        // equals index, it is simply put back.
        auto kept = list[static_cast<std::size_t>(index)];
        // The upper bound n is excluded. The last position has only one number to draw, but
        // leaving that draw out would shift every later number taken from the same generator.
        int r = random.range(index, n);
        list[static_cast<std::size_t>(index)] = list[static_cast<std::size_t>(r)];
        list[static_cast<std::size_t>(r)] = std::move(kept);
    }
    return list;
}
}  // namespace

// The bank itself is reordered and the returned reference is that same list, not a copy.
SpriteBank& PBDGameController::ShuffleSpritePairs(SpriteBank& list) {
    return shuffleInPlace(list, index, engine().random());
}

TextTextBank& PBDGameController::ShuffleTextTextPairs(TextTextBank& list) {
    return shuffleInPlace(list, index, engine().random());
}

// What differs for this screen comes from the PlayTraits specialization in matching_traits.h. It
// has to be declared before any use that would instantiate the general template, so keep that
// include.
void PBDGameController::onFrame() {
    zipai::play::frameStep(*this);
}
void PBDGameController::Pause(bool showMenu) {
    zipai::play::pause(*this, showMenu);
}
void PBDGameController::Unpause() {
    zipai::play::unpause(*this);
}
void PBDGameController::UpdateTime() {
    zipai::play::updateTime(*this);
}
// Matched pairs do not come through here: SelectObject adds bonusPerLevel to score itself and then
// calls UpdateScore.
void PBDGameController::ChangeScore(float changeValue) {
    zipai::play::changeScore(*this, changeValue);
}
void PBDGameController::UpdateScore() {
    zipai::play::updateScore(*this);
}
// This is not a coroutine itself; it hands the sequence made by gameOver straight to the caller.
zipai::TimedSequence PBDGameController::GameOver(float delay) {
    return zipai::play::gameOver(*this, delay);
}
// LevelUp calls this with a delay of 0.5 once currentPair has reached the size of the bank, and
// does not keep the returned sequence.
zipai::TimedSequence PBDGameController::Victory(float delay) {
    return zipai::play::victory(*this, delay);
}
void PBDGameController::Restart() {
    zipai::play::restart(*this);
}
// The screen's name comes from mainMenuLevelName, which checkMatchingContent looks up beforehand
// when a screen source is present.
void PBDGameController::MainMenu() {
    zipai::play::mainMenu(*this);
}

}  // namespace Pairboard
