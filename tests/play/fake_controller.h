#pragma once

#include "platform/engine.h"
#include "play/cursor_placement.h"
#include "play/play_flow.h"

// The smallest controller the play flow works on: the shared fields, traits of its own, and nothing of
// either puzzle. It pins that the flow depends on those fields and the traits alone.
struct FakeController : zipai::Component {
    static void describe(zipai::SchemaBuilder<FakeController>& s) {
        s.field("time", &FakeController::time)
            .state("timeLeft", &FakeController::timeLeft)
            .state("score", &FakeController::score)
            .state("isGameOver", &FakeController::isGameOver)
            .sequence("GameOver", &FakeController::GameOver)
            .sequence("Victory", &FakeController::Victory);
    }
    void onFrame() override { zipai::play::frameStep(*this); }
    zipai::TimedSequence GameOver(float d) { return zipai::play::gameOver(*this, d); }
    zipai::TimedSequence Victory(float d) { return zipai::play::victory(*this, d); }

    float time = 10, timeLeft = 0, score = 0, scoreCount = 0, highScore = 0;
    bool isGameOver = false, isPaused = false, clockOn = true;
    zipai::SceneNode timerIcon, cursor, startCanvas, pauseCanvas, gameOverCanvas, victoryCanvas,
        buttonBeforePause, endPanelFocus, soundSource;
    zipai::play::ComponentRef<zipai::ImageView> timerBar;
    zipai::play::ComponentRef<zipai::TextLabel> timerText, scoreText;
    zipai::play::ShownNumber shownSeconds, shownScore;
    zipai::play::CursorPlacement cursorPlacement;
    unsigned watchedChanges = 0;
    zipai::SoundClip soundTimeUp, soundGameOver, soundVictory;
    std::string confirmButton = "Submit", pauseButton = "Cancel", mainMenuLevelName = "KW_StartMenu";
    zipai::UiFocus* eventSystem = nullptr;
    zipai::InterstitialHandle interstitial = 0;
    zipai::AdRequest request;
    int timeUpPreSteps = 0;
};

template <>
struct zipai::play::PlayTraits<FakeController> {
    static constexpr float countUpFactor = 10.0f;
    static constexpr float clockStartBonus = 20.0f;
    static constexpr float gameOverDelay = 0.5f;
    static bool clockRuns(const FakeController& c) { return c.clockOn; }
    static void beforeGameOver(FakeController& c) { ++c.timeUpPreSteps; }
};
