#pragma once

#include <algorithm>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/image_view.h"
#include "play/number_text.h"
#include "play/play_traits.h"
#include "play/prefs_keys.h"
#include "play/scene_helpers.h"
#include "play/shown_number.h"

// The countdown, the score label and its count-up, and the high-score read, for any puzzle controller
// with the shared field names (see play_flow.h).
namespace zipai::play {

// The score label shows the displayed count, never the score itself.
template <class C>
void updateScore(C& c) {
    if (auto* label = c.scoreText.get())
        c.shownScore.show(*label, scoreCountShown(c.scoreCount),
                          [&] { return scoreCountText(c.scoreCount); });
}

template <class C>
void changeScore(C& c, float changeValue) {
    c.score += changeValue;
    ++c.watchedChanges;
    updateScore(c);
}

// Closes a share of the gap between the displayed count and the score; never counts down.
template <class C>
void countUp(C& c) {
    if (!(c.scoreCount < c.score)) return;
    float t = std::clamp(c.engine().clock().deltaTime() * PlayTraits<C>::countUpFactor, 0.0f, 1.0f);
    c.scoreCount += (c.score - c.scoreCount) * t;
    updateScore(c);
}

template <class C>
void startClock(C& c) {
    c.timeLeft = c.time + PlayTraits<C>::clockStartBonus;
    ++c.watchedChanges;
}

template <class C>
void runClock(C& c) {
    if (c.timeLeft > 0.0f && PlayTraits<C>::clockRuns(c)) c.timeLeft -= c.engine().clock().deltaTime();
}

// Refreshes the bar and the seconds, and raises the time-up when the time is out. The game-over sequence
// sets isGameOver at once, and the frame step stops calling this then, so the time-up comes once.
template <class C>
void updateTime(C& c) {
    if (!c.timerIcon) return;
    if (auto* bar = c.timerBar.get()) bar->setFillAmount(c.timeLeft / c.time);
    if (auto* text = c.timerText.get())
        c.shownSeconds.show(*text, wholeSeconds(c.timeLeft), [&] { return wholeSecondsText(c.timeLeft); });
    if (c.timeLeft <= 0.0f) {
        PlayTraits<C>::beforeGameOver(c);
        c.GameOver(PlayTraits<C>::gameOverDelay);
        if (auto* anim = c.timerIcon.template get<AnimationPlayer>()) anim->playDefault();
        playOnce(c.soundSource, c.soundTimeUp);
    }
}

template <class C>
void readHighScore(C& c) {
    c.highScore = c.engine().prefs().getFloat(prefs::highScoreKey(c.engine().screens().activeName()), 0.0f);
}

}  // namespace zipai::play
