/*
 * Plays clip sets on scene nodes and checks the drawing overlay that results: scale, offset and
 * opacity, blended between timed keys. A set is parsed from JSON, shared by the players that use
 * it, and sampled as the host steps frames. Game time drives a player unless it is set to real
 * time, and the node's own position and scale stay as they were. The tests step by known frame
 * lengths, so each expected value can be worked out from the keys. The parsing tests stand apart
 * from the shared fixture and look at rejected input and at clips that start when their node is
 * shown.
 */
#include <gmock/gmock.h>

#include "platform/animation.h"
#include "test_components.h"

namespace zipai::test {
namespace {

using ::testing::FloatNear;
using ::testing::StartsWith;

// The text must be valid JSON, since json::parse throws on a syntax error. Mistakes in the
// structure come back through error instead, with a null set.
std::shared_ptr<const AnimationClipSet> parse(const char* text, std::string& error) {
    return parseClipSet("tile", nlohmann::json::parse(text), error);
}

// A key is a time in seconds followed by its values: one number for scale and opacity, x and y for
// offset. Halfway through Pop, at 0.25 s, the scale is at its peak of 1.5, the offset is (5, -10)
// and the opacity 0.5.
const char* kTileClips = R"({
  "clips": {
    "Pop": {"length": 0.5, "scale": [[0, 1], [0.25, 1.5], [0.5, 1]], "offset": [[0, 0, 0], [0.5, 10, -20]],
            "opacity": [[0, 0], [0.5, 1]]},
    "Blink": {"length": 0.2, "loop": true, "opacity": [[0, 1], [0.1, 0], [0.2, 1]]}
  },
  "default": "Pop"
})";

// The set is held both here and by the player, which matters to a test that wants it freed: it has
// to let go of this member too.
class Animation : public EngineTest {
  protected:
    Animation() {
        std::string error;
        clips = parse(kTileClips, error);
        EXPECT_EQ(error, "");
        node = tree().createNode("Tile");
        // A position other than zero, so that an offset written to the node by mistake would show.
        node.setPosition({50, 60, 0});
        player = &node.add<AnimationPlayer>();
        player->clips = clips;
        // An eighth of a second is exact in binary, so two frames land precisely on Pop's middle
        // key and four on its end.
        host.setFrameDuration(0.125);
    }
    std::shared_ptr<const AnimationClipSet> clips;
    SceneNode node;
    AnimationPlayer* player = nullptr;
};

TEST_F(Animation, ClipsAreNamedWithLengthsAndADefault) {
    EXPECT_TRUE(player->hasClip("Pop"));
    EXPECT_FALSE(player->hasClip("Spin"));
    EXPECT_EQ(player->clipLength("Blink"), 0.2f);
    // An unknown clip has length 0 and raises no error, so a caller that needs to tell the cases
    // apart must use hasClip.
    EXPECT_EQ(player->clipLength("Spin"), 0.0f);
    player->playDefault();
    EXPECT_EQ(player->playing(), "Pop");
}

TEST_F(Animation, SamplingOnGameTimeChangesTheDrawingOverlayNotTheNode) {
    player->play("Pop");
    // Playing samples the clip at time 0 before any frame runs. Otherwise the node would be drawn
    // at full opacity for one frame and then jump to 0.
    EXPECT_EQ(player->overlay().opacity, 0.0f) << "sampled at once";
    host.step(2);  // 0.25 s
    EXPECT_FLOAT_EQ(player->overlay().scale, 1.5f);
    EXPECT_FLOAT_EQ(player->overlay().offset.x, 5.0f);
    EXPECT_FLOAT_EQ(player->overlay().offset.y, -10.0f);
    EXPECT_FLOAT_EQ(player->overlay().opacity, 0.5f);
    engine().setTimeScale(0.0f);
    host.step(4);
    EXPECT_FLOAT_EQ(player->overlay().scale, 1.5f) << "stands still at time scale 0";
    engine().setTimeScale(1.0f);
    // Eight frames add 1 s to the 0.25 s already played, well past the length of 0.5 s. Pop does
    // not loop, so its last keys stay in force.
    host.step(8);  // past its end: holds the last keys
    EXPECT_FLOAT_EQ(player->overlay().scale, 1.0f);
    EXPECT_FLOAT_EQ(player->overlay().offset.x, 10.0f);
    EXPECT_FLOAT_EQ(player->overlay().opacity, 1.0f);
    EXPECT_EQ(node.position(), (Vec3{50, 60, 0}));
    EXPECT_EQ(node.localScale(), (Vec3{1, 1, 1}));
    // The trace gets one entry when a clip is started and none for the frames that follow.
    EXPECT_EQ(host.trace().eventsNamed("anim").size(), 1u);
}

