/*
 * Checks timed sequences, which are coroutines owned by a component, together with delayed calls
 * and the clock that drives both. A sequence runs at once up to its first co_await; after that
 * host.step() resumes it when its seconds, fixed step or end of frame has come. Seconds are game
 * time, so time scale 0 holds them still. Frames last 1/60 s, and the tests count them to find the
 * exact frame in which a wait ends.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "platform/text_label.h"
#include "test_components.h"

namespace zipai::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using Sequences = EngineTest;

// Callers drop the returned TimedSequence: the sequence goes on waiting without it, until its time
// comes or the node of its component is removed.
TimedSequence waitThenNote(Probe& p, float seconds) {
    p.note("begin");
    co_await WaitSeconds{seconds};
    p.note("end");
}

// Counts fixed steps forever and keeps the duration the clock reported inside each.
TimedSequence countFixedSteps(Probe& p, std::vector<float>* durations) {
    // The loop has no exit, so the sequence ends only by being destroyed. A resume outside a fixed
    // step records nothing and shows up as a missing entry in the caller's list.
    for (;;) {
        co_await WaitFixedStep{};
        if (p.engine().clock().inFixedStep()) durations->push_back(p.engine().clock().deltaTime());
    }
}

TEST_F(Sequences, FirstStepRunsInsideTheStartingCall) {
    Probe& p = probeAt("P");
    // Drops the create and enable entries that making the probe has written.
    journal().clear();
    waitThenNote(p, 1.0f);
    EXPECT_THAT(journal(), ElementsAre("P.begin"));
}

TEST_F(Sequences, WaitInSecondsEndsOnceThatMuchGameTimeHasPassed) {
    Probe& p = probeAt("P");
    waitThenNote(p, 0.25f);  // 15 frames of 1/60 s
    // 14 frames make 0.233 s, just short of the wait; the 15th reaches 0.25 s.
    host.step(14);
    EXPECT_EQ(journalCount("P.end"), 0);
    host.step();
    EXPECT_EQ(journalCount("P.end"), 1);
}

TEST_F(Sequences, WaitOfZeroSecondsResumesInTheNextFrameNotTheSame) {
    Probe& p = probeAt("P");
    p.onFrameDo = [](Probe& self) {
        // Starting from inside the frame step matters: the zero wait is already over in this frame
        // and must still hold until the next one.
        if (self.engine().frameCount() == 1) waitThenNote(self, 0.0f);
    };
    host.step();
    EXPECT_EQ(journalCount("P.end"), 0);
    host.step();
    EXPECT_EQ(journalCount("P.end"), 1);
}

TEST_F(Sequences, AtTimeScaleZeroSecondsWaitsDelayedCallsAndFixedStepsStandStill) {
    Probe& p = probeAt("P");
    std::vector<float> fixed;
    engine().setTimeScale(0.0f);
    waitThenNote(p, 0.1f);
    countFixedSteps(p, &fixed);
    p.invoke("Ping", 0.1f);
    // Two seconds of frames, twenty times the waits of 0.1 s, and none of it counts as game time.
    host.step(120);
    EXPECT_EQ(journalCount("P.end"), 0);
    EXPECT_EQ(journalCount("P.Ping"), 0);
    EXPECT_TRUE(fixed.empty());
    EXPECT_EQ(engine().clock().deltaTime(), 0.0f);

    engine().setTimeScale(1.0f);
    host.step(6);  // 0.1 s: the wait ends, five fixed steps of 0.02 s
    EXPECT_EQ(journalCount("P.end"), 1);
    EXPECT_EQ(journalCount("P.Ping"), 1);
    EXPECT_THAT(fixed, ElementsAre(0.02f, 0.02f, 0.02f, 0.02f, 0.02f));
}

TEST_F(Sequences, FrameStepSeesTheScaledFrameDurationAndFixedStepItsOwn) {
    // Six frames make 0.1 s, which holds two fixed steps of 0.05 s. Each kind of step must read
    // its own duration from the same deltaTime().
    engine().clock().setFixedDeltaTime(0.05f);
    Probe& p = probeAt("P");
    std::vector<float> inFrame;
    std::vector<float> fixed;
    p.onFrameDo = [&inFrame](Probe& self) { inFrame.push_back(self.engine().clock().deltaTime()); };
    countFixedSteps(p, &fixed);
    host.step(6);
    EXPECT_THAT(inFrame, ::testing::Each(static_cast<float>(1.0 / 60.0)));
    EXPECT_THAT(fixed, ElementsAre(0.05f, 0.05f));
}

// The handles are passed by value and still tell the truth later: victim reads as none once its
// removal has completed. The second removal is asked for after the frame's main removals, to see
// whether it still completes in that frame.
TimedSequence endOfFrameTwice(Probe& p, SceneNode victim, SceneNode second, std::vector<std::string>* seen) {
    victim.remove();
    co_await WaitEndOfFrame{};
    second.remove();
    seen->push_back("frame " + std::to_string(p.engine().frameCount()) + (victim ? " victim" : " no victim"));
    co_await WaitEndOfFrame{};
    seen->push_back("frame " + std::to_string(p.engine().frameCount()));
}

TEST_F(Sequences, EndOfFrameWaitResumesInTheSameFrameAfterItsRemovalsCompleted) {
    SceneNode victim = tree().createNode("Victim");
    SceneNode second = tree().createNode("Second");
    Probe& p = probeAt("P");
    std::vector<std::string> seen;
    p.onFrameDo = [&](Probe& self) {
        if (self.engine().frameCount() == 2) endOfFrameTwice(self, victim, second, &seen);
    };
    host.step(2);
    EXPECT_FALSE(second) << "a removal asked for at the end of the frame completes in that frame";
    host.step(2);
    // The second wait begins at the end of frame 2 and must last until the end of frame 3;
    // resuming in the same pass would give "frame 2" twice.
    EXPECT_THAT(seen, ElementsAre("frame 2 no victim", "frame 3"));
}

TEST_F(Sequences, HidingANodeDoesNotStopItsSequences) {
    Probe& p = probeAt("P");
    p.startSequence("Count");
    p.node().setActive(false);
    host.step(3);
    // One count from the starting call and one for each of the three frames.
    EXPECT_EQ(p.counted, 4);
}

// Lives inside the coroutine, so its destructor runs when the suspended sequence is destroyed and
// gives the test visible proof of that.
struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

// Takes any kind of wait and repeats it without end. Leaving the loop is impossible, so *destroyed
// can only become true by the sequence being thrown away.
template <class Wait>
TimedSequence guarded(Probe& p, Wait wait, bool* destroyed, bool* resumed) {
    Guard guard{destroyed};
    for (;;) {
        co_await wait;
        *resumed = true;
        p.note("resumed");
    }
}

// What a host may sleep for: until the nearest wait in seconds or delayed call, not at all while a
// sequence needs every frame, for ever when nothing waits or game time stands still.
TEST_F(Sequences, NextDueInIsTheNearestWaitUnlessASequenceNeedsTheNextFrame) {
    // Static because the lambdas below become plain function pointers, which cannot capture local
    // variables.
    static bool destroyed = false, resumed = false;
    struct Case {
        const char* what;
        float timeScale;
        void (*start)(Probe&);
        double due;
    };
    const double never = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"nothing waits", 1.0f, [](Probe&) {}, never},
        {"a wait of half a second", 1.0f, [](Probe& p) { waitThenNote(p, 0.5f); }, 0.5},
        {"a delayed call before it", 1.0f,
         [](Probe& p) {
             waitThenNote(p, 0.5f);
             p.invoke("Ping", 0.2f);
         },
         0.2},
        {"an end-of-frame wait", 0.0f, [](Probe& p) { guarded(p, WaitEndOfFrame{}, &destroyed, &resumed); },
         0.0},
        {"a fixed-step wait while time runs", 1.0f,
         [](Probe& p) { guarded(p, WaitFixedStep{}, &destroyed, &resumed); }, 0.0},
        {"a fixed-step wait at time scale 0", 0.0f,
         [](Probe& p) { guarded(p, WaitFixedStep{}, &destroyed, &resumed); }, never},
    };
    for (const Case& c : cases) {
        Probe& p = probeAt(c.what);
        engine().setTimeScale(c.timeScale);
        c.start(p);
        const double due = engine().scheduler().nextDueIn();
        // Infinity is compared with ==, since the difference of two infinities is not a number and
        // a tolerance check on it would be useless.
        if (c.due == never)
            EXPECT_EQ(due, never) << c.what;
        else
            EXPECT_NEAR(due, c.due, 1e-6) << c.what;
        // Clears this case's waits before the next one starts; a leftover wait could be the
        // nearest and change the next answer.
        p.node().remove();
        host.step();
    }
}

TEST_F(Sequences, RemovingANodeDestroysTheWaitingSequencesAndDelayedCallsOfItsSubtree) {
    SceneNode parent = tree().createNode("Parent");
    Probe& p = probeAt("Child", parent);
    bool destroyed[3] = {false, false, false};
    bool resumed[3] = {false, false, false};
    guarded(p, WaitSeconds{0.5f}, &destroyed[0], &resumed[0]);
    guarded(p, WaitFixedStep{}, &destroyed[1], &resumed[1]);
    guarded(p, WaitEndOfFrame{}, &destroyed[2], &resumed[2]);
    p.invoke("Ping", 0.1f);
    parent.remove();
    // The end-of-frame wait falls due in this very frame, so its flag staying false shows that the
    // removal destroys it before it can resume.
    host.step();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(destroyed[i]) << "sequence " << i;
    // One second, well past the 0.5 s wait and the 0.1 s call.
    host.step(60);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(resumed[i]) << "sequence " << i;
    EXPECT_EQ(journalCount("Child.Ping"), 0);
    EXPECT_EQ(engine().scheduler().waitingCount(), 0);
}

TEST_F(Sequences, DelayedCallRunsItsOperationAfterItsSecondsOfGameTime) {
    Probe& p = probeAt("P");
    p.invoke("Ping", 0.5f);  // 30 frames
    host.step(29);
    EXPECT_EQ(journalCount("P.Ping"), 0);
    host.step();
    EXPECT_EQ(journalCount("P.Ping"), 1);
    // Another second passes to show that a delayed call runs once and does not repeat.
    host.step(60);
    EXPECT_EQ(journalCount("P.Ping"), 1);
}

TEST_F(Sequences, DelayedCallToAMissingOrArgumentTakingOperationLogsAndRunsNothing) {
    Probe& p = probeAt("P");
    p.invoke("Nothing", 0.0f);
    // Add needs an argument and a delayed call has none to give, so it is refused with a log line
    // and not run with a made-up value.
    p.invoke("Add", 0.0f);
    host.step(2);
    EXPECT_EQ(p.total, 0.0f);
    ASSERT_EQ(host.log().messages().size(), 2u);
    EXPECT_THAT(host.log().messages()[0], HasSubstr("Nothing"));
    EXPECT_THAT(host.log().messages()[1], HasSubstr("Add"));
}

TEST_F(Sequences, StartSequenceByNameRunsItWithItsArgumentAndRefusesWhatDoesNotFit) {
    struct Case {
        const char* name;
        std::optional<float> argument;
        bool started;
    };
    // The argument must match what the sequence declares, in both directions: CountFor fails
    // without one, Count fails with one. Ping exists but is a plain operation, so it cannot be
    // started as a sequence.
    const Case cases[] = {
        {"CountFor", 0.5f, true}, {"Count", std::nullopt, true}, {"CountFor", std::nullopt, false},
        {"Count", 1.0f, false},   {"Ping", std::nullopt, false}, {"Missing", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe& p = probeAt("P");
        size_t logged = host.log().messages().size();
        EXPECT_EQ(p.startSequence(c.name, c.argument), c.started);
        EXPECT_EQ(host.log().messages().size(), logged + (c.started ? 0 : 1));
        // Count adds one in its first step, inside the starting call; CountFor has to wait first,
        // so it is still at 0 here.
        EXPECT_EQ(p.counted, c.started && std::string(c.name) == "Count" ? 1 : 0);
    }
    Probe& p = probeAt("Timed");
    p.startSequence("CountFor", 0.5f);
    host.step(29);
    EXPECT_EQ(p.counted, 0);
    host.step();
    EXPECT_EQ(p.counted, 1);
}

TEST_F(Sequences, SendMessageReachesEveryComponentOfTheNodeThatOffersTheOperation) {
    SceneNode n = tree().createNode("N");
    Probe& first = n.add<Probe>();
    n.add<TextLabel>();
    Probe& second = n.add<Probe>();
    // The result is the number of components that took the message; the label between the two
    // probes offers no Ping and is passed over.
    EXPECT_EQ(engine().sendMessage(n, "Ping"), 2);
    EXPECT_EQ(journalCount("N.Ping"), 2);
    EXPECT_EQ(engine().sendMessage(n, "Count"), 2);  // a sequence without argument is a message too
    EXPECT_EQ(first.counted + second.counted, 2);
    EXPECT_EQ(engine().sendMessage(n, "Hit"), 0) << "an operation that needs a node is no message";
    EXPECT_EQ(engine().sendMessage(n, "Missing"), 0);
    EXPECT_EQ(engine().sendMessage(SceneNode{}, "Ping"), 0);
}

TEST(Clock, FrameTimeIsCappedAndNeverNegativeOrNoNumber) {
    FrameClock clock;
    // A long frame is cut to a third of a second and the rest is dropped, so time() moves by 1/3
    // and not by 5. Negative and not-a-number input counts as no time at all.
    const std::pair<double, float> cases[] = {
        {0.02, 0.02f}, {5.0, 1.0f / 3.0f}, {-1.0, 0.0f}, {std::nan(""), 0.0f}};
    for (const auto& [given, expected] : cases) {
        double before = clock.time();
        clock.beginFrame(given);
        EXPECT_EQ(clock.deltaTime(), expected) << given;
        EXPECT_EQ(clock.time(), before + static_cast<double>(expected)) << given;
    }
}

}  // namespace
}  // namespace zipai::test
