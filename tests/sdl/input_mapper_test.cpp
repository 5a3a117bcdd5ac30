/*
 * Feeds handmade SDL events to an InputMapper and checks what an InputState then reports: axes,
 * named buttons, the escape release, pointer events and touches. Events go in through handle,
 * beginFrame brings the axes and touches up to date for a frame, and endFrame ends what lasts for
 * one frame only. Buttons, the escape release and mouse clicks can be read straight after handle.
 * Several tests put a press and its release between two frames, where sampling only the held state
 * would lose them.
 */
#include <gtest/gtest.h>

#include "hosts/sdl/input_mapper.h"

namespace zipai::sdl {
namespace {

// Only the scancode says which key it is; keysym.sym is not set. The tests therefore speak of key
// positions, not of the letters of a keyboard layout.
SDL_Event key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The position is in window points, not pixels. A `which` of 0 marks a real mouse, as SDL gives
// the mouse events it makes from touches an id of their own.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Unlike the mouse's points, x and y are fractions of the window from 0 to 1, as SDL reports
// fingers.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A 360 x 640 point window on a screen of two pixels per point: 720 x 1280 pixels, the canvas at scale 1.
struct InputMapperTest : ::testing::Test {
    void SetUp() override { mapper.setGeometry(kit::fitCanvas(720, 1280, 720, 1280), 2.0f, 2.0f, 720, 1280); }
    InputMapper mapper;
    InputState input;
    // Leaves out endFrame, so that a test can still read what lasts one frame; the test calls
    // endFrame itself when it is done.
    void frame() {
        mapper.beginFrame(input);
        input.update(1.0f);  // a whole second: smoothed axes reach their targets
    }
};

TEST_F(InputMapperTest, ArrowsAndWasdSteerTheSmoothedAxes) {
    struct Case {
        std::vector<SDL_Scancode> held;
        float horizontal;
        float vertical;
    };
    // Opposite keys cancel out, even from different sets (Left with D), and two keys for one
    // direction (W with Up) still give 1, not 2.
    const Case cases[] = {
        {{SDL_SCANCODE_RIGHT}, 1, 0},
        {{SDL_SCANCODE_A}, -1, 0},
        {{SDL_SCANCODE_UP}, 0, 1},  // up is positive
        {{SDL_SCANCODE_S}, 0, -1},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_D}, 0, 0},
        {{SDL_SCANCODE_W, SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT}, 1, 1},
    };
    for (const Case& c : cases) {
        for (auto code : c.held)
            mapper.handle(key(SDL_KEYDOWN, code), input);
        frame();
        EXPECT_EQ(input.axisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(input.axisRaw("Vertical"), c.vertical);
        EXPECT_EQ(input.axis("Horizontal"), c.horizontal) << "smoothed towards it";
        for (auto code : c.held)
            mapper.handle(key(SDL_KEYUP, code), input);
        // A second frame with all keys up lets the smoothed axes return to rest; otherwise the
        // next case would start from this one's values.
        frame();
        input.endFrame();
        // Still true with every key released: it tells what was used last, not what is held.
        EXPECT_TRUE(mapper.usingKeys());
    }
}

TEST_F(InputMapperTest, KeysPressTheNamedButtons) {
    struct Case {
        SDL_Scancode code;
        const char* button;
    };
    const Case cases[] = {{SDL_SCANCODE_RETURN, "Submit"},   {SDL_SCANCODE_SPACE, "Submit"},
                          {SDL_SCANCODE_KP_ENTER, "Submit"}, {SDL_SCANCODE_P, "Cancel"},
                          {SDL_SCANCODE_PAUSE, "Cancel"},    {SDL_SCANCODE_BACKSPACE, "Cancel"}};
    for (const Case& c : cases) {
        mapper.handle(key(SDL_KEYDOWN, c.code), input);
        EXPECT_TRUE(input.buttonDown(c.button)) << c.button;
        input.endFrame();
        // Sent after endFrame, when the first press no longer counts as down, so a true here could
        // come only from the repeat.
        mapper.handle(key(SDL_KEYDOWN, c.code, true), input);
        EXPECT_FALSE(input.buttonDown(c.button)) << "a held key's repeats press nothing";
        mapper.handle(key(SDL_KEYUP, c.code), input);
        EXPECT_FALSE(input.buttonHeld(c.button));
        input.endFrame();
    }
}

TEST_F(InputMapperTest, OnlyEscapeReportsItsRelease) {
    // A release without a press, sent first, while no Escape has yet touched the state.
    mapper.handle(key(SDL_KEYUP, SDL_SCANCODE_BACKSPACE), input);
    EXPECT_FALSE(input.escapeReleased());
    mapper.handle(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), input);
    EXPECT_FALSE(input.escapeReleased()) << "on release, not on press";
    mapper.handle(key(SDL_KEYUP, SDL_SCANCODE_ESCAPE), input);
    EXPECT_TRUE(input.escapeReleased());
}

TEST_F(InputMapperTest, EscapeAndBackAreTheBackAndNeverThePause) {
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        mapper.handle(key(SDL_KEYDOWN, code), input);
        mapper.handle(key(SDL_KEYUP, code), input);
        EXPECT_TRUE(input.escapeReleased()) << code;
        EXPECT_FALSE(input.buttonDown("Cancel")) << "leaving is not also pausing";
        EXPECT_FALSE(input.buttonDown("Submit"));
        // Clears the release flag, so that the second key has to raise it by itself.
        input.endFrame();
    }
}

