/*
 * Checks the node tree through its handles: removal, hiding, sibling order, reparenting, keeping
 * nodes across screens and finding components by class. A SceneNode is a light handle that may
 * outlive its node and then answers like a default one. Removal is only asked for by remove() and
 * completes in host.step(), so many tests step once before they look. Component callbacks such as
 * create, enable and disable are read back from the journal that the probes write.
 */
#include <functional>

#include <gmock/gmock.h>

#include "platform/text_label.h"
#include "test_components.h"

namespace zipai::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using SceneTreeTest = EngineTest;

// Keeps the order of the list, so the ElementsAre checks on the result test sibling order as well
// as membership.
std::vector<std::string> namesOf(const std::vector<SceneNode>& nodes) {
    std::vector<std::string> out;
    for (const SceneNode& n : nodes)
        out.push_back(n.name());
    return out;
}

TEST_F(SceneTreeTest, RemovalCompletesAtTheEndOfTheFrameAndTheNodeThenReadsAsNone) {
    SceneNode panel = tree().createNode("Panel");
    SceneNode button = tree().createNode("Button", panel);
    engine().focus().setFocus(button);
    Probe& watcher = probeAt("Watcher");
    std::vector<bool> duringFrame;
    // Runs inside the frame in which the removal is pending, and records whether the child can
    // still be reached both by handle and by path.
    watcher.onFrameDo = [&](Probe&) { duringFrame.push_back(button.valid() && tree().find("Panel/Button")); };
    panel.remove();
    EXPECT_TRUE(panel.removalPending());
    EXPECT_TRUE(button.valid()) << "still there until the end of the frame";
    host.step();
    EXPECT_THAT(duringFrame, ElementsAre(true));
    // Only the panel was removed by call; the button goes with it as its child. Both handles must
    // then give the neutral answers of an empty handle instead of reaching into freed storage.
    for (SceneNode gone : {panel, button}) {
        EXPECT_FALSE(gone);
        EXPECT_EQ(gone.name(), "");
        EXPECT_FALSE(gone.shown());
        EXPECT_FALSE(gone.parent());
        EXPECT_EQ(gone.childCount(), 0);
        EXPECT_EQ(gone.get<TextLabel>(), nullptr);
    }
    EXPECT_FALSE(engine().focus().focused()) << "a removed node has no focus";
    EXPECT_FALSE(tree().find("Panel"));
    // A node made in the freed place is a different node.
    SceneNode fresh = tree().createNode("Fresh");
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(panel);
    EXPECT_FALSE(button);
    // The focus was on the button, so it must not pass to a node that may have taken over the
    // button's place.
    EXPECT_FALSE(engine().focus().focused());
}

TEST_F(SceneTreeTest, AddingAComponentToARemovedNodeStopsTheProgramWithAMessage) {
    SceneNode gone = tree().createNode("Gone");
    gone.remove();
    host.step();
    // The death test runs the statement in a child process and matches the text against its error
    // output, so this test program itself goes on.
    EXPECT_DEATH(gone.add<TextLabel>(), "removed node");
}

TEST_F(SceneTreeTest, UnbalancedEndBatchDoesNotTurnLaterBatchesOff) {
    // If this stray call took a batch count to -1, the beginBatch() below would only bring it back
    // to 0, and A's callbacks would run at once instead of waiting for the matching endBatch().
    tree().endBatch();
    tree().beginBatch();
    probeAt("A");
    EXPECT_TRUE(journal().empty());
    tree().endBatch();
    // Closing the batch delivers the held callbacks in order, without a frame having to pass.
    EXPECT_THAT(journal(), ElementsAre("A.create", "A.enable"));
}

