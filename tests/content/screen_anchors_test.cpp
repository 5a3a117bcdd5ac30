#include <gtest/gtest.h>

#include "content_fixture.h"
#include "hosts/headless/headless_host.h"
#include "platform/content/content_screens.h"

namespace zipai::content {
namespace {

// A screen laid out for 720 x 1280, as the shipped ones are: a canvas node that fills, its background,
// a header at the top, a board in the centre, a bar at the bottom, an unanchored node, and a panel that
// fills with a card in its centre and a close button at its top.
const char* kScreen = R"({"nodes": [
  {"name": "Canvas", "anchor": "fill", "position": [360, 640], "size": [720, 1280], "children": [
    {"name": "Background", "anchor": "fill", "size": [720, 1280]},
    {"name": "Header", "anchor": "top", "position": [0, -590], "size": [720, 100]},
    {"name": "Board", "anchor": "centre", "position": [0, 40], "size": [600, 600]},
    {"name": "Bar", "anchor": "bottom", "position": [0, 500], "size": [720, 80]},
    {"name": "Loose", "position": [100, -300], "size": [50, 50]},
    {"name": "Panel", "anchor": "fill", "size": [720, 1280], "children": [
      {"name": "Card", "size": [600, 800]},
      {"name": "Close", "anchor": "top", "position": [250, -600], "size": [80, 80]}
    ]}
  ]},
  {"name": "Corner", "anchor": "bottom", "position": [40, 1240], "size": [80, 80]},
  {"name": "TopLevel", "position": [40, 40], "size": [80, 80]}
]})";

struct Anchored : ::testing::Test {
    ContentFixture fixture{{{"screens/Tall.json", kScreen}}};
    ComponentRegistry registry;
    ContentFolder folder{fixture.dir()};
    std::unique_ptr<ContentScreens> screens;
    std::unique_ptr<headless::HeadlessHost> host;
    void SetUp() override {
        registerPlatformComponents(registry);
        screens = std::make_unique<ContentScreens>(registry, folder);
        host = std::make_unique<headless::HeadlessHost>(registry, 7);
        host->engine().setScreenSource(screens.get());
    }
    void load() {
        ASSERT_TRUE(host->engine().screens().load("Tall"));
        host->step();
    }
    void canvas(float height) { host->engine().anchors().setCanvas({720, 1280}, {720, height}); }
    SceneNode at(const char* path) { return host->engine().tree().resolveExact(path); }
    float y(const char* path) { return at(path).position().y; }
    float height(const char* path) { return at(path).size().y; }
};

// World centre y and height of each node on a canvas 280 units taller than the reference (19.5:9).
TEST_F(Anchored, NodesKeepTheirDistanceFromTheEdgeTheirAnchorNames) {
    struct Case {
        const char* path;
        float y;
        float height;
    };
    const Case cases[] = {
        {"Canvas", 780, 1560},             // fills the canvas
        {"Canvas/Background", 780, 1560},  // and so does the background in it
        {"Canvas/Header", 50, 100},        // 50 from the top, as laid out
        {"Canvas/Board", 820, 600},        // 40 below the centre
        {"Canvas/Bar", 1420, 80},          // 140 from the bottom, as laid out
        {"Canvas/Loose", 480, 50},         // no anchor: stays with its parent's centre
        {"Canvas/Panel", 780, 1560},
        {"Canvas/Panel/Card", 780, 800},
        {"Canvas/Panel/Close", 40, 80},  // at the top of the panel, which fills
        {"Corner", 1520, 80},            // a top-level node at the canvas' bottom
        {"TopLevel", 40, 80},            // a top-level node without an anchor stays at the top
    };
    for (bool before : {true, false}) {
        // The same whether the canvas is shaped before the screen loads or after.
        SetUp();
        if (before) canvas(1560);
        load();
        if (!before) canvas(1560);
        for (const Case& c : cases) {
            EXPECT_FLOAT_EQ(y(c.path), c.y) << c.path << (before ? " (shaped first)" : " (shaped after)");
            EXPECT_FLOAT_EQ(height(c.path), c.height) << c.path;
        }
    }
}

TEST_F(Anchored, TheReferenceCanvasLeavesEveryNodeWhereTheContentPutIt) {
    load();
    canvas(1280);
    EXPECT_FLOAT_EQ(y("Canvas/Header"), 50);
    EXPECT_FLOAT_EQ(y("Canvas/Bar"), 1140);
    EXPECT_FLOAT_EQ(height("Canvas/Background"), 1280);
    EXPECT_FLOAT_EQ(y("Corner"), 1240);
}

TEST_F(Anchored, ResizingAgainMovesOnlyByTheChangeSoTheGamesOwnMovesStay) {
    load();
    canvas(1560);
    SceneNode bar = at("Canvas/Bar");
    ASSERT_FLOAT_EQ(bar.localPosition().y, 640);
    bar.setLocalPosition({30, 660, 0});  // the game moves it, 20 lower
    canvas(1680);
    EXPECT_FLOAT_EQ(bar.position().y, 1680 - 140 + 20) << "140 from the bottom again, the game's 20 kept";
    EXPECT_FLOAT_EQ(bar.position().x, 360 + 30);
    canvas(1280);
    EXPECT_FLOAT_EQ(y("Canvas/Bar"), 1140 + 20) << "back to the reference: only the game's move is left";
    EXPECT_FLOAT_EQ(height("Canvas/Panel"), 1280);
}

TEST(AnchorWords, ReadAsContentWritesThem) {
    struct Case {
        const char* word;
        std::optional<Anchor> anchor;
    };
    const Case cases[] = {{"top", Anchor::Top},       {"centre", Anchor::Centre}, {"center", Anchor::Centre},
                          {"bottom", Anchor::Bottom}, {"fill", Anchor::Fill},     {"Top", std::nullopt},
                          {"middle", std::nullopt},   {"", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(parseAnchor(c.word), c.anchor) << c.word;
}

}  // namespace
}  // namespace zipai::content
