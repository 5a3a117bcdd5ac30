#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/timed_sequence.h"
#include "platform/ui_button.h"
#include "play/interstitial.h"
#include "play/number_text.h"
#include "play/prefs_keys.h"
#include "play/scene_helpers.h"

// The end sequences and the two ways off a puzzle screen. The level-up differs in substance between the
// puzzles, so each controller writes its own.
namespace zipai::play {

inline constexpr const char* kGameOverTitle = "遊戲結束";
inline constexpr const char* kVictoryTitle = "恭喜過關";
inline constexpr const char* kScorePrefix = "分數 ";
inline constexpr const char* kHighScorePrefix = "最高得分 ";

// Stores the score as the screen's high score when it is strictly greater.
template <class C>
void storeHighScore(C& c) {
    if (!(c.score > c.highScore)) return;
    c.highScore = c.score;
    c.engine().prefs().setFloat(prefs::highScoreKey(c.engine().screens().activeName()), c.score);
}

// What both end sequences do first once their wait is over: the interstitial, the title, the panel.
template <class C>
void openEndPanel(C& c, SceneNode panel, const char* title) {
    offerInterstitial(c);
    if (auto* label = labelAt(panel, "TextTitle")) label->setText(title);
    panel.setActive(true);
    if (c.eventSystem) c.endPanelFocus = c.eventSystem->focused();
}

// Whether the confirm button has already acted through the focus this frame: the focus rests on a
// selectable button of a shown end panel, other than the one the panel focused as it opened. That button's
// own click does what it says (選擇關卡 leaves for the level select), so the restart must not override it.
template <class C>
bool confirmWentToAnotherButton(const C& c) {
    if (!c.eventSystem) return false;
    SceneNode focused = c.eventSystem->focused();
    if (!focused || focused == c.endPanelFocus || !focused.shown()) return false;
    auto* button = focused.template get<UiButton>();
    if (!button || !button->selectable()) return false;
    for (SceneNode panel : {c.gameOverCanvas, c.victoryCanvas})
        for (SceneNode n = focused; n; n = n.parent())
            if (n == panel && panel.shown()) return true;
    return false;
}

// Stops the game at once, then after `delay` seconds of game time offers the interstitial and shows the
// game-over panel with the score and the high score. Without a panel nothing follows the stop, and no high
// score is stored.
template <class C>
TimedSequence gameOver(C& c, float delay) {
    c.isGameOver = true;
    ++c.watchedChanges;
    co_await WaitSeconds{delay};
    SceneNode panel = c.gameOverCanvas;
    if (!panel) co_return;
    openEndPanel(c, panel, kGameOverTitle);
    if (auto* scoreLabel = labelAt(panel, "ScoreTexts/TextScore"))
        scoreLabel->setText(kScorePrefix + generalNumberText(c.score));
    storeHighScore(c);
    if (auto* highLabel = labelAt(panel, "ScoreTexts/TextHighScore"))
        highLabel->setText(kHighScorePrefix + generalNumberText(c.highScore));
    playOnce(c.soundSource, c.soundGameOver);
}

// As gameOver with the victory panel; the scores are shown, and a high score stored, only when the panel
// carries both score labels.
template <class C>
TimedSequence victory(C& c, float delay) {
    c.isGameOver = true;
    ++c.watchedChanges;
    co_await WaitSeconds{delay};
    SceneNode panel = c.victoryCanvas;
    if (!panel) co_return;
    openEndPanel(c, panel, kVictoryTitle);
    TextLabel* scoreLabel = labelAt(panel, "ScoreTexts/TextScore");
    TextLabel* highLabel = labelAt(panel, "ScoreTexts/TextHighScore");
    if (scoreLabel && highLabel) {
        scoreLabel->setText(kScorePrefix + generalNumberText(c.score));
        storeHighScore(c);
        highLabel->setText(kHighScorePrefix + generalNumberText(c.highScore));
    }
    playOnce(c.soundSource, c.soundVictory);
}

// Loads the active screen afresh. The time scale is left as it is.
template <class C>
void restart(C& c) {
    SceneLoader& screens = c.engine().screens();
    screens.load(std::string(screens.activeName()));
}

template <class C>
void mainMenu(C& c) {
    c.engine().screens().load(c.mainMenuLevelName);
}

}  // namespace zipai::play