TEST_F(SceneTreeTest, DefaultHandleIsNoneAndAnswersNeutrally) {
    SceneNode none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.name(), "");
    EXPECT_EQ(none.path(), "");
    EXPECT_FALSE(none.active());
    EXPECT_FALSE(none.shown());
    EXPECT_EQ(none.position(), Vec3{});
    // The neutral scale is one, not zero.
    EXPECT_EQ(none.localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(none.siblingIndex(), -1);
    EXPECT_TRUE(none.children().empty());
    EXPECT_TRUE(none.tags().empty());
    EXPECT_FALSE(none.find("A"));
    EXPECT_FALSE(none.childNamed("A"));
    EXPECT_EQ(none.get<TextLabel>(), nullptr);
    // The changing calls on an empty handle must return quietly; only adding a component to a
    // removed node stops the program. P is really created here, as an argument, and must stay
    // unaffected.
    none.setActive(true);
    none.setPosition({1, 2, 3});
    none.setSiblingIndex(0);
    none.setParent(tree().createNode("P"));
    none.remove();
    none.keepAcrossScreens();
    EXPECT_FALSE(none.keptAcrossScreens());
}

TEST_F(SceneTreeTest, ChildNodesWalksTheChildrenInPlaceAsTheyStoodWhenTheWalkBegan) {
    SceneNode row = tree().createNode("Row");
    for (const char* name : {"A", "B", "C"})
        tree().createNode(name, row);
    row.child(1).setActive(false);
    std::vector<std::string> walked;
    // The walk is fixed to the three children present at its start, so the body may add and remove
    // siblings without skipping or repeating one.
    for (SceneNode c : row.childNodes()) {
        walked.push_back(c.name());
        if (c.name() == "A") tree().createNode("D", row);  // waits for the next walk
        if (c.name() == "C") c.remove();                   // still there until the end of the frame
    }
    EXPECT_THAT(walked, ElementsAre("A", "B", "C")) << "hidden children too, in sibling order";
    // Four at this moment: D has been added and C is only pending removal. After the step C is
    // gone, which leaves A, B and D.
    EXPECT_EQ(row.childNodes().size(), 4u);
    host.step();
    std::vector<SceneNode> after;
    for (SceneNode c : row.childNodes())
        after.push_back(c);
    EXPECT_EQ(after, row.children());
    EXPECT_THAT(namesOf(after), ElementsAre("A", "B", "D"));
    // Index 2 is D, which has no children of its own; what is tested is that a removed node's
    // handle gives an empty walk, like a default handle.
    SceneNode gone = after[2];
    gone.remove();
    host.step();
    EXPECT_TRUE(gone.childNodes().empty());
    EXPECT_TRUE(SceneNode{}.childNodes().empty());
}

TEST_F(SceneTreeTest, ShownMeansTheNodeAndAllItsParentsAreActive) {
    SceneNode a = tree().createNode("A");
    SceneNode b = tree().createNode("B", a);
    SceneNode c = tree().createNode("C", b);
    a.setActive(false);
    // active() is the node's own flag and does not change when a parent is hidden; only shown()
    // takes the parents into account.
    EXPECT_TRUE(c.active());
    EXPECT_FALSE(c.shown());
    a.setActive(true);
    b.setActive(false);
    EXPECT_TRUE(a.shown());
    EXPECT_FALSE(c.shown());
}

