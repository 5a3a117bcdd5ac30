#include <gtest/gtest.h>

#include "hosts/headless/headless_host.h"
#include "hosts/kit/draw_list.h"
#include "platform/engine.h"
#include "platform/text_label.h"

namespace zipai::kit {
namespace {

TEST(DrawList, HashChangesWithWhatIsDrawnAndOnlyThen) {
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    headless::HeadlessHost host(registry);
    SceneNode n = host.engine().tree().createNode("Score");
    auto& label = n.add<TextLabel>();
    label.setText("0");
    host.step();
    auto hash = [&] { return buildDrawList(host.engine(), {}).hash(); };
    auto first = hash();
    host.step(5);
    EXPECT_EQ(hash(), first) << "a still screen draws the same";
    label.setText("10");
    EXPECT_NE(hash(), first);
    label.setText("0");
    EXPECT_EQ(hash(), first);
    n.setPosition({1, 0, 0});
    EXPECT_NE(hash(), first);
}

}  // namespace
}  // namespace zipai::kit
