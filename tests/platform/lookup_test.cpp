/*
 * Covers the ways to find a node: by a path through the whole tree, by a path below a node, by
 * name and by tag. The fixture builds one tree with five nodes named Bar and files them under keys
 * of their own; the tests turn each result back into its key, so that nodes of the same name can
 * be told apart. Searches over the whole tree see shown nodes only, while those that start at a
 * node also go through its hidden children.
 */
#include <gmock/gmock.h>

#include <map>

#include "test_components.h"

namespace zipai::test {
namespace {

using ::testing::ElementsAre;

// Canvas
//   Panel (hidden)
//     Bar                   "hiddenBar"
//   TimerIcon               "icon1"
//     Bar (hidden)          "icon1Bar"
//   TimerIcon               "icon2"
//     Bar                   "icon2Bar"
//   Group
//     TimerIcon
//       Bar                 "groupBar"
// Music (kept across screens)
//   Bar                     "musicBar"
class Lookup : public EngineTest {
  protected:
    Lookup() {
        SceneNode canvas = tree().createNode("Canvas");
        at["canvas"] = canvas;
        at["panel"] = tree().createNode("Panel", canvas);
        at["hiddenBar"] = tree().createNode("Bar", at["panel"]);
        // This hides the Bar below as well, although that node itself stays switched on. The first
        // icon's Bar is the opposite case: switched off itself, under a parent that is shown.
        at["panel"].setActive(false);
        at["icon1"] = tree().createNode("TimerIcon", canvas);
        at["icon1Bar"] = tree().createNode("Bar", at["icon1"]);
        at["icon1Bar"].setActive(false);
        at["icon2"] = tree().createNode("TimerIcon", canvas);
        at["icon2Bar"] = tree().createNode("Bar", at["icon2"]);
        at["group"] = tree().createNode("Group", canvas);
        // The TimerIcon in between gets no key, so a search that wrongly ended there would be
        // reported by its path.
        at["groupBar"] = tree().createNode("Bar", tree().createNode("TimerIcon", at["group"]));
        at["music"] = tree().createNode("Music");
        at["musicBar"] = tree().createNode("Bar", at["music"]);
        at["music"].keepAcrossScreens();
    }
    std::string nameOf(SceneNode n) {
        // No node gives an empty string, which is how the tables below write that nothing is
        // found. A node without a key gives a question mark and its path, which matches no
        // expected value and tells where the search went.
        if (!n) return "";
        for (const auto& [key, node] : at)
            if (node == n) return key;
        return "?" + n.path();
    }
    std::map<std::string, SceneNode> at;
};

TEST_F(Lookup, PathAmongShownNodesStartsAnywhereOrAtTheTopAndBacktracksOverSameNamedSiblings) {
    // A leading slash ties the first name to the top level. Without it the path may start at any
    // depth, as Group does below Canvas. An empty path or a lone slash finds nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"TimerIcon/Bar", "icon2Bar"},  // the first TimerIcon's Bar is hidden: try the next TimerIcon
        {"Bar", "icon2Bar"},            // first shown in tree order
        {"/Canvas/TimerIcon/Bar", "icon2Bar"},
        {"Canvas/TimerIcon/Bar", "icon2Bar"},
        {"Group/TimerIcon/Bar", "groupBar"},
        {"Music/Bar", "musicBar"},
        {"/Music/Bar", "musicBar"},
        {"/TimerIcon/Bar", ""},  // rooted: TimerIcon is not at the top level
        {"Panel/Bar", ""},       // hidden
        {"Panel", ""},
        {"Canvas/Bar", ""},  // Bar is no direct child of Canvas
        {"TimerIcon/Missing", ""},
        {"", ""},
        {"/", ""},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(nameOf(tree().find(path)), expected) << path;
}

TEST_F(Lookup, PathBelowANodeGoesThroughItsChildrenShownOrNot) {
    struct Case {
        const char* from;
        const char* path;
        const char* expected;
    };
    // The path starts with the children, so the name of the starting node is not part of it, and a
    // slash at the end changes nothing. From the canvas, TimerIcon/Bar gives the first icon's
    // hidden Bar, where the search over the whole tree gives the second icon's.
    const Case cases[] = {
        {"group", "TimerIcon/Bar", "groupBar"},
        {"canvas", "TimerIcon/Bar", "icon1Bar"},  // hidden nodes are found below a node
        {"panel", "Bar", "hiddenBar"},            // an end panel's labels are filled before it is shown
        {"canvas", "Bar", ""},                    // only a path of children
        {"canvas", "Canvas/Panel", ""},
        {"icon2", "Bar/", "icon2Bar"},
        {"canvas", "", ""},
    };
    // The keys must be those of the fixture: operator[] on an unknown key adds an empty handle
    // instead of failing.
    for (const Case& c : cases)
        EXPECT_EQ(nameOf(at[c.from].find(c.path)), c.expected) << c.from << " / " << c.path;
}

TEST_F(Lookup, ByNameFindsShownNodesInTreeOrder) {
    EXPECT_EQ(nameOf(tree().findByName("Bar")), "icon2Bar");
    std::vector<std::string> all;
    // Tree order puts the node kept across screens last here, as Music was created after Canvas.
    for (SceneNode n : tree().findAllByName("Bar"))
        all.push_back(nameOf(n));
    EXPECT_THAT(all, ElementsAre("icon2Bar", "groupBar", "musicBar"));
    EXPECT_FALSE(tree().findByName("Panel"));
    EXPECT_EQ(nameOf(at["canvas"].childNamed("Panel")), "panel") << "a direct child, shown or not";
    EXPECT_EQ(nameOf(at["canvas"].childNamed("TimerIcon")), "icon1") << "the first in order";
}

TEST_F(Lookup, TagLookupFindsShownNodesOnly) {
    for (const char* key : {"hiddenBar", "icon1Bar", "icon2Bar", "groupBar", "musicBar"})
        at[key].addTag("Sound");
    auto tagged = [&] {
        std::vector<std::string> out;
        for (SceneNode n : tree().findAllWithTag("Sound"))
            out.push_back(nameOf(n));
        return out;
    };
    EXPECT_EQ(nameOf(tree().findWithTag("Sound")), "icon2Bar");
    EXPECT_THAT(tagged(), ElementsAre("icon2Bar", "groupBar", "musicBar"));
    // The tags stay as they are; only what is shown changes. The second icon's Bar drops out with
    // its parent, and the panel's Bar comes first because the panel stands first under the canvas.
    at["icon2"].setActive(false);
    at["panel"].setActive(true);
    EXPECT_EQ(nameOf(tree().findWithTag("Sound")), "hiddenBar");
    EXPECT_THAT(tagged(), ElementsAre("hiddenBar", "groupBar", "musicBar"));
    at["groupBar"].remove();
    // The removal completes with this frame, after which the node is no longer listed.
    host.step();
    EXPECT_THAT(tagged(), ElementsAre("hiddenBar", "musicBar"));
    // Music is the name of a node and not a tag, so the tag search must not find it.
    EXPECT_FALSE(tree().findWithTag("Music"));
}

}  // namespace
}  // namespace zipai::test
