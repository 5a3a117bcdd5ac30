#include <gtest/gtest.h>

#include <string>

#include "hosts/kit/key_latch.h"

namespace zipai::kit {
namespace {

// What happened to key 1 between two frames ('d' down, 'u' up), and whether each of the next two
// frames reads it as down.
TEST(KeyLatch, AFrameSeesEveryPressThatHappenedSinceTheLastFrame) {
    struct Case {
        std::string before;   // events before the first frame
        std::string between;  // events between the first frame and the second
        bool first;
        bool second;
    };
    const Case cases[] = {
        {"d", "", true, true},      // held across both frames
        {"du", "", true, false},    // a tap shorter than a frame: one frame only
        {"dudu", "", true, false},  // two taps in one frame are one press
        {"d", "u", true, false},    // released before the second frame
        {"", "du", false, true},    // tapped between the two frames
        {"ud", "", true, true},     // a stray release before the press
        {"", "", false, false},
    };
    for (const Case& c : cases) {
        KeyLatch latch;
        auto play = [&](const std::string& events) {
            for (char e : events)
                e == 'd' ? latch.press(1) : latch.release(1);
        };
        play(c.before);
        EXPECT_EQ(latch.down(1), c.first) << c.before << "|" << c.between;
        latch.frameRead();
        play(c.between);
        EXPECT_EQ(latch.down(1), c.second) << c.before << "|" << c.between;
        EXPECT_FALSE(latch.down(2)) << "other keys are untouched";
    }
}

TEST(AxisLatch, AFlickBetweenTwoFramesCountsAtItsFurthestForOneFrame) {
    AxisLatch stick;
    stick.set(0, 0.4f);
    stick.set(0, -0.9f);  // swung through to the other side
    stick.set(0, 0.0f);   // and back in the dead zone before the frame
    EXPECT_EQ(stick.value(0), -0.9f);
    stick.frameRead();
    EXPECT_EQ(stick.value(0), 0.0f) << "the flick is over";

    stick.set(0, 0.6f);
    stick.set(0, 0.3f);
    EXPECT_EQ(stick.value(0), 0.3f) << "a stick held out reads where it is now";
    stick.frameRead();
    EXPECT_EQ(stick.value(0), 0.3f);
    EXPECT_EQ(stick.value(1), 0.0f);
}

}  // namespace
}  // namespace zipai::kit