// shown() is kept as flags and parents change; it must always say what the flags above the node say.
TEST_F(SceneTreeTest, ShownStaysTheActiveFlagsAboveTheNodeThroughEveryChangeOfTheTree) {
    SceneNode a = tree().createNode("A");
    SceneNode b = tree().createNode("B", a);
    SceneNode c = tree().createNode("C", b);
    SceneNode other = tree().createNode("Other");
    // Works out the expected answer the slow way, climbing from the node to the top and stopping
    // at the first inactive flag. The loop ends because the parent of a top-level node is an empty
    // handle.
    auto fromFlags = [](SceneNode n) {
        if (!n) return false;
        for (SceneNode up = n; up; up = up.parent())
            if (!up.active()) return false;
        return true;
    };
    // The steps run in this order on one tree, and each starts from the state the last one left.
    // For example, once the top is shown again, C must still be hidden, because B was hidden in
    // between. Inserting or reordering a step changes what the later ones test.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"hide the top", [&] { a.setActive(false); }},
        {"a child made under a hidden node", [&] { tree().createNode("D", c); }},
        {"hide the middle while the top is hidden", [&] { b.setActive(false); }},
        {"show the top again", [&] { a.setActive(true); }},
        {"move a hidden subtree under a shown node", [&] { b.setParent(other); }},
        {"show it there", [&] { b.setActive(true); }},
        {"move it under a hidden node",
         [&] {
             // B's own flag stays on throughout. It is hidden along with Other, shown again once
             // it moves under A, which is active at that point, and hidden once more when A is
             // switched off.
             other.setActive(false);
             b.setParent(a);
             a.setActive(false);
         }},
        {"clone a hidden subtree", [&] { tree().clone(b); }},
        {"move a node under a hidden one to the top level", [&] { c.setParent({}); }},
        {"keep a node under a hidden one across screens",
         [&] {
             // Below gives the kept node a child, so the comparison also covers a node that is
             // affected only through its parent.
             SceneNode kept = tree().createNode("Kept", a);
             tree().createNode("Below", kept);
             kept.keepAcrossScreens();
         }},
        {"show everything",
         [&] {
             // These three are the only nodes whose own flag was ever switched off; C, D, Kept and
             // Below were hidden just through their parents.
             for (SceneNode n : {a, b, other})
                 n.setActive(true);
         }},
        {"remove the middle",
         [&] {
             b.remove();
             // The removal needs a frame to complete. C was moved to the top level earlier and so
             // stays in the tree.
             host.step();
         }},
    };
    for (const auto& change : steps) {
        change.second();
        // The whole tree is compared after every step, not only the node that changed, since one
        // flag can alter a full subtree.
        tree().walk([&](SceneNode n, int) {
            EXPECT_EQ(n.shown(), fromFlags(n)) << change.first << ": " << n.path();
        });
    }
    EXPECT_FALSE(b.shown()) << "a removed node is not shown";
}