TEST_F(Animation, ARealTimeClipPlaysOnWhilePlayIsFrozen) {
    player->realTime = true;
    engine().setTimeScale(0.0f);
    player->play("Pop");
    host.step(2);  // 0.25 s of real time, none of game time
    EXPECT_FLOAT_EQ(player->overlay().scale, 1.5f);
    EXPECT_FLOAT_EQ(player->overlay().opacity, 0.5f);
    host.step(2);
    // Four frames make 0.5 s, the end of the clip, although game time has not moved at all.
    EXPECT_FLOAT_EQ(player->overlay().scale, 1.0f);
    EXPECT_FLOAT_EQ(player->overlay().opacity, 1.0f);
}

// The frame walks only the shown players, a list kept as players are shown, hidden, added and removed.
TEST_F(Animation, AHiddenPlayerStandsStillAndPlaysOnWhenShownAgain) {
    SceneNode other = tree().createNode("Other");
    auto& before = other.add<AnimationPlayer>();
    before.clips = clips;
    player->play("Pop");
    host.step(1);  // 0.125
    // Three frames pass while the node is hidden, and none of them may count towards the clip.
    node.setActive(false);
    host.step(2);
    other.remove();  // a player listed before it goes
    host.step(1);
    SceneNode late = tree().createNode("Late");
    auto& added = late.add<AnimationPlayer>();
    added.clips = clips;
    // Started while the first player is hidden, so the two clips run with different elapsed times
    // and a mix-up between the players would show in the values.
    added.play("Pop");
    node.setActive(true);
    host.step(1);  // 0.25 for the first, 0.125 for the one added while it was hidden
    EXPECT_FLOAT_EQ(player->overlay().scale, 1.5f);
    // One frame of 0.125 s is a quarter of the 0.5 s over which Pop's opacity rises from 0 to 1.
    EXPECT_FLOAT_EQ(added.overlay().opacity, 0.25f);
    late.setActive(false);
    host.step(2);
    EXPECT_FLOAT_EQ(added.overlay().opacity, 0.25f) << "hidden again";
    // The first player went on for these two frames, from 0.25 s to 0.5 s, so hiding one player
    // does not stop the other.
    EXPECT_FLOAT_EQ(player->overlay().scale, 1.0f);
}

// A frame of 0.05 s has no exact binary form and the sums carry small errors, hence the tolerance
// in place of an exact comparison.
TEST_F(Animation, LoopingClipWrapsAround) {
    host.setFrameDuration(0.05);
    player->play("Blink");
    host.step(1);  // 0.05
    EXPECT_THAT(player->overlay().opacity, FloatNear(0.5f, 1e-5f));
    host.step(4);  // 0.25 = 0.05 into the second round
    EXPECT_THAT(player->overlay().opacity, FloatNear(0.5f, 1e-5f));
}

TEST_F(Animation, PlayingAnUnknownClipIsIgnoredAndSaidOnce) {
    player->play("Pop");
    player->play("Spin");
    player->play("Spin");
    // The clip that was playing goes on. The second request for the same unknown name adds no
    // further message, which keeps a repeated call from filling the log.
    EXPECT_EQ(player->playing(), "Pop");
    ASSERT_EQ(host.log().messages().size(), 1u);
    EXPECT_THAT(host.log().messages()[0], ::testing::HasSubstr("Spin"));
}

TEST(ClipSetParsing, ErrorsNameThePlaceWithAJsonPointer) {
    // Positions in a list count from 0, and a missing length is reported at the place where it
    // should stand. In a name, a slash is written ~1 and a tilde ~0, so a/b~c becomes a~1b~0c.
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", "/:"},
        {R"({"clips": []})", "/clips:"},
        {R"({"clips": {}, "speed": 2})", "/speed:"},
        {R"({"clips": {"Pop": 3}})", "/clips/Pop:"},
        {R"({"clips": {"Pop": {"length": 0}}})", "/clips/Pop/length:"},
        {R"({"clips": {"Pop": {"scale": []}}})", "/clips/Pop/length:"},
        {R"({"clips": {"Pop": {"length": 1, "loop": 1}}})", "/clips/Pop/loop:"},
        {R"({"clips": {"Pop": {"length": 1, "scale": [[0, 1], [0.5]]}}})", "/clips/Pop/scale/1:"},
        {R"({"clips": {"Pop": {"length": 1, "offset": [[0, 1]]}}})", "/clips/Pop/offset/0:"},
        {R"({"clips": {"Pop": {"length": 1, "opacity": [[0.5, 1], [0.2, 0]]}}})", "/clips/Pop/opacity/1:"},
        {R"({"clips": {"Pop": {"length": 1, "scale": [[0, "big"]]}}})", "/clips/Pop/scale/0:"},
        {R"({"clips": {"Pop": {"length": 1, "colour": []}}})", "/clips/Pop/colour:"},
        {R"({"clips": {"Pop": {"length": 1}}, "default": "Spin"})", "/default:"},
        {R"({"clips": {"Pop": {"length": 1}}, "playOnShow": 1})", "/playOnShow:"},
        {R"({"clips": {"a/b~c": {"length": -1}}})", "/clips/a~1b~0c/length:"},
    };
    for (const auto& [text, pointer] : cases) {
        std::string error;
        auto set = parseClipSet("tile", nlohmann::json::parse(text), error);
        EXPECT_EQ(set, nullptr) << text;
        // The expected text includes the colon after the pointer, so an error reported deeper
        // down, such as at /clips/Pop/length, does not pass for /clips/Pop.
        EXPECT_THAT(error, StartsWith(pointer)) << text;
    }
}

