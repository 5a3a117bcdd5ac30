#pragma once

#include "platform/engine.h"
#include "play/clock_and_score.h"
#include "play/end_of_game.h"
#include "play/play_traits.h"

// The controllers' frame step, and pause and resume.
namespace zipai::play {

// Freezes timed play; with `showMenu` also shows the pause panel and hides the controller's own node, so
// its frame step stops until something calls unpause.
template <class C>
void pause(C& c, bool showMenu) {
    c.isPaused = true;
    c.engine().setTimeScale(0.0f);
    if (c.eventSystem) c.buttonBeforePause = c.eventSystem->focused();
    if (showMenu) {
        if (c.pauseCanvas) c.pauseCanvas.setActive(true);
        c.node().setActive(false);
    }
}

template <class C>
void unpause(C& c) {
    c.isPaused = false;
    c.engine().setTimeScale(1.0f);
    if (c.pauseCanvas) c.pauseCanvas.setActive(false);
    c.node().setActive(true);
    if (c.eventSystem) c.eventSystem->setFocus(c.buttonBeforePause);
}

// The start panel freezes play from the creation step, without the pause panel.
template <class C>
void showStartPanel(C& c) {
    if (!c.startCanvas) return;
    c.startCanvas.setActive(true);
    pause(c, false);
}

// The keyboard cursor appears with navigation input, hides with pointer or touch input, and sits on the
// focused control either way.
template <class C>
void moveCursor(C& c) {
    if (!c.cursor) return;
    const InputState& in = c.engine().input();
    if (in.axis("Horizontal") != 0.0f || in.axis("Vertical") != 0.0f) c.cursor.setActive(true);
    if (in.axisRaw("Mouse X") != 0.0f || in.axisRaw("Mouse Y") != 0.0f || in.mouseButtonDown(0) ||
        in.touchCount() >= 1)
        c.cursor.setActive(false);
    if (c.eventSystem)
        if (SceneNode focused = c.eventSystem->focused()) c.cursorPlacement.put(c.cursor, focused);
}

template <class C>
void frameStep(C& c) {
    countUp(c);
    const InputState& in = c.engine().input();
    if (c.isGameOver) {
        if (in.buttonDown(c.confirmButton) && !confirmWentToAnotherButton(c)) restart(c);
        if (in.buttonDown(c.pauseButton)) mainMenu(c);
        return;
    }
    moveCursor(c);
    runClock(c);
    updateTime(c);
    if (in.buttonDown(c.pauseButton)) {
        if (c.isPaused)
            unpause(c);
        else
            pause(c, true);
    }
}

}  // namespace zipai::play
