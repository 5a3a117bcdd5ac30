// A background drawn to cover its screen: the part of the picture shown keeps the picture's proportions.
#include <gtest/gtest.h>

#include <memory>

#include "hosts/headless/headless_host.h"
#include "hosts/kit/cover_crop.h"
#include "platform/image_view.h"

namespace zipai::kit {
namespace {

TEST(CoverCrop, ShowsTheMiddleOfThePictureAtItsOwnProportions) {
    struct Case {
        float w, h;         // the rect
        int pw, ph;         // the picture
        CanvasRect source;  // the part drawn
        const char* what;
    };
    const Case cases[] = {
        {720, 1280, 360, 640, {0, 0, 1, 1}, "16:9 on 16:9: all of it"},
        {720, 1560, 360, 640, {0.0897436f, 0, 0.8205128f, 1}, "19.5:9: the sides cut"},
        {720, 1600, 360, 640, {0.1f, 0, 0.8f, 1}, "20:9"},
        {1280, 720, 360, 640, {0, 0.3417969f, 1, 0.3164063f}, "on its side: top and bottom cut"},
        {720, 1280, 0, 0, {0, 0, 1, 1}, "a picture of unknown size is stretched"},
        {0, 1280, 360, 640, {0, 0, 1, 1}, "an empty rect"},
    };
    for (const Case& c : cases) {
        const CanvasRect s = coverCrop(c.w, c.h, c.pw, c.ph);
        EXPECT_NEAR(s.x, c.source.x, 1e-5) << c.what;
        EXPECT_NEAR(s.y, c.source.y, 1e-5) << c.what;
        EXPECT_NEAR(s.w, c.source.w, 1e-5) << c.what;
        EXPECT_NEAR(s.h, c.source.h, 1e-5) << c.what;
        if (c.pw > 0 && c.w > 0) {  // what is drawn has the picture's proportions
            EXPECT_NEAR((s.w * c.pw) / (s.h * c.ph), c.w / c.h, 1e-4) << c.what;
        }
    }
}

// Only an image that asks to cover is cut; the rect drawn is its own either way.
TEST(CoverCrop, TheDrawListCutsOnlyTheImagesThatCoverTheirRect) {
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    headless::HeadlessHost host(registry);
    auto picture = Sprite(std::make_shared<const SpriteData>(SpriteData{"background", "", 360, 640}));
    for (bool cover : {true, false}) {
        SceneNode n = host.engine().tree().createNode(cover ? "Covering" : "Stretched");
        n.setPosition({360, 780, 0});
        n.setSize({720, 1560});
        auto& image = n.add<ImageView>();
        image.sprite = picture;
        image.cover = cover;
    }
    host.step();
    DrawList list = buildDrawList(host.engine(), {});
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_NEAR(list.items[0].source.w, 0.8205128f, 1e-5) << "covering: the sides cut";
    EXPECT_FLOAT_EQ(list.items[1].source.w, 1.0f) << "stretched: all of it";
    for (const DrawItem& item : list.items)
        EXPECT_FLOAT_EQ(item.rect.h, 1560.0f);
}

}  // namespace
}  // namespace zipai::kit
