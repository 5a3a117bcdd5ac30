#include <gtest/gtest.h>

#include "hosts/headless/headless_host.h"
#include "platform/text_fit_check.h"
#include "platform/text_label.h"

namespace zipai {
namespace {

// A proverb tile's label, 248 x 100 at 56 units, allowed down to 44.
struct TextFitCheck : ::testing::Test {
    void SetUp() override {
        registerPlatformComponents(registry);
        host = std::make_unique<headless::HeadlessHost>(registry);
        tile = host->engine().tree().createNode("Text");
        tile.setSize({248, 100});
        auto& label = tile.add<TextLabel>();
        label.fontSize = 56;
        label.minFontSize = 44;
    }
    ComponentRegistry registry;
    std::unique_ptr<headless::HeadlessHost> host;
    SceneNode tile;
};

TEST_F(TextFitCheck, WarnsOnlyOfATextThatOverflowsAtTheFloorSize) {
    struct Case {
        const char* text;
        bool warned;
    };
    const Case cases[] = {
        {"光陰", false},         // as it is
        {"一寸光陰", false},     // 224 units at 56
        {"千里之行始", false},   // 280 at 56, 220 at 44: shrunk
        {"千里之行始於", true},  // 264 at 44, and two lines do not fit 100 units
        {"Hello", false},        // Latin letters are narrower than an em
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!textFitProblem(tile, c.text, "entry 3").empty(), c.warned) << c.text;
    EXPECT_EQ(
        textFitProblem(tile, "千里之行始於", "entry 3"),
        "entry 3 \"千里之行始於\" cannot fit Text (248 x 100) even at its floor size 44: raise the box or "
        "lower minFontSize");
}

TEST_F(TextFitCheck, ANodeWithoutALabelHasNothingToSay) {
    SceneNode bare = host->engine().tree().createNode("Bare");
    EXPECT_EQ(textFitProblem(bare, "千里之行始於足下", "entry 1"), "");
    EXPECT_EQ(textFitProblem(SceneNode{}, "千里之行始於足下", "entry 1"), "");
}

}  // namespace
}  // namespace zipai
