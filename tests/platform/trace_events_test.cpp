// What the headless trace tells apart: clones by their place, text and shown/hidden and button changes as
// events, a silent sound, and a removal.
#include <gmock/gmock.h>

#include "platform/audio_source.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"
#include "test_components.h"

namespace zipai::test {
namespace {

using TraceEvents = EngineTest;

// One entry per event, in trace order; an event without a "node" gives "" instead of being
// dropped, so ElementsAre on the result also checks how many events there were.
std::vector<std::string> nodesOf(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> out;
    for (const auto& e : events)
        out.push_back(e.value("node", ""));
    return out;
}

TEST_F(TraceEvents, ClonesAreToldApartByTheirPlaceAmongSiblingsOfTheirName) {
    SceneNode grid = tree().createNode("Grid");
    SceneNode tile = tree().createNode("Letter", grid);
    std::vector<SceneNode> clones;
    for (int k = 0; k < 3; ++k) {
        clones.push_back(tree().clone(tile));
        clones.back().setParent(grid);
    }
    SceneNode lone = tree().createNode("Title", grid);
    // A name that no sibling shares gets no "#" index. The clones are named "Letter(Clone)", so
    // they do not count against the original "Letter".
    EXPECT_EQ(tile.tracePath(), "Grid/Letter");
    EXPECT_EQ(lone.tracePath(), "Grid/Title");
    EXPECT_EQ(clones[2].tracePath(), "Grid/Letter(Clone)#2");
    // Among shown siblings while shown, as the sim's paths count them.
    clones[0].setActive(false);
    // With clones[0] hidden, only clones[1] stands before clones[2] among the shown ones, so its
    // index drops from 2 to 1. A path tells a node's place at that moment and is no lasting
    // identity.
    EXPECT_EQ(clones[2].tracePath(), "Grid/Letter(Clone)#1");
    EXPECT_EQ(clones[0].tracePath(), "Grid/Letter(Clone)#0");

    clones[2].add<AudioSource>().playOneShot(makeSoundClip("swap"));
    // The event carries the path as it is now, with clones[0] still hidden: #1, not #2.
    EXPECT_THAT(nodesOf(host.trace().eventsNamed("sound")), ::testing::ElementsAre("Grid/Letter(Clone)#1"));
}

TEST_F(TraceEvents, AChangedTextIsOneEventAndAHiddenLabelsTextIsToldWhenItShows) {
    SceneNode panel = tree().createNode("Panel");
    TextLabel& score = tree().createNode("Score", panel).add<TextLabel>();
    TextLabel& timer = tree().createNode("Timer").add<TextLabel>();
    score.setText("0");
    // One frame lets the starting texts reach the trace, and the clear drops them, so the count
    // below is of later changes only.
    host.step();
    host.trace().clear();

    timer.setText("60");
    host.step(3);  // the same text frame after frame is one event
    panel.setActive(false);
    score.setText("1200");
    host.step();
    panel.setActive(true);
    host.step();
    auto texts = host.trace().eventsNamed("text");
    // ASSERT, since the lines below index two entries and must not run on a shorter list.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]["node"], "Timer");
    EXPECT_EQ(texts[0]["text"], "60");
    EXPECT_EQ(texts[1]["node"], "Panel/Score");
    EXPECT_EQ(texts[1]["text"], "1200");
}

TEST_F(TraceEvents, ShowingAndHidingIsTraceAtTheTopOfWhatChanged) {
    SceneNode panel = tree().createNode("Panel");
    tree().createNode("Button", panel);
    tree().createNode("Label", panel);
    host.step();
    host.trace().clear();
    panel.setActive(false);
    host.step();
    panel.setActive(true);
    panel.setActive(false);  // shown and hidden again within the frame: nothing the player saw
    host.step();
    panel.setActive(true);
    host.step();
    // Read from the whole trace and not through eventsNamed, because the order between two
    // different event names is checked.
    const auto& events = host.trace().events();
    std::vector<std::string> seen;
    for (const auto& e : events)
        if (e["event"] == "shown" || e["event"] == "hidden")
            seen.push_back(e["event"].get<std::string>() + " " + e["node"].get<std::string>());
    // The button and the label go out of sight with their panel, yet an entry for either would
    // fail this exact list.
    EXPECT_THAT(seen, ::testing::ElementsAre("hidden Panel", "shown Panel"));
}

TEST_F(TraceEvents, AButtonThatStopsOrStartsTakingTapsIsAnEvent) {
    UiButton& button = tree().createNode("Hint").add<UiButton>();
    host.step();
    button.interactable = false;
    host.step(2);
    button.enabled = false;
    // Both flags change before the next step, so they make one event with both new values: two
    // events in all, counting the one for the lock above.
    button.interactable = true;
    host.step();
    auto changes = host.trace().eventsNamed("button");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0]["node"], "Hint");
    EXPECT_EQ(changes[0]["interactable"], false);
    EXPECT_EQ(changes[0]["enabled"], true);
    EXPECT_EQ(changes[1]["interactable"], true);
    EXPECT_EQ(changes[1]["enabled"], false);
}

TEST_F(TraceEvents, ASoundAtVolumeZeroIsMarkedSilent) {
    AudioSource& source = tree().createNode("Sound").add<AudioSource>();
    source.playOneShot(makeSoundClip("swap"));
    source.setVolume(0.0f);
    source.playOneShot(makeSoundClip("swap"));
    // No step is needed before reading: a sound is traced by the playOneShot call itself, with the
    // volume set at that time.
    auto sounds = host.trace().eventsNamed("sound");
    ASSERT_EQ(sounds.size(), 2u);
    // An audible sound has no "silent" key at all, rather than one set to false.
    EXPECT_FALSE(sounds[0].contains("silent"));
    EXPECT_EQ(sounds[1]["silent"], true);
}

TEST_F(TraceEvents, ARemovalIsTracedWhenItIsAskedFor) {
    SceneNode grid = tree().createNode("Grid");
    SceneNode a = tree().createNode("Tile", grid);
    tree().createNode("Tile", grid);
    host.step();
    a.remove();
    a.remove();  // asked twice, removed once
    host.step();
    // The "#0" is there because two tiles share the name: the path is the one from while both
    // still counted.
    EXPECT_THAT(nodesOf(host.trace().eventsNamed("remove")), ::testing::ElementsAre("Grid/Tile#0"));
    // Nothing hides on the player's screen but what was removed: no "hidden" for it.
    EXPECT_TRUE(host.trace().eventsNamed("hidden").empty());
}

}  // namespace
}  // namespace zipai::test
