// The switch that content wires to a button to show or hide a node (the start panel's start button
// hides its panel).
#include <gtest/gtest.h>

#include "app/game_components.h"
#include "hosts/headless/headless_host.h"
#include "shell/node_switch.h"

namespace {

TEST(NodeSwitch, ShowsHidesAndTogglesItsTargetOrElseItsOwnNode) {
    zipai::ComponentRegistry registry;
    zipai::registerAllComponents(registry);
    struct Case {
        bool ownNode;
        const char* operation;
        bool activeBefore;
        bool activeAfter;
    };
    // The last two cases repeat the state the panel already has: Show and Hide must leave it
    // alone, where Toggle would flip it.
    const Case cases[] = {
        {false, "Hide", true, false},   {false, "Show", false, true},  {false, "Toggle", true, false},
        {false, "Toggle", false, true}, {true, "Hide", true, false},   {true, "Toggle", false, true},
        {false, "Show", true, true},    {false, "Hide", false, false},
    };
    for (const Case& c : cases) {
        // A new host for each case keeps one case's tree and active state out of the next.
        zipai::headless::HeadlessHost host(registry);
        auto& tree = host.engine().tree();
        tree.beginBatch();
        zipai::SceneNode root = tree.createNode("Canvas");
        zipai::SceneNode panel = tree.createNode("Panel", root);
        zipai::SceneNode holder = c.ownNode ? panel : tree.createNode("Button", root);
        auto& sw = holder.add<zipai::shell::NodeSwitch>();
        // With no target set, the switch falls back to the node that holds it, here the panel.
        if (!c.ownNode) sw.target = panel;
        tree.endBatch();
        panel.setActive(c.activeBefore);
        // The frame runs with the starting state already in place. In the own-node Toggle case the
        // switch therefore sits on an inactive node and must still turn it on.
        host.step();
        const zipai::OpDesc* op = sw.type().op(c.operation);
        ASSERT_TRUE(op) << c.operation;
        // An empty string is the result of a call that succeeded.
        EXPECT_EQ(zipai::callOperation(sw, *op, {}), "");
        EXPECT_EQ(panel.active(), c.activeAfter) << c.operation << (c.ownNode ? " on its own node" : "");
    }
}

}  // namespace