TEST_F(InputMapperTest, ADirectionTappedBetweenTwoFramesSteersTheNextFrameOnly) {
    struct Case {
        SDL_Scancode code;
        float horizontal;
        float vertical;
    };
    const Case cases[] = {{SDL_SCANCODE_RIGHT, 1, 0},
                          {SDL_SCANCODE_A, -1, 0},
                          {SDL_SCANCODE_UP, 0, 1},
                          {SDL_SCANCODE_S, 0, -1}};
    for (const Case& c : cases) {
        mapper.handle(key(SDL_KEYDOWN, c.code), input);
        mapper.handle(key(SDL_KEYUP, c.code), input);  // a 10 ms tap: no frame saw the key held
        // Called directly instead of through frame(), as only the raw axes are read and no
        // smoothing is needed. No key is held by now, so the mapper must have remembered the
        // press.
        mapper.beginFrame(input);
        EXPECT_EQ(input.axisRaw("Horizontal"), c.horizontal) << c.code;
        EXPECT_EQ(input.axisRaw("Vertical"), c.vertical) << c.code;
        input.endFrame();
        mapper.beginFrame(input);
        EXPECT_EQ(input.axisRaw("Horizontal"), 0.0f) << "the tap is over: one frame only";
        EXPECT_EQ(input.axisRaw("Vertical"), 0.0f);
        input.endFrame();
    }
}

TEST_F(InputMapperTest, AHeldDirectionStaysUntilReleasedAndARepeatAddsNothing) {
    mapper.handle(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT), input);
    for (int frame = 0; frame < 3; ++frame) {
        // The repeat comes before each beginFrame; if it counted as a new press, the last one
        // could outlive the release below as a tap.
        mapper.handle(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, true), input);
        mapper.beginFrame(input);
        EXPECT_EQ(input.axisRaw("Horizontal"), -1.0f) << frame;
        input.endFrame();
    }
    mapper.handle(key(SDL_KEYUP, SDL_SCANCODE_LEFT), input);
    // The difference from a tap: earlier frames have already seen this press, so its release takes
    // effect at once.
    mapper.beginFrame(input);
    EXPECT_EQ(input.axisRaw("Horizontal"), 0.0f) << "a key held across frames is not latched after it";
}

TEST_F(InputMapperTest, AButtonTappedBetweenTwoFramesIsDownInTheNextFrame) {
    mapper.handle(key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), input);
    mapper.handle(key(SDL_KEYUP, SDL_SCANCODE_RETURN), input);
    mapper.beginFrame(input);
    EXPECT_TRUE(input.buttonDown("Submit"));
    // Down and held part ways here: the press is reported until endFrame, though the key is
    // already up.
    EXPECT_FALSE(input.buttonHeld("Submit"));
    input.endFrame();
    EXPECT_FALSE(input.buttonDown("Submit"));
}

TEST_F(InputMapperTest, MouseClicksArriveInCanvasUnits) {
    mapper.handle(mouse(SDL_MOUSEBUTTONDOWN, 90, 160), input);
    mapper.handle(mouse(SDL_MOUSEBUTTONUP, 90, 160), input);
    ASSERT_EQ(input.pointerEvents().size(), 2u);
    EXPECT_EQ(input.pointerEvents()[0].kind, PointerEvent::Kind::Down);
    // 90 x 2 = 180 and 160 x 2 = 320 pixels, which the canvas at scale 1 leaves as they are.
    EXPECT_EQ(input.pointerEvents()[0].position, (Vec2{180, 320})) << "points to pixels to canvas";
    EXPECT_TRUE(input.mouseButtonDown(0));
    EXPECT_FALSE(mapper.usingKeys());
}

TEST_F(InputMapperTest, FingersGiveThePointerAndTheTouchCount) {
    mapper.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), input);
    mapper.handle(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), input);
    frame();
    EXPECT_EQ(input.touchCount(), 2);
    ASSERT_EQ(input.pointerEvents().size(), 1u) << "the first finger is the pointer";
    // 0.5 x 720 = 360 and 0.25 x 1280 = 320.
    EXPECT_EQ(input.pointerEvents()[0].position, (Vec2{360, 320}));
    input.endFrame();
    // Finger 8 goes first and adds no pointer event; the single Up below comes from finger 7, the
    // pointer.
    mapper.handle(finger(SDL_FINGERUP, 8, 0.1f, 0.1f), input);
    mapper.handle(finger(SDL_FINGERUP, 7, 0.5f, 0.25f), input);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
    ASSERT_EQ(input.pointerEvents().size(), 1u);
    EXPECT_EQ(input.pointerEvents()[0].kind, PointerEvent::Kind::Up);
    input.endFrame();
    // A tap that starts and ends between two frames still shows in the next one.
    mapper.handle(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f), input);
    mapper.handle(finger(SDL_FINGERUP, 9, 0.5f, 0.5f), input);
    frame();
    // Counts 1 although the finger has already left, so that a quick tap is not lost.
    EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(InputMapperTest, PointerMotionIsTheRawMouseAxes) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = 3;
    e.motion.yrel = 5;
    mapper.handle(e, input);
    // The same move again, to show that moves within a frame add up: (5 + 5) x 2 = 20 downwards,
    // which the axis reports as -20.
    mapper.handle(e, input);
    frame();
    EXPECT_EQ(input.axisRaw("Mouse X"), 12.0f) << "two moves of 3 points = 12 canvas units";
    EXPECT_EQ(input.axisRaw("Mouse Y"), -20.0f) << "up is positive";
    input.endFrame();
    frame();
    EXPECT_EQ(input.axisRaw("Mouse X"), 0.0f) << "raw axes last one frame";
}

}  // namespace
}  // namespace zipai::sdl