TEST_F(SceneTreeTest, MovingASiblingShiftsTheSiblingsInBetweenByOne) {
    struct Case {
        const char* node;
        int to;  // -1: first, 99: last (setAsFirstSibling / setAsLastSibling), else setSiblingIndex
        std::vector<std::string> order;
    };
    // The index given is the place the node ends up in. B to 3 yields A C D B E: taking B out
    // moves C and D one place down, and B lands behind them. C to 2 is its present place and
    // changes nothing.
    const Case cases[] = {
        {"B", 3, {"A", "C", "D", "B", "E"}},  {"D", 1, {"A", "D", "B", "C", "E"}},
        {"C", -1, {"C", "A", "B", "D", "E"}}, {"B", 99, {"A", "C", "D", "E", "B"}},
        {"C", 2, {"A", "B", "C", "D", "E"}},  {"A", 4, {"B", "C", "D", "E", "A"}},
        {"E", 0, {"E", "A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " to " + std::to_string(c.to));
        // Every case adds another top-level node called Row, so the test works with the handle and
        // does not look the row up by name.
        SceneNode row = tree().createNode("Row");
        for (const char* name : {"A", "B", "C", "D", "E"})
            tree().createNode(name, row);
        SceneNode moved = row.childNamed(c.node);
        if (c.to == -1)
            moved.setAsFirstSibling();
        else if (c.to == 99)
            moved.setAsLastSibling();
        else
            moved.setSiblingIndex(c.to);
        EXPECT_THAT(namesOf(row.children()), ElementsAreArray(c.order));
        // The index a child reports has to match its place in the list, for the shifted siblings
        // as much as for the moved one.
        for (int i = 0; i < row.childCount(); ++i)
            EXPECT_EQ(row.child(i).siblingIndex(), i);
    }
}

TEST_F(SceneTreeTest, SiblingIndexOutsideTheRangeClampsToTheEnds) {
    SceneNode row = tree().createNode("Row");
    for (const char* name : {"A", "B", "C"})
        tree().createNode(name, row);
    // With three children the highest index is 2, so 10 puts B last; -3 counts as 0 and puts C
    // first.
    row.childNamed("B").setSiblingIndex(10);
    EXPECT_THAT(namesOf(row.children()), ElementsAre("A", "C", "B"));
    row.childNamed("C").setSiblingIndex(-3);
    EXPECT_THAT(namesOf(row.children()), ElementsAre("C", "A", "B"));
}

TEST_F(SceneTreeTest, SetParentAttachesAsLastChildKeepingTheWorldPosition) {
    SceneNode left = tree().createNode("Left");
    left.setPosition({100, 200, 0});
    SceneNode right = tree().createNode("Right");
    right.setPosition({300, 50, 1});
    tree().createNode("First", right);
    SceneNode tile = tree().createNode("Tile", left);
    tile.setLocalPosition({10, 20, 0});
    EXPECT_EQ(tile.position(), (Vec3{110, 220, 0}));
    // The world position stays at (110, 220, 0), so the local one is worked out anew against the
    // new parent: 110 - 300 = -190, 220 - 50 = 170 and 0 - 1 = -1.
    tile.setParent(right);
    EXPECT_EQ(tile.parent(), right);
    EXPECT_EQ(tile.siblingIndex(), 1);
    EXPECT_EQ(tile.position(), (Vec3{110, 220, 0}));
    EXPECT_EQ(tile.localPosition(), (Vec3{-190, 170, -1}));
    tile.setParent({});
    EXPECT_FALSE(tile.parent());
    EXPECT_EQ(tile.position(), (Vec3{110, 220, 0}));
}

TEST_F(SceneTreeTest, SetParentRefusesToMakeANodeItsOwnAncestor) {
    SceneNode a = tree().createNode("A");
    SceneNode b = tree().createNode("B", a);
    // Accepting this would close a loop of parents, and a climb such as the one in fromFlags above
    // would never reach the top. The call is ignored, and so is making a node its own parent.
    a.setParent(b);
    a.setParent(a);
    EXPECT_FALSE(a.parent());
    EXPECT_EQ(b.parent(), a);
}

TEST_F(SceneTreeTest, MovingUnderAHiddenParentDisablesAndBackEnables) {
    SceneNode hidden = tree().createNode("Hidden");
    hidden.setActive(false);
    SceneNode n = tree().createNode("N");
    n.add<Probe>();
    n.setParent(hidden);
    n.setParent({});
    // The moves alone cause the disable and the second enable; N's own flag is not touched, and
    // create does not run again.
    EXPECT_THAT(journal(), ElementsAre("N.create", "N.enable", "N.disable", "N.enable"));
}

TEST_F(SceneTreeTest, NodesUnderAKeptNodeAreKeptToo) {
    SceneNode music = tree().createNode("Music");
    SceneNode holder = tree().createNode("Holder");
    SceneNode inner = tree().createNode("Inner", holder);
    holder.setPosition({5, 6, 0});
    holder.keepAcrossScreens();
    // Made after the parent was marked, so being kept must reach new children as well as those
    // already there.
    SceneNode later = tree().createNode("Later", holder);
    EXPECT_TRUE(holder.keptAcrossScreens());
    EXPECT_TRUE(inner.keptAcrossScreens());
    EXPECT_TRUE(later.keptAcrossScreens());
    EXPECT_FALSE(music.keptAcrossScreens());
    music.setParent(holder);
    EXPECT_TRUE(music.keptAcrossScreens());
    // A node that is kept only because of its parent loses this when it leaves, while a node
    // marked by its own call stays kept.
    music.setParent({});
    EXPECT_FALSE(music.keptAcrossScreens());
    EXPECT_EQ(holder.position(), (Vec3{5, 6, 0}));
}

// Three classes for finding components by class: a counter, a counter of its own kind derived from it, and
// one unrelated to both.
class Counter : public Component {
  public:
    static void describe(SchemaBuilder<Counter>&) {}
};
class LapCounter : public Counter {
  public:
    static void describe(SchemaBuilder<LapCounter>&) {}
};
class Lamp : public Component {
  public:
    static void describe(SchemaBuilder<Lamp>&) {}
};

TEST(SceneNodeGet, FindsTheFirstComponentOfTheClassOrOfAClassDerivedFromIt) {
    ComponentRegistry registry = makeTestRegistry();
    registry.add<Counter>("Counter");
    registry.add<LapCounter>("LapCounter");
    registry.add<Lamp>("Lamp");
    // Declared before the host, like the registry, so both are destroyed after the tree whose
    // components were made from them.
    ComponentType byHand;  // a type made without the registry's add<T>: told apart by dynamic_cast alone
    byHand.name = "ByHand";
    byHand.create = [] { return std::unique_ptr<Component>(new LapCounter()); };
    headless::HeadlessHost host(registry);
    SceneTree& tree = host.engine().tree();

    SceneNode lapsFirst = tree.createNode("LapsFirst");
    // The order of these three calls is what the test is about: get<T>() returns the first
    // component that fits, so get<Counter>() must find the LapCounter and not the plain Counter
    // behind it.
    Lamp& lamp = lapsFirst.add<Lamp>();
    LapCounter& laps = lapsFirst.add<LapCounter>();
    Counter& counter = lapsFirst.add<Counter>();
    SceneNode lampOnly = tree.createNode("LampOnly");
    Lamp& onlyLamp = lampOnly.add<Lamp>();
    SceneNode handMade = tree.createNode("HandMade");
    // The cast holds because byHand.create makes a LapCounter.
    auto& handLaps = static_cast<LapCounter&>(tree.addComponent(handMade, byHand));

    // Asked twice each, and in turns, since a class's answer is remembered after the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(lapsFirst.get<Counter>(), &laps) << "the derived one comes first on the node";
        EXPECT_EQ(lapsFirst.get<LapCounter>(), &laps);
        EXPECT_EQ(lapsFirst.get<Lamp>(), &lamp);
        // Every component is a Component, so the first one added is the answer.
        EXPECT_EQ(lapsFirst.get<Component>(), &lamp);
        EXPECT_EQ(lapsFirst.get<TextLabel>(), nullptr);
        EXPECT_EQ(lampOnly.get<Counter>(), nullptr);
        EXPECT_EQ(lampOnly.get<LapCounter>(), nullptr);
        EXPECT_EQ(lampOnly.get<Lamp>(), &onlyLamp);
        EXPECT_EQ(handMade.get<Counter>(), &handLaps);
        EXPECT_EQ(handMade.get<LapCounter>(), &handLaps);
        EXPECT_EQ(handMade.get<Lamp>(), nullptr);
    }
    SceneNode counterOnly = tree.createNode("CounterOnly");
    Counter& plain = counterOnly.add<Counter>();
    EXPECT_EQ(counterOnly.get<LapCounter>(), nullptr) << "a base is not its derived class";
    EXPECT_EQ(counterOnly.get<Counter>(), &plain);
    SceneNode copy = tree.clone(lapsFirst);
    // The copy must find its own LapCounter, the same object that the lookup by registered name
    // gives, and not the one on the original node.
    EXPECT_EQ(copy.get<Counter>(), copy.component("LapCounter")) << "a clone's components keep their class";
    EXPECT_NE(copy.get<Counter>(), &laps);
    EXPECT_NE(lapsFirst.get<Counter>(), &counter);
}

}  // namespace
}  // namespace zipai::test
