/*
 * Covers how input state changes over time and between frames. Most tests work on a bare
 * InputState and call update or endFrame themselves, which lets them choose the elapsed time and
 * the moment when one-frame flags are dropped. The last one sends input through the host and reads
 * it inside a component's frame step.
 */
#include <gmock/gmock.h>

#include "test_components.h"

namespace zipai::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

// The smoothed axes follow their target at 3 units a second and snap to 0 when the push reverses.
TEST(Input, SmoothedAxisFollowsItsTargetWhileTheRawAxisJumps) {
    InputState input;
    std::vector<float> smooth;
    auto frame = [&](float dt) {
        input.update(dt);
        smooth.push_back(input.axis("Horizontal"));
    };
    input.setAxisTarget("Horizontal", 1.0f);
    EXPECT_EQ(input.axisRaw("Horizontal"), 1.0f);
    // At 3 units a second, two steps of 0.1 give 0.3 and 0.6; the step of 0.5 would add 1.5 but
    // stops at the target, 1.
    frame(0.1f);
    frame(0.1f);
    frame(0.5f);
    input.setAxisTarget("Horizontal", -1.0f);
    // The push reverses, so the value drops from 1 to 0 first and then moves by 0.3 to -0.3;
    // without the snap it would read 0.7.
    frame(0.1f);
    input.setAxisTarget("Horizontal", 0.0f);
    // A target of 0 is no reversal: the value walks back from -0.3 to -0.15, and the next step
    // stops at 0 instead of overshooting.
    frame(0.05f);
    frame(0.1f);
    input.setAxisTarget("Horizontal", 5.0f);
    EXPECT_EQ(input.axisRaw("Horizontal"), 1.0f) << "clamped";
    EXPECT_THAT(smooth,
                Pointwise(FloatNear(1e-5f), std::vector<float>{0.3f, 0.6f, 1.0f, -0.3f, -0.15f, 0.0f}));
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
}

TEST(Input, FrameFlagsLastOneFrameAndHeldButtonsUntilReleased) {
    InputState input;
    input.pressButton("Submit");
    input.setRawAxis("Mouse X", 4.0f);
    input.setMouseButton0Down();
    input.setEscapeReleased();
    EXPECT_TRUE(input.buttonDown("Submit"));
    EXPECT_TRUE(input.buttonHeld("Submit"));
    EXPECT_FALSE(input.buttonDown("Cancel"));
    // A raw axis is readable at once, without an update, and is not limited to 1.
    EXPECT_EQ(input.axis("Mouse X"), 4.0f);
    EXPECT_TRUE(input.mouseButtonDown(0));
    EXPECT_FALSE(input.mouseButtonDown(1));
    EXPECT_TRUE(input.escapeReleased());
    input.endFrame();
    EXPECT_FALSE(input.buttonDown("Submit"));
    EXPECT_TRUE(input.buttonHeld("Submit"));
    EXPECT_EQ(input.axisRaw("Mouse X"), 0.0f);
    EXPECT_FALSE(input.mouseButtonDown(0));
    EXPECT_FALSE(input.escapeReleased());
    input.releaseButton("Submit");
    EXPECT_FALSE(input.buttonHeld("Submit"));
}

TEST(Input, MultiTouchSwitchedOffCountsAtMostOneTouch) {
    InputState input;
    input.setTouchCount(3);
    EXPECT_EQ(input.touchCount(), 3);
    // The limit also applies to a count set earlier. It is a cap and not a fixed value, as the
    // count of 0 below shows.
    input.setMultiTouchEnabled(false);
    EXPECT_EQ(input.touchCount(), 1);
    input.setTouchCount(0);
    EXPECT_EQ(input.touchCount(), 0);
}

using HostInput = EngineTest;

TEST_F(HostInput, ScriptedInputIsSeenDuringTheNextFrameOnly) {
    Probe& p = probeAt("P");
    std::vector<std::string> seen;
    p.onFrameDo = [&](Probe& self) {
        InputState& in = self.engine().input();
        std::string s;
        if (in.buttonDown("Cancel")) s += "cancel ";
        if (in.escapeReleased()) s += "escape ";
        if (in.touchCount() > 0) s += "touch" + std::to_string(in.touchCount()) + " ";
        if (in.axisRaw("Mouse X") != 0) s += "mouse ";
        seen.push_back(s);
    };
    host.press("Cancel");
    host.escape();
    host.touch(2);
    host.mouseMove(3, 0);
    // The second frame gets no new input, so its empty string shows that nothing was carried over.
    host.step(2);
    EXPECT_THAT(seen, ElementsAre("cancel escape touch2 mouse ", ""));
}

}  // namespace
}  // namespace zipai::test