TEST(ClipSetParsing, PlayOnShowStartsTheClipWhenTheNodeIsShown) {
    ComponentRegistry registry = makeTestRegistry();
    headless::HeadlessHost host(registry);
    std::string error;
    auto set = parse(R"({"clips": {"In": {"length": 1}}, "playOnShow": "In"})", error);
    ASSERT_TRUE(set) << error;
    SceneNode n = host.engine().tree().createNode("Panel");
    // Hidden before the player is added, because the clips are assigned only afterwards. Showing
    // the node is then the moment at which the player has its set and can start.
    n.setActive(false);
    n.add<AnimationPlayer>().clips = set;
    EXPECT_EQ(n.get<AnimationPlayer>()->playing(), "");
    n.setActive(true);
    EXPECT_EQ(n.get<AnimationPlayer>()->playing(), "In");
}

// The overlay is worked out when it is read: read after many unread frames, it must be the very value a
// reader of every frame sees, also across a clip set swapped mid-clip (the old set then freed) and a clone.
TEST_F(Animation, AnOverlayReadAfterUnreadFramesIsTheOneReadEveryFrame) {
    // The values are compared as plain floats with no tolerance, so a skipped frame must not
    // change even the last bit.
    auto bits = [](const VisualOverlay& o) {
        return std::vector<float>{o.scale, o.offset.x, o.offset.y, o.opacity};
    };
    host.setFrameDuration(1.0 / 60.0);
    SceneNode other = tree().createNode("Other");
    AnimationPlayer* unread = &other.add<AnimationPlayer>();
    unread->clips = clips;
    player->play("Pop");
    unread->play("Pop");
    std::string error;
    auto swapped = parse(
        R"({"clips": {"Pop": {"length": 1, "scale": [[0, 2], [1, 3]], "offset": [[0, 1, 1], [1, 4, 4]]}}})",
        error);
    ASSERT_EQ(error, "");
    // One player is read on each frame, the other at frames 7, 13, 26, 34, 35 and so on. The
    // restart at frame 20, the change to Pop at 29 and the swap at 33 thus happen while the second
    // player has unread frames behind it.
    for (int frame = 1; frame <= 90; ++frame) {
        host.step();
        if (frame == 7 || frame == 20) {
            player->play("Blink");
            unread->play("Blink");
        }
        if (frame == 29) {
            player->play("Pop");
            unread->play("Pop");
        }
        if (frame == 33) {
            player->clips = swapped;
            unread->clips = swapped;
        }
        if (frame == 34) clips.reset();  // the players held the only copies of the first set
        const std::vector<float> every = bits(player->overlay());
        if (frame % 13 == 0 || frame == 7 || frame == 34 || frame == 35) {
            SCOPED_TRACE(frame);
            EXPECT_EQ(bits(unread->overlay()), every);
        }
        if (frame == 40) {
            // The original was last read at frame 39, so it is cloned with one frame not yet
            // worked out, and the copy has to carry that frame along.
            SceneNode copy = tree().clone(other);
            EXPECT_EQ(bits(copy.get<AnimationPlayer>()->overlay()), every);
        }
    }
    EXPECT_EQ(bits(unread->overlay()), bits(player->overlay()));
    // Pop was started at frame 29, and 61 frames of 1/60 s are just over the new clip's length of
    // 1 s. The swap at frame 33 therefore kept the elapsed time: counted from there, 57 frames
    // would stop short of the last key.
    EXPECT_EQ(player->overlay().scale, 3.0f) << "the swapped set's Pop, played through";
}

}  // namespace
}  // namespace zipai::test
