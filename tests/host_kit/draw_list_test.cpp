/*
 * Checks the draw list that is built from a scene each frame and the two hashes taken from it.
 * pixelHash depends on the letterbox and ignores changes too small to see, while hash follows the
 * list's content. The last test reuses one list over several frames and compares it with a list
 * built from nothing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "hosts/headless/headless_host.h"
#include "hosts/kit/draw_list.h"
#include "platform/engine.h"
#include "platform/image_view.h"
#include "platform/text_label.h"

namespace zipai::kit {
namespace {

// The host draws a frame only when the pixel hash changes: a change smaller than a pixel (or a colour
// step) of a picture or a rect draws nothing; text counts exactly, since its glyphs are placed by their
// own width.
TEST(DrawList, PixelHashChangesOnlyWhenAPixelOrAColourStepDoes) {
    const Letterbox box = fitCanvas(720, 1280, 360, 640);  // half size: two canvas units a pixel
    auto item = [](DrawKind kind) {
        DrawItem d;
        d.kind = kind;
        d.rect = {100, 200, 480, 28};
        d.color = {1, 1, 1, 1};
        d.fill = 0.5f;
        d.text = kind == DrawKind::Text ? "59" : "";
        d.fontSize = 40;
        return d;
    };
    struct Case {
        const char* what;
        DrawKind kind;
        void (*change)(DrawItem&);
        bool redrawn;
    };
    // The rect is 480 units wide, so 240 pixels at half size: 0.0004 of the fill is about 0.1
    // pixel and 0.01 is 2.4 pixels. A move of 0.4 units is 0.2 pixel. On a scale of 255, an alpha
    // of 0.999 still rounds to 255, while 0.99 gives 252.
    const Case cases[] = {
        {"a bar shrinking by a tenth of a pixel", DrawKind::Image, [](DrawItem& d) { d.fill -= 0.0004f; },
         false},
        {"a bar shrinking by a pixel and more", DrawKind::Image, [](DrawItem& d) { d.fill -= 0.01f; }, true},
        {"a picture moved by a fifth of a pixel", DrawKind::Image, [](DrawItem& d) { d.rect.x += 0.4f; },
         false},
        {"a picture moved by a pixel", DrawKind::Image, [](DrawItem& d) { d.rect.x += 2.0f; }, true},
        {"a picture fading by less than a colour step", DrawKind::Image,
         [](DrawItem& d) { d.color.a = 0.999f; }, false},
        {"a picture fading by a few steps", DrawKind::Image, [](DrawItem& d) { d.color.a = 0.99f; }, true},
        {"a rect filled less by a tenth of a pixel", DrawKind::Rect, [](DrawItem& d) { d.fill -= 0.0004f; },
         false},
        {"a rect filled less by a pixel and more", DrawKind::Rect, [](DrawItem& d) { d.fill -= 0.01f; },
         true},
        {"a label moved by a fifth of a pixel", DrawKind::Text, [](DrawItem& d) { d.rect.x += 0.4f; }, true},
        {"a label's text changed", DrawKind::Text, [](DrawItem& d) { d.text = "58"; }, true},
    };
    for (const Case& c : cases) {
        // The changed item comes second, behind a rect that stays the same, so the hash has to
        // take in more than the first item.
        DrawList before{{item(DrawKind::Rect), item(c.kind)}};
        DrawList after = before;
        c.change(after.items.back());
        EXPECT_EQ(after.pixelHash(box) != before.pixelHash(box), c.redrawn) << c.what;
    }
    // The same list hashed under two letterboxes: no item changes, only the scale.
    DrawList one{{item(DrawKind::Image)}};
    EXPECT_NE(one.pixelHash(box), one.pixelHash(fitCanvas(720, 1280, 720, 1280)))
        << "a resized window redraws";
}

TEST(DrawList, HashChangesWithWhatIsDrawnAndOnlyThen) {
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    headless::HeadlessHost host(registry);
    SceneNode n = host.engine().tree().createNode("Score");
    auto& label = n.add<TextLabel>();
    label.setText("0");
    host.step();
    // Builds a new list on each call, so a change to the label or the node shows without another
    // step of the host.
    auto hash = [&] { return buildDrawList(host.engine(), {}).hash(); };
    auto first = hash();
    host.step(5);
    EXPECT_EQ(hash(), first) << "a still screen draws the same";
    label.setText("10");
    EXPECT_NE(hash(), first);
    // Putting the old text back must bring the old hash back: it depends on what is drawn now, not
    // on how often the label changed.
    label.setText("0");
    EXPECT_EQ(hash(), first);
    n.setPosition({1, 0, 0});
    EXPECT_NE(hash(), first);
}

// The host keeps one list and writes each frame over it: whatever the last frame left in a slot (a longer
// text, a picture's fill, more items) must not show through.
TEST(DrawList, AListWrittenOverTheLastFramesIsTheOneBuiltAfresh) {
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    headless::HeadlessHost host(registry);
    SceneTree& tree = host.engine().tree();
    SceneNode bar = tree.createNode("Bar");
    auto& image = bar.add<ImageView>();
    image.filled = true;
    image.setFillAmount(0.25f);
    SceneNode title = tree.createNode("Title");
    auto& label = title.add<TextLabel>();
    label.setText("一個比小字串長得多的標題文字");
    SceneNode score = tree.createNode("Score");
    score.add<TextLabel>().setText("0");
    host.step();

    // Lives through all the steps below and is never cleared here, so each step writes over what
    // the one before it left.
    DrawList kept;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The order matters, since each step builds on the scene and the list of the last. Hiding the
    // bar, for instance, moves the labels into slots that held other items.
    const Step steps[] = {
        {"the first frame", [] {}},
        {"a shorter text in a slot that held a long one", [&] { label.setText("短"); }},
        {"a label where a bar was", [&] { bar.setActive(false); }},
        {"a bar where a label was", [&] { bar.setActive(true); }},
        {"fewer items than the last frame",
         [&] {
             title.setActive(false);
             score.setActive(false);
         }},
        {"more items again", [&] { score.setActive(true); }},
    };
    for (const Step& s : steps) {
        s.change();
        buildDrawList(host.engine(), {}, kept);
        // Built from the same scene with no frame in between, so any difference can only come from
        // what the kept list still held.
        const DrawList fresh = buildDrawList(host.engine(), {});
        EXPECT_EQ(kept.items.size(), fresh.items.size()) << s.what;
        EXPECT_EQ(kept.hash(), fresh.hash()) << s.what;
    }
}

}  // namespace
}  // namespace zipai::kit
