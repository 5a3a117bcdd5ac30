/*
 * Drives a SpeechQueue with a fake synthesiser and a fake output, so no voice or sound device is
 * needed. A text such as "#2" becomes one sample holding 2, so the heard list tells which texts
 * were played and in what order. A text goes on playing until the test calls finish or the output
 * is halted. The queue works on while the test waits, so results are polled for up to three
 * seconds.
 */
#include <gtest/gtest.h>

#include "host_kit/speech_fakes.h"
#include "hosts/kit/speech_queue.h"

namespace zipai::kit {
namespace {

using namespace std::chrono_literals;
using testing::FakeOutput;
using testing::FakeSynthesiser;
using testing::waitUntil;

TEST(SpeechQueue, EachTextIsHeardAfterThePreviousOneEnds) {
    FakeSynthesiser synth;
    FakeOutput out;
    SpeechQueue queue(synth, out);
    queue.add("#1", "v");
    queue.add("#2", "v");
    queue.add("#3", "v");
    ASSERT_TRUE(waitUntil([&] { return out.heardSoFar().size() == 1; }));
    // Nothing signals that a text was not played, so the pause gives a second one time to turn up
    // wrongly.
    std::this_thread::sleep_for(40ms);
    EXPECT_EQ(out.heardSoFar(), std::vector<int>{1}) << "the second waits while the first is heard";
    out.finish();
    ASSERT_TRUE(waitUntil([&] { return out.heardSoFar().size() == 2; }));
    out.finish();
    ASSERT_TRUE(waitUntil([&] { return out.heardSoFar().size() == 3; }));
    out.finish();
    EXPECT_TRUE(waitUntil([&] { return queue.idle(); }));
    EXPECT_EQ(out.heardSoFar(), (std::vector<int>{1, 2, 3}));
}

TEST(SpeechQueue, StopCutsOffWhatIsHeardAndClearsTheQueue) {
    FakeSynthesiser synth;
    FakeOutput out;
    SpeechQueue queue(synth, out);
    queue.add("#1", "v");
    queue.add("#2", "v");
    queue.add("#3", "v");
    ASSERT_TRUE(waitUntil([&] { return out.heardSoFar().size() == 1; }));
    queue.stop();
    EXPECT_FALSE(out.playing()) << "cut off at once";
    EXPECT_GE(out.halts, 1);
    EXPECT_TRUE(waitUntil([&] { return queue.idle(); }));
    queue.add("#4", "v");
    ASSERT_TRUE(waitUntil([&] { return out.heardSoFar().size() == 2; }));
    EXPECT_EQ(out.heardSoFar(), (std::vector<int>{1, 4})) << "the cleared texts are never heard";
}

TEST(SpeechQueue, StopDuringSynthesisDropsThatText) {
    FakeSynthesiser synth;
    synth.holdAtGate = true;
    FakeOutput out;
    SpeechQueue queue(synth, out);
    queue.add("#1", "v");
    ASSERT_TRUE(waitUntil([&] { return synth.started.load(); }));
    queue.stop();
    // The gate is still closed, so the fake can leave its loop only through cancelled(); it sets
    // sawCancel after that, which is why the flag is read once the queue is idle.
    ASSERT_TRUE(waitUntil([&] { return queue.idle(); }));
    EXPECT_TRUE(synth.sawCancel) << "the synthesis was told to stop";
    synth.holdAtGate = false;
    queue.add("#2", "v");
    ASSERT_TRUE(waitUntil([&] { return out.heardSoFar().size() == 1; }));
    EXPECT_EQ(out.heardSoFar(), std::vector<int>{2});
}

}  // namespace
}  // namespace zipai::kit
