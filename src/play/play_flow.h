#pragma once

// The play flow of a puzzle screen, told once for every puzzle controller: the countdown and its time-up,
// the score label and its count-up, the high score, the frame step with the cursor and the pause button,
// pause and resume, the interstitial, the game-over and victory sequences, restart and main menu.
//
// How a controller uses it (the scrambled-word TMXGameController in wordpuzzle/ is the worked example):
//
// 1. Give the controller these public fields, under these names and types:
//      float time, timeLeft, score, scoreCount, highScore;      bool isGameOver, isPaused;
//      SceneNode timerIcon, cursor, pauseCanvas, gameOverCanvas, victoryCanvas, buttonBeforePause,
//                endPanelFocus,
//                soundSource;
//      play::ComponentRef<ImageView> timerBar;  play::ComponentRef<TextLabel> timerText, scoreText;
//      play::ShownNumber shownSeconds, shownScore;  // what timerText and scoreText were last given
//      SoundClip soundTimeUp, soundGameOver, soundVictory;
//      std::string confirmButton = "Submit", pauseButton = "Cancel", mainMenuLevelName = "KW_StartMenu";
//      UiFocus* eventSystem = nullptr;     // set-up: &engine().focus()
//      unsigned watchedChanges = 0;         // counted by every write of score, level, the end of game or
//                                           // the question, and by every jump of the clock
//      InterstitialHandle interstitial = 0;  AdRequest request;
//    (startCanvas too, if it calls showStartPanel).
// 2. Specialise play::PlayTraits<YourController> (play_traits.h) with the tabled differences:
//    countUpFactor (20 / 10), clockStartBonus (30 / 20), gameOverDelay (2 / 0.5), clockRuns(c)
//    (c.timeRunning / true) and beforeGameOver(c) (write the answer into the hint label / nothing).
// 3. Forward the controller's operations:
//      void onFrame() override { play::frameStep(*this); }
//      void Pause(bool showMenu) { play::pause(*this, showMenu); }
//      void Unpause() { play::unpause(*this); }
//      void UpdateTime() { play::updateTime(*this); }      void UpdateScore() { play::updateScore(*this); }
//      void ChangeScore(float v) { play::changeScore(*this, v); }
//      zipai::TimedSequence GameOver(float d) { return play::gameOver(*this, d); }   // the time-up calls it
//      zipai::TimedSequence Victory(float d) { return play::victory(*this, d); }
//      void Restart() { play::restart(*this); }            void MainMenu() { play::mainMenu(*this); }
//    The sequences are coroutine templates whose first parameter is the component, so the component owns
//    them: they die with its screen.
// 4. In set-up, in the controller's own order: play::createInterstitial(*this, "ads.<game>InterstitialUnit",
//    placeholder) first, play::readHighScore(*this), play::startClock(*this), and UpdateScore() once
//    scoreText is bound. The level-up is the controller's own.
//
// prefs::highScoreKey(screenName) (prefs_keys.h) is the one place that forms a high-score key.

#include "play/clock_and_score.h"
#include "play/component_ref.h"
#include "play/end_of_game.h"
#include "play/frame_step.h"
#include "play/interstitial.h"
#include "play/number_text.h"
#include "play/play_traits.h"
#include "play/prefs_keys.h"
#include "play/scene_helpers.h"
#include "play/shown_number.h"
