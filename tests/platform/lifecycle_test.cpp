/*
 * Pins down the order in which components are created, enabled, set up, stepped, disabled and told
 * of the quit. Probes write these steps to a journal, and the tests compare it as a whole, so that
 * an extra or missing entry fails just as a wrong order does. Hooks on the probes change the tree
 * from inside a step to show what happens to the rest of that frame. For the last test, three
 * coroutines add a note when their wait ends.
 */
#include <gmock/gmock.h>

#include "platform/ui_button.h"
#include "test_components.h"

namespace zipai::test {
namespace {

using ::testing::ElementsAre;

using Lifecycle = EngineTest;

TEST_F(Lifecycle, ScreenBuiltInABatchCreatesAllBeforeAnyEnableAndSetsUpBeforeTheFirstFrame) {
    tree().beginBatch();
    SceneNode root = tree().createNode("Root");
    probeAt("A", root);
    SceneNode hidden = tree().createNode("H", root);
    hidden.setActive(false);
    hidden.add<Probe>();
    probeAt("B", root);
    EXPECT_TRUE(journal().empty()) << "creation waits for the whole screen";
    // Ending the batch first creates all three in tree order, the hidden one included, and only
    // then enables the two that are shown. H gets no enable and, in the frame below, no set-up.
    tree().endBatch();
    EXPECT_THAT(journal(), ElementsAre("A.create", "H.create", "B.create", "A.enable", "B.enable"));
    journal().clear();
    host.step();
    EXPECT_THAT(journal(), ElementsAre("A.setup", "B.setup", "A.frame", "B.frame"));
}

TEST_F(Lifecycle, EnableOnEveryShowingSetupOnceFrameStepOnlyWhileShown) {
    SceneNode parent = tree().createNode("Parent");
    probeAt("N", parent);
    host.step();
    parent.setActive(false);
    host.step(2);
    // Showing the parent again enables the child again but does not repeat its set-up. The two
    // frames while it was hidden leave no entry.
    parent.setActive(true);
    host.step();
    EXPECT_THAT(journal(), ElementsAre("N.create", "N.enable", "N.setup", "N.frame", "N.disable", "N.enable",
                                       "N.frame"));
}

TEST_F(Lifecycle, NodeHiddenAtCreationIsSetUpTheFirstFrameItIsShown) {
    SceneNode n = tree().createNode("N");
    n.setActive(false);
    n.add<Probe>();
    host.step(3);
    EXPECT_THAT(journal(), ElementsAre("N.create"));
    n.setActive(true);
    host.step();
    EXPECT_THAT(journal(), ElementsAre("N.create", "N.enable", "N.setup", "N.frame"));
}

TEST_F(Lifecycle, ComponentMadeDuringAFrameWaitsForTheNextFramesSetup) {
    Probe& maker = probeAt("Maker");
    // Late is created and enabled right inside Maker's set-up, but the set-up pass already running
    // does not take it in, and it gets no frame step before its own set-up.
    maker.onSetupDo = [this](Probe&) { probeAt("Late"); };
    host.step();
    EXPECT_THAT(journal(), ElementsAre("Maker.create", "Maker.enable", "Maker.setup", "Late.create",
                                       "Late.enable", "Maker.frame"));
    journal().clear();
    host.step();
    EXPECT_THAT(journal(), ElementsAre("Late.setup", "Maker.frame", "Late.frame"));
}

TEST_F(Lifecycle, CloneRunsCreationAtCloneTimeAndSetupInTheNextFrame) {
    SceneNode original = tree().createNode("T");
    original.add<Probe>();
    host.step();
    journal().clear();
    // Creation and enabling are finished when the call returns, without a frame in between.
    tree().clone(original);
    EXPECT_THAT(journal(), ElementsAre("T(Clone).create", "T(Clone).enable"));
    host.step();
    EXPECT_THAT(journal(), ElementsAre("T(Clone).create", "T(Clone).enable", "T(Clone).setup", "T.frame",
                                       "T(Clone).frame"));
}

TEST_F(Lifecycle, NodeHiddenByAnEnableStepDoesNotEnableOrStepItsOtherComponents) {
    SceneNode n = tree().createNode("N");
    n.setActive(false);
    Probe& hider = n.add<Probe>();
    n.add<Probe>();
    // Enabling goes through the components one by one. The first hides the node again, so the
    // second is never enabled and needs no disable: two creates, one enable and one disable are
    // all that remain after two frames.
    hider.onEnableDo = [](Probe& self) { self.node().setActive(false); };
    n.setActive(true);
    host.step(2);
    EXPECT_THAT(journal(), ElementsAre("N.create", "N.create", "N.enable", "N.disable"));
}

// A frame step that hides, shows, removes or adds another component: each later one steps if it is due
// when its turn comes, an earlier one not again, a new one from the frame after its set-up.
TEST_F(Lifecycle, AFrameStepThatChangesWhatIsShownMovesTheRestOfTheWalkWithIt) {
    Probe& a = probeAt("A");
    Probe& b = probeAt("B");
    Probe& c = probeAt("C");
    Probe& d = probeAt("D");
    Probe& e = probeAt("E");
    e.node().setActive(false);
    host.step();  // the set-ups of the shown ones
    a.onFrameDo = [&](Probe&) {
        const std::int64_t f = engine().frameCount();
        // A comes first in the walk, so C is hidden before its turn and misses this frame.
        if (f == 2) c.node().setActive(false);
        // In frame 3 E has not been set up yet, so its first frame step waits for frame 4. In
        // frame 7 the set-up is long done and E steps in the very frame that shows it.
        if (f == 3 || f == 7) e.node().setActive(true);
        if (f == 5) probeAt("F");
        if (f == 6) e.node().setActive(false);
    };
    b.onFrameDo = [&](Probe&) {
        if (engine().frameCount() == 4) d.node().remove();  // it still steps in this frame
    };
    d.onFrameDo = [&](Probe&) {
        // C's turn has already passed when D shows it, so it is enabled now and steps again from
        // frame 4.
        if (engine().frameCount() == 3) c.node().setActive(true);  // earlier in the walk
    };
    // Frame 1 ran above, so the rows stand for frames 2 to 7.
    const std::vector<std::vector<std::string>> frames = {
        {"A.frame", "C.disable", "B.frame", "D.frame"},
        {"A.frame", "E.enable", "B.frame", "D.frame", "C.enable"},  // E is yet to be set up
        {"E.setup", "A.frame", "B.frame", "C.frame", "D.frame", "E.frame"},
        {"A.frame", "F.create", "F.enable", "B.frame", "C.frame", "E.frame"},
        {"F.setup", "A.frame", "E.disable", "B.frame", "C.frame", "F.frame"},
        {"A.frame", "E.enable", "B.frame", "C.frame", "E.frame", "F.frame"},
    };
    for (const auto& want : frames) {
        journal().clear();
        host.step();
        EXPECT_THAT(journal(), ::testing::ElementsAreArray(want)) << "frame " << engine().frameCount();
    }
}

TEST_F(Lifecycle, AppQuitRunsOnceWhetherQuitComesInAFrameOrBetweenFrames) {
    Probe& a = probeAt("A");
    a.onFrameDo = [this](Probe&) {
        // The three host steps left after this one run no further frame.
        if (engine().frameCount() == 2) engine().quit();
    };
    host.step(5);
    EXPECT_EQ(engine().frameCount(), 2) << "no frame runs after the quit";
    // A second request for the quit step, and one more host step, must not add another entry.
    engine().runAppQuit();
    host.step();
    EXPECT_EQ(journalCount("A.quit"), 1);

    journal().clear();
    // This host quits before its first frame. Its component still gets the quit step, though it
    // was never set up.
    headless::HeadlessHost other(registry);
    other.engine().tree().createNode("B").add<Probe>();
    other.engine().quit();
    other.step(3);
    EXPECT_EQ(other.engine().frameCount(), 0);
    EXPECT_THAT(journal(), ElementsAre("B.create", "B.enable", "B.quit"));
}

// One frame, in the documented order: set-up, fixed steps, clicks, frame steps, ended waits in seconds and
// due delayed calls, layout and animation, drawing, end-of-frame waits.
TimedSequence noteAfterFixedStep(Probe& p) {
    // The coroutine holds only a reference to the probe, so the probe must live until the wait is
    // over.
    co_await WaitFixedStep{};
    p.note("fixed");
}
TimedSequence noteAfterSeconds(Probe& p) {
    co_await WaitSeconds{0.0f};
    p.note("seconds");
}
TimedSequence noteAtEndOfFrame(Probe& p) {
    co_await WaitEndOfFrame{};
    p.note("endOfFrame");
}

TEST_F(Lifecycle, OneFrameRunsItsStepsInTheDocumentedOrder) {
    // Frame and fixed step have the same length, so that a fixed step falls due in the measured
    // frame.
    host.setFrameDuration(0.02);
    engine().clock().setFixedDeltaTime(0.02f);
    Probe& p = probeAt("P");
    SceneNode button = tree().createNode("Button");
    button.add<UiButton>().addListener([&p] { p.note("click"); });
    p.onFrameDo = [this](Probe& self) {
        // These waits start in the frame step of frame 1 and end in frame 2, even those of 0
        // seconds. The end-of-frame wait starts in frame 2 and ends in the same frame.
        if (engine().frameCount() == 1) {
            noteAfterFixedStep(self);
            noteAfterSeconds(self);
            self.invoke("Ping", 0.0f);
        } else if (engine().frameCount() == 2) {
            noteAtEndOfFrame(self);
        }
    };
    host.step();
    // Made between the frames, so that the measured frame has a set-up to run. Its create and
    // enable entries go with the clearing below, while the click is still waiting for the frame.
    probeAt("Q");
    host.click(button);
    journal().clear();
    // Called on the engine directly, because the draw step can then be passed in and leave its
    // note.
    engine().runFrame(0.02, [&p] { p.note("draw"); });
    EXPECT_THAT(journal(), ElementsAre("Q.setup", "P.fixed", "P.click", "P.frame", "Q.frame", "P.seconds",
                                       "P.Ping", "P.draw", "P.endOfFrame"));
}

}  // namespace
}  // namespace zipai::test
