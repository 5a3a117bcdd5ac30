#include <gmock/gmock.h>

#include <cmath>
#include <map>

#include "platform/image_view.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"
#include "test_components.h"

namespace zipai::test {
namespace {

class Ui : public EngineTest {
  protected:
    SceneNode button(const std::string& name, Vec2 at, Vec2 size, bool withImage = true,
                     SceneNode parent = {}) {
        SceneNode n = tree().createNode(name, parent);
        n.setPosition({at.x, at.y, 0});
        n.setSize(size);
        if (withImage) n.add<ImageView>();
        n.add<UiButton>().addListener([this, name] { ++clicks[name]; });
        return n;
    }
    SceneNode image(const std::string& name, Vec2 at, Vec2 size, SceneNode parent = {}) {
        SceneNode n = tree().createNode(name, parent);
        n.setPosition({at.x, at.y, 0});
        n.setSize(size);
        n.add<ImageView>();
        return n;
    }
    void pointer(PointerEvent::Kind kind, Vec2 at) { engine().input().addPointerEvent({kind, at}); }
    std::map<std::string, int> clicks;
};

// Later siblings are drawn over earlier ones.
TEST_F(Ui, HitTestPicksTheTopmostShownEnabledInteractableButton) {
    button("Back", {100, 100}, {100, 100});
    button("Front", {120, 100}, {100, 100});
    button("Behind", {500, 500}, {100, 100});
    image("Panel", {500, 500}, {300, 300});
    button("Under", {300, 100}, {100, 100});
    button("Disabled", {300, 100}, {100, 100}, false).get<UiButton>()->enabled = false;
    button("Locked", {300, 300}, {100, 100}).get<UiButton>()->interactable = false;
    button("Visible", {300, 700}, {100, 100});
    button("Hidden", {300, 700}, {100, 100}).setActive(false);
    SceneNode parent = button("Parent", {100, 400}, {200, 200});
    image("Icon", {150, 400}, {50, 50}, parent);
    tree().createNode("Caption", parent).add<TextLabel>();
    image("Clear", {100, 900}, {100, 100}).get<ImageView>()->raycastTarget = false;
    button("Below", {100, 900}, {100, 100}, true);
    image("Ghost", {100, 900}, {100, 100}).get<ImageView>()->enabled = false;
    SceneNode scaled = tree().createNode("Scaled");
    scaled.setLocalScale({2, 2, 1});
    button("Small", {600, 100}, {50, 50}, true, scaled);

    const std::pair<Vec2, const char*> cases[] = {
        {{100, 100}, "Front"}, {{55, 100}, "Back"},   {{500, 500}, ""},        {{390, 500}, ""},
        {{300, 100}, "Under"}, {{300, 300}, ""},      {{300, 700}, "Visible"}, {{150, 400}, "Parent"},
        {{20, 400}, "Parent"}, {{100, 900}, "Below"}, {{640, 100}, "Small"},   {{700, 1200}, ""},
        {{170, 100}, "Front"}, {{171, 100}, ""},
    };
    for (const auto& [at, expected] : cases)
        EXPECT_EQ(engine().hitTest(at).name(), expected) << at.x << ", " << at.y;
}

// The drawing order across levels: a node is drawn before its children, a subtree before its later
// siblings, the screen before what is kept across screens.
TEST_F(Ui, HitTestFollowsTheDrawingOrderThroughNestedAndKeptNodes) {
    SceneNode row = tree().createNode("Row");
    SceneNode first = button("First", {100, 100}, {200, 200}, true, row);
    button("Deep", {100, 100}, {50, 50}, true, button("Middle", {100, 100}, {100, 100}, true, first));
    button("Second", {250, 100}, {100, 100}, true, row);
    button("OnScreen", {500, 500}, {100, 100});
    SceneNode kept = button("Kept", {500, 500}, {100, 100});
    kept.keepAcrossScreens();
    button("Later", {500, 500}, {50, 50});  // made after, but on the screen: under the kept node
    const std::pair<Vec2, const char*> cases[] = {
        {{100, 100}, "Deep"},   {{140, 100}, "Middle"}, {{30, 100}, "First"},
        {{210, 100}, "Second"}, {{500, 500}, "Kept"},   {{560, 500}, ""},
    };
    for (const auto& [at, want] : cases)
        EXPECT_EQ(engine().hitTest(at).name(), want) << at.x << "," << at.y;
}

TEST_F(Ui, PressAndReleaseOnTheSameButtonClicksItAndGivesItTheFocus) {
    SceneNode a = button("A", {100, 100}, {100, 100});
    button("B", {300, 100}, {100, 100});
    host.click(a);
    host.step();
    EXPECT_EQ(clicks["A"], 1);
    EXPECT_EQ(engine().focus().focused(), a);

    pointer(PointerEvent::Kind::Down, {100, 100});
    pointer(PointerEvent::Kind::Up, {300, 100});
    host.step();
    pointer(PointerEvent::Kind::Down, {300, 100});
    host.step();
    pointer(PointerEvent::Kind::Up, {300, 100});  // released in a later frame: still a click
    host.step();
    EXPECT_EQ(clicks["A"], 1);
    EXPECT_EQ(clicks["B"], 1);
}

TEST_F(Ui, PressOnNothingClearsTheFocus) {
    SceneNode a = button("A", {100, 100}, {100, 100});
    engine().focus().setFocus(a);
    pointer(PointerEvent::Kind::Down, {600, 600});
    pointer(PointerEvent::Kind::Up, {600, 600});
    host.step();
    EXPECT_FALSE(engine().focus().focused());
    EXPECT_EQ(clicks["A"], 0);
}

TEST_F(Ui, ClickOnAButtonThatBecameLockedBetweenPressAndReleaseDoesNothing) {
    SceneNode a = button("A", {100, 100}, {100, 100});
    pointer(PointerEvent::Kind::Down, {100, 100});
    host.step();
    a.get<UiButton>()->interactable = false;
    pointer(PointerEvent::Kind::Up, {100, 100});
    host.step();
    EXPECT_EQ(clicks["A"], 0);
}

// A 3 x 3 keypad at x, y in {100, 200, 300}: "K<column><row>".
class Navigation : public Ui {
  protected:
    Navigation() {
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                std::string name = "K" + std::to_string(col) + std::to_string(row);
                keys[name] = button(name, {100.0f + 100.0f * col, 100.0f + 100.0f * row}, {80, 80});
            }
    }
    void push(const std::string& axis, float value, int frames = 1) {
        host.axis(axis, value);
        host.step(frames);
        host.axis(axis, 0.0f);
        host.step();
    }
    // From a focused key, one push of an axis, and where the focus is after it.
    struct Move {
        const char* from;
        const char* axis;
        float value;
        const char* to;
    };
    void expectMoves(std::initializer_list<Move> moves) {
        for (const Move& m : moves) {
            engine().focus().setFocus(keys[m.from]);
            push(m.axis, m.value);
            EXPECT_EQ(engine().focus().focused().name(), m.to) << m.from << " " << m.axis << " " << m.value;
        }
    }
    std::map<std::string, SceneNode> keys;
};

TEST_F(Navigation, AxesMoveTheFocusToTheNearestSelectableButtonInThatDirection) {
    expectMoves({
        {"K11", "Horizontal", 1, "K21"},
        {"K11", "Horizontal", -1, "K01"},
        {"K11", "Vertical", 1, "K10"},
        {"K11", "Vertical", -1, "K12"},
        {"K21", "Horizontal", 1, "K21"},
        {"K00", "Vertical", 1, "K00"},
    });
}

TEST_F(Navigation, FromNoFocusTheFirstPushPicksTheTopLeftButton) {
    push("Vertical", -1);
    EXPECT_EQ(engine().focus().focused(), keys["K00"]);
}

// The hint button hides itself when bought: the next push moves on from where it was, not from a corner.
TEST_F(Navigation, FromAFocusedButtonThatWentAwayTheMoveStartsFromItsPlace) {
    for (bool hidden : {true, false}) {
        engine().focus().setFocus(keys["K12"]);
        if (hidden)
            keys["K12"].setActive(false);
        else
            keys["K12"].get<UiButton>()->interactable = false;
        host.step();
        push("Vertical", 1);
        EXPECT_EQ(engine().focus().focused(), keys["K11"]) << (hidden ? "hidden" : "locked");
        keys["K12"].setActive(true);
        keys["K12"].get<UiButton>()->interactable = true;
    }
}

TEST_F(Navigation, HeldAxisMovesOnceThenRepeatsAfterADelay) {
    engine().focus().setFocus(keys["K00"]);
    host.axis("Horizontal", 1);
    host.step(20);  // a third of a second: one move
    EXPECT_EQ(engine().focus().focused(), keys["K10"]);
    host.step(10);  // half a second: the first repeat
    EXPECT_EQ(engine().focus().focused(), keys["K20"]);
}

TEST_F(Navigation, NavigationSkipsButtonsThatCannotBeSelected) {
    keys["K21"].get<UiButton>()->interactable = false;
    keys["K20"].setActive(false);
    engine().focus().setFocus(keys["K11"]);
    push("Horizontal", 1);
    EXPECT_EQ(engine().focus().focused(), keys["K22"]);
}

// Two columns of wide buttons under a small button in the top right corner, as a matching board lies under
// its pause button: "L0".."L2", "R0".."R2" and "Corner".
class ColumnNavigation : public Navigation {
  protected:
    ColumnNavigation() {
        for (auto& [_, key] : keys)
            key.setActive(false);
        for (int row = 0; row < 3; ++row) {
            const float y = 300.0f + 112.0f * row;
            const std::string r = std::to_string(row);
            keys["L" + r] = button("L" + r, {182, y}, {340, 100});
            keys["R" + r] = button("R" + r, {538, y}, {340, 100});
        }
        keys["Corner"] = button("Corner", {660, 50}, {96, 96});
    }
};

// A control that stands across the focused one is not a step sideways to it: at the end of a row the focus
// stays, and the corner is reached by going up from the top of either column.
TEST_F(ColumnNavigation, TheFocusMovesOnlyToWhatLiesAheadOfTheFocusedControl) {
    expectMoves({
        {"R0", "Horizontal", 1, "R0"},
        {"R1", "Horizontal", 1, "R1"},
        {"R2", "Horizontal", 1, "R2"},
        {"L1", "Horizontal", 1, "R1"},
        {"R1", "Horizontal", -1, "L1"},
        {"L0", "Horizontal", -1, "L0"},
        {"R0", "Vertical", 1, "Corner"},
        {"L0", "Vertical", 1, "Corner"},
        {"R1", "Vertical", 1, "R0"},
        {"Corner", "Vertical", -1, "R0"},
        {"Corner", "Horizontal", 1, "Corner"},
        {"L2", "Vertical", -1, "L2"},
    });
}

// With the right column gone (locked, as levels are), Right from the left one does not cross the screen to
// the corner far above: the focus stays and leans.
TEST_F(ColumnNavigation, APushDoesNotCrossTheScreenToAControlFarOffToTheSide) {
    for (const char* r : {"R0", "R1", "R2"})
        keys[r].get<UiButton>()->interactable = false;
    expectMoves(
        {{"L1", "Horizontal", 1, "L1"}, {"L2", "Horizontal", 1, "L2"}, {"L0", "Horizontal", 1, "L0"}});
}

// A card over the keypad (the pause card over the board): the keys move among the card's buttons only, as
// a finger can reach only them.
TEST_F(Navigation, TheKeysReachOnlyWhatAFingerCanReach) {
    image("Card", {200, 200}, {320, 320});
    keys["P0"] = button("P0", {200, 150}, {200, 60});
    keys["P1"] = button("P1", {200, 250}, {200, 60});
    expectMoves({
        {"P0", "Vertical", -1, "P1"},
        {"P1", "Vertical", -1, "P1"},
        {"P1", "Vertical", 1, "P0"},
        {"P0", "Vertical", 1, "P0"},
        {"P0", "Horizontal", 1, "P0"},
    });
    engine().focus().clear();
    push("Vertical", -1);
    EXPECT_EQ(engine().focus().focused(), keys["P0"]) << "the first push starts on the card";
}

// Neighbours that overlap a little (a tile nudged in a swap, buttons that touch) are still each other's
// neighbours.
TEST_F(Navigation, ANeighbourOverlappingTheFocusedControlALittleIsStillAStepAway) {
    keys["K21"].setPosition({270, 200, 0});  // 10 units over K11's right edge, an eighth of its width
    engine().focus().setFocus(keys["K11"]);
    push("Horizontal", 1);
    EXPECT_EQ(engine().focus().focused(), keys["K21"]);
}

TEST_F(Navigation, SubmitClicksTheFocusedButtonWhenItCanBeSelected) {
    engine().focus().setFocus(keys["K11"]);
    host.press("Submit");
    host.step();
    EXPECT_EQ(clicks["K11"], 1);
    keys["K11"].get<UiButton>()->interactable = false;
    host.press("Submit");
    host.step();
    engine().focus().clear();
    host.press("Submit");
    host.step();
    int total = 0;
    for (const auto& [_, n] : clicks)
        total += n;
    EXPECT_EQ(total, 1);
}

// A key or tap that can do nothing is answered: the control it met is nudged (towards the push) or shaken
// (a locked one), and the trace says so. One that does something is not.
TEST_F(Navigation, AnInputThatCanDoNothingNudgesTheControlItMet) {
    keys["K21"].get<UiButton>()->interactable = false;  // a locked level
    struct Case {
        const char* what;
        const char* focus;   // "" for none
        const char* act;     // "right", "up", "enter", or "tap AT" a key ("tap -" on nothing)
        const char* nudged;  // "" for none
        Vec2 direction;
        const char* input;
    };
    const Case cases[] = {
        {"a push past the end of the row", "K20", "right", "K20", {1, 0}, "push"},
        {"a push up from the top row", "K00", "up", "K00", {0, -1}, "push"},
        {"a tap on a locked level", "K00", "tap K21", "K21", {0, 0}, "tap"},
        {"Enter on a control locked under the focus", "K21", "enter", "K21", {0, 0}, "submit"},
        {"a push that moves", "K00", "right", "", {}, ""},
        {"a tap on an open level", "", "tap K11", "", {}, ""},
        {"a tap on nothing", "K00", "tap -", "", {}, ""},
    };
    for (const Case& c : cases) {
        host.step(30);  // the last nudge is over
        engine().focus().setFocus(*c.focus ? keys[c.focus] : SceneNode{});
        const size_t before = host.trace().eventsNamed("refused").size();
        const std::string act = c.act;
        if (act == "right" || act == "up") {
            push(act == "right" ? "Horizontal" : "Vertical", 1);
        } else if (act == "enter") {
            host.press("Submit");
            host.step();
        } else {
            const Vec3 at = act == "tap -" ? Vec3{600, 600, 0} : keys[act.substr(4)].position();
            pointer(PointerEvent::Kind::Down, {at.x, at.y});
            pointer(PointerEvent::Kind::Up, {at.x, at.y});
            host.step();
        }
        const auto refused = host.trace().eventsNamed("refused");
        if (!*c.nudged) {
            EXPECT_EQ(refused.size(), before) << c.what;
            continue;
        }
        ASSERT_EQ(refused.size(), before + 1) << c.what;
        EXPECT_EQ(refused.back()["node"], c.nudged) << c.what;
        EXPECT_EQ(refused.back()["input"], c.input) << c.what;
        // A few frames on the control stands off its place (towards the push), and nothing else moves.
        host.step(3);
        const InputRefusal& nudge = engine().refusal();
        EXPECT_EQ(nudge.node(), keys[c.nudged]) << c.what;
        const Vec2 o = nudge.offsetOf(keys[c.nudged]);
        if (c.direction.x != 0 || c.direction.y != 0) {
            EXPECT_GT(o.x * c.direction.x + o.y * c.direction.y, 1.0f) << c.what;
        } else {
            EXPECT_GT(std::fabs(o.x) + std::fabs(o.y), 0.5f) << c.what;
        }
        EXPECT_EQ(nudge.offsetOf(keys["K22"]), Vec2{}) << c.what;
        host.stepSeconds(InputRefusal::kSeconds);
        EXPECT_EQ(nudge.offsetOf(keys[c.nudged]), Vec2{}) << c.what << ": back in its place";
        EXPECT_FALSE(nudge.node()) << c.what;
    }
}

}  // namespace
}  // namespace zipai::test
