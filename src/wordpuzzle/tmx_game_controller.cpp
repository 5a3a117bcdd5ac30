/*
 * Sets up a word puzzle screen and answers small queries about its tiles and sound. Setup finds
 * scene nodes by name, keeps them in members that the shared play flow and the rest of the class
 * read, hides what must not show yet, then measures and shuffles the bank and starts the first
 * question. The order matters: labels are bound before the score and clock calls, and a provider
 * must have filled wordsWithHints before setup reads it. Measuring and shuffling both count with
 * the member index, so an earlier value does not survive them.
 */
#include "wordpuzzle/tmx_game_controller.h"

#include <utility>

#include "platform/audio_source.h"
#include "wordpuzzle/text_units.h"

namespace Tilemix {

using zipai::SceneNode;

// The registered names are strings, separate from the members: onSetup starts its sequence as
// "UpdateLevel", so a rename has to reach both places. The braces on wordsPerLevel and
// lettersIncrease limit them to 1 to 10000 and 0 to 100. Working members such as watchedChanges
// and solvedAs are not registered.
void TMXGameController::describe(zipai::SchemaBuilder<TMXGameController>& s) {
    s.state("words", &TMXGameController::words)
        .state("wordsWithHints", &TMXGameController::wordsWithHints)
        .state("textHintObject", &TMXGameController::textHintObject)
        .state("imageHintObject", &TMXGameController::imageHintObject)
        .state("buttonHint", &TMXGameController::buttonHint)
        .state("lettersGrid", &TMXGameController::lettersGrid)
        .state("letterDefault", &TMXGameController::letterDefault)
        .state("letterCurrent", &TMXGameController::letterCurrent)
        .state("currentWord", &TMXGameController::currentWord)
        .state("wordFoundIndex", &TMXGameController::wordFoundIndex)
        .state("longestWordLength", &TMXGameController::longestWordLength)
        .field("randomizeList", &TMXGameController::randomizeList)
        .state("lettersCount", &TMXGameController::lettersCount)
        .state("wordsInSentence", &TMXGameController::wordsInSentence)
        .field("wordsPerLevel", &TMXGameController::wordsPerLevel, {1, 10000})
        .state("wordsCount", &TMXGameController::wordsCount)
        .field("lettersIncrease", &TMXGameController::lettersIncrease, {0, 100})
        .field("bonusPerLevel", &TMXGameController::bonusPerLevel)
        .field("timeBonusPerLevel", &TMXGameController::timeBonusPerLevel)
        .field("time", &TMXGameController::time)
        .state("timeLeft", &TMXGameController::timeLeft)
        .state("timeRunning", &TMXGameController::timeRunning)
        .state("timerIcon", &TMXGameController::timerIcon)
        .state("timerBar", &TMXGameController::timerBar)
        .state("timerText", &TMXGameController::timerText)
        .state("timeBonusText", &TMXGameController::timeBonusText)
        .state("buttonHintText", &TMXGameController::buttonHintText)
        .state("completeWord", &TMXGameController::completeWord)
        .state("showHintAtStart", &TMXGameController::showHintAtStart)
        .state("hintBonusLoss", &TMXGameController::hintBonusLoss)
        .state("hintBonusLossCount", &TMXGameController::hintBonusLossCount)
        .state("currentLevel", &TMXGameController::currentLevel)
        .state("levelText", &TMXGameController::levelText)
        .field("levelNamePrefix", &TMXGameController::levelNamePrefix)
        .state("score", &TMXGameController::score)
        .state("scoreCount", &TMXGameController::scoreCount)
        .state("scoreText", &TMXGameController::scoreText)
        .state("highScore", &TMXGameController::highScore)
        .state("cursor", &TMXGameController::cursor)
        .field("startCanvas", &TMXGameController::startCanvas)
        .field("pauseCanvas", &TMXGameController::pauseCanvas)
        .field("gameOverCanvas", &TMXGameController::gameOverCanvas)
        .field("victoryCanvas", &TMXGameController::victoryCanvas)
        .field("questionObject", &TMXGameController::questionObject)
        .state("isGameOver", &TMXGameController::isGameOver)
        .field("mainMenuLevelName", &TMXGameController::mainMenuLevelName)
        .field("soundSelect", &TMXGameController::soundSelect)
        .field("soundCorrect", &TMXGameController::soundCorrect)
        .field("soundSwap", &TMXGameController::soundSwap)
        .field("soundTimeUp", &TMXGameController::soundTimeUp)
        .field("soundLevelUp", &TMXGameController::soundLevelUp)
        .field("soundGameOver", &TMXGameController::soundGameOver)
        .field("soundVictory", &TMXGameController::soundVictory)
        .field("soundSourceTag", &TMXGameController::soundSourceTag)
        .state("soundSource", &TMXGameController::soundSource)
        .field("confirmButton", &TMXGameController::confirmButton)
        .field("pauseButton", &TMXGameController::pauseButton)
        .state("isPaused", &TMXGameController::isPaused)
        .state("buttonBeforePause", &TMXGameController::buttonBeforePause)
        .state("isSwapping", &TMXGameController::isSwapping)
        .state("index", &TMXGameController::index)
        .state("interstitial", &TMXGameController::interstitial)
        .op("NextQuestion", &TMXGameController::NextQuestion)
        .op("SelectLetter", &TMXGameController::SelectLetter)
        .op("ShowHint", &TMXGameController::ShowHint)
        .op("Pronounce", &TMXGameController::Pronounce)
        .op("Pause", &TMXGameController::Pause)
        .op("Unpause", &TMXGameController::Unpause)
        .op("shareScreenShot", &TMXGameController::shareScreenShot)
        .op("UpdateTime", &TMXGameController::UpdateTime)
        .op("UpdateScore", &TMXGameController::UpdateScore)
        .op("ChangeScore", &TMXGameController::ChangeScore)
        .op("Restart", &TMXGameController::Restart)
        .op("MainMenu", &TMXGameController::MainMenu)
        .sequence("UpdateLevel", &TMXGameController::UpdateLevel)
        .sequence("CheckWord", &TMXGameController::CheckWord)
        .sequence("LevelUp", &TMXGameController::LevelUp)
        .sequence("GameOver", &TMXGameController::GameOver)
        .sequence("Victory", &TMXGameController::Victory);
}

void TMXGameController::onCreate() {
    zipai::play::showStartPanel(*this);
}

// Lookups are guarded one by one, so a scene without a cursor or a timer, for example, still gets
// through setup with those members left as they were.
void TMXGameController::onSetup() {
    zipai::Engine& e = engine();
    zipai::SceneTree& tree = e.tree();
    zipai::play::createInterstitial(*this, kInterstitialUnitSetting, kPlaceholderInterstitialUnit);
    e.input().setMultiTouchEnabled(false);
    eventSystem = &e.focus();
    for (SceneNode panel : {gameOverCanvas, victoryCanvas, pauseCanvas})
        if (panel) panel.setActive(false);
    showAfterAnswerButtons(false);

    if (SceneNode n = tree.find("ScoreText")) scoreText.bind(n);
    // Comes after the score label is bound, so that this first update has a label to write to.
    UpdateScore();
    if (SceneNode n = tree.find("LevelText")) levelText.bind(n);
    if (SceneNode n = tree.find("LettersGrid")) lettersGrid = n;
    if (SceneNode n = tree.find("LettersGrid/Letter")) letterDefault = n;
    zipai::play::readHighScore(*this);
    if (SceneNode icon = tree.find("TimerIcon")) {
        timerIcon = icon;
        if (SceneNode n = tree.find("TimerIcon/Bar")) timerBar.bind(n);
        if (SceneNode n = tree.find("TimerIcon/Text")) timerText.bind(n);
        // Looked up inside the timer branch: without a TimerIcon node, the bonus text is neither
        // bound nor hidden here.
        if (SceneNode n = tree.find("TimeBonusText")) {
            timeBonusText.bind(n);
            n.setActive(false);
        }
    }
    // Has to follow the timer lookups, or the clock would start with timerBar and timerText still
    // unbound.
    zipai::play::startClock(*this);
    if (SceneNode n = tree.find("Cursor")) {
        cursor = n;
        n.setActive(false);
    }
    if (SceneNode n = tree.find("TextHint")) {
        textHintObject.bind(n);
        n.setActive(false);
    }
    if (SceneNode n = tree.find("ImageHint")) {
        imageHintObject.bind(n);
        n.setActive(false);
    }
    // Must come after the two hint lookups, because the button gets its click callback only if a
    // text or an image hint was bound.
    if (SceneNode n = tree.find("ButtonHint")) {
        buttonHint.bind(n);
        if (SceneNode caption = tree.find("ButtonHint/Text")) buttonHintText.bind(caption);
        if (auto* label = buttonHintText.get()) label->setText(kHintCaption);
        // One callback whichever hint nodes exist. It holds the controller's node, not the controller, so
        // a click after the controller went away does nothing.
        if (auto* button = buttonHint.get(); button && (textHintObject || imageHintObject)) {
            button->addListener([self = node()] {
                if (auto* c = self.get<TMXGameController>()) c->ShowHint();
            });
        }
    }
    if (SceneNode n = tree.findWithTag(soundSourceTag)) soundSource = n;
    // Hides the template tile too, since letterDefault is itself a child of the grid. readTiles
    // skips hidden children, so the grid reads as an empty text until tiles are shown.
    for (SceneNode child : lettersGrid.childNodes())
        child.setActive(false);
    if (!lettersGrid) return;
    // With no bank, or one without entries, the rest of the screen is set up but no question is
    // started. This check also lets scanBank dereference the pointer.
    if (!wordsWithHints || wordsWithHints->empty()) return;
    scanBank();
    // The shuffle works in place and hands back the same bank, so anyone else holding the pointer
    // sees the new order as well.
    if (randomizeList) wordsWithHints = ShuffleWords(wordsWithHints);
    startSequence("UpdateLevel");
}

// Finds the longest and the shortest entry in one pass. lettersCount starts at 10000 and only
// comes down: "abc" brings it to 3, then "ab cd", counted as two words, brings it to 2. Neither
// limit is reset first, so a second call would only widen them. Empty words never lower
// lettersCount.
void TMXGameController::scanBank() {
    const WordBank& bank = *wordsWithHints;
    for (index = 0; index < static_cast<int>(bank.size()); ++index) {
        const std::string& w = bank[static_cast<size_t>(index)].word;
        // Counts text units, not bytes: "一一" takes 6 bytes in UTF-8 but gives 2.
        int n = text::utf16Length(w);
        if (n > longestWordLength) longestWordLength = n;
        if (text::containsSpace(w)) {
            // Two spaces in a row count an empty word between them, just as sayingTiles makes a
            // tile for it: "ab  cd" gives 3. The member keeps the count of the last saying
            // scanned, not the largest.
            wordsInSentence = 1 + text::countSpaces(w);
            // The word count can pass the text length only when the entry is nothing but spaces: "
            // " has length 1 but counts 2 words. For "ab cd" the length, 5, has already set the
            // higher limit.
            if (wordsInSentence > longestWordLength) longestWordLength = wordsInSentence;
            if (wordsInSentence < lettersCount && n >= 1) lettersCount = wordsInSentence;
        } else if (n < lettersCount && n >= 1) {
            lettersCount = n;
        }
    }
}

// A Fisher-Yates shuffle: once a position has been passed it is not touched again, which makes
// each order equally likely given a uniform draw. Only the bank's order table changes, not the
// rows it shares with other banks.
std::shared_ptr<WordBank> TMXGameController::ShuffleWords(std::shared_ptr<WordBank> bank) {
    WordBank& list = *bank;
    const int n = static_cast<int>(list.size());
    for (index = 0; index < n; ++index) {
        // The draw starts at index itself, so an entry may stay where it is. With n = 3 the draws
        // are from 0 to 2, then 1 to 2, then 2 alone.
        int r = engine().random().range(index, n);
        list.swapEntries(static_cast<size_t>(index), static_cast<size_t>(r));
    }
    return bank;
}

// Follows the grid's child order, which SwapLetters changes through the sibling indexes, so the
// result depends on that order and not on where the tiles are drawn.
std::string TMXGameController::readTiles() const {
    std::string reading;
    for (SceneNode child : lettersGrid.childNodes()) {
        if (!child.shown()) continue;
        SceneNode textNode = child.childNamed("Text");
        auto* label = textNode ? textNode.get<zipai::TextLabel>() : nullptr;
        const std::string t = label ? label->text() : std::string();
        // A tile with no Text child or no label counts as empty too. Tiles "b", "" and "a" read as
        // "b a", in line with what tileReadings gives for an empty tile.
        reading += t.empty() ? std::string(" ") : t;
    }
    return reading;
}

// A missing sound node, a node without an audio source and a volume of 0 all count as off.
bool TMXGameController::soundOn() const {
    auto* audio = soundSource ? soundSource.get<zipai::AudioSource>() : nullptr;
    return audio && audio->volume() > 0.0f;
}

// Hiding covers all three buttons, while showing passes over ButtonShare, so a share button that
// starts out visible is still hidden by the call in onSetup.
void TMXGameController::showAfterAnswerButtons(bool shown) {
    if (!questionObject) return;
    for (const char* name : {"ButtonVoice", "ButtonShare", "ButtonNext"}) {
        if (shown && std::string_view(name) == "ButtonShare") continue;  // sharing stays hidden
        if (SceneNode b = questionObject.childNamed(name)) b.setActive(shown);
    }
}

void TMXGameController::shareScreenShot() {
    CROneStepSharing();
}

// Sharing takes no picture and shares nothing yet; it only waits out the frame, as a capture would.
zipai::TimedSequence TMXGameController::CROneStepSharing() {
    co_await zipai::WaitEndOfFrame{};
}

}  // namespace Tilemix
