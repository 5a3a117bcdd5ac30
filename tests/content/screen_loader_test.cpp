/*
 * Loads screens from content folders into a headless engine and checks the node tree, the
 * component values, the refusals and the settings that come out. The engine asks ContentScreens
 * for a screen by name, and the nodes' components are made from the types in the registry, so
 * types are registered and the screen source is set before the first load. Loads and clicks take
 * effect in a frame, which is why the tests step the host before they look at the result.
 */
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "hosts/headless/headless_host.h"
#include "platform/animation.h"
#include "platform/audio_source.h"
#include "platform/content/content_screens.h"
#include "platform/content/settings.h"
#include "platform/image_view.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"

namespace zipai::content {
namespace {

const std::string kBase = std::string(ZIPAI_TEST_DIR) + "/content/fixtures/base";

// The engine gets a bare pointer to the screens, so member order matters: host is declared last
// and destroyed first, while the screens, folder and registry it was built on still exist.
struct Loaded {
    ComponentRegistry registry;
    ContentFolder folder{kBase};
    std::unique_ptr<ContentScreens> screens;
    std::unique_ptr<headless::HeadlessHost> host;
    Loaded() {
        registerPlatformComponents(registry);  // the fixtures use the engine's own types
        screens = std::make_unique<ContentScreens>(registry, folder);
        host = std::make_unique<headless::HeadlessHost>(registry, 7);
        host->engine().setScreenSource(screens.get());
    }
    Engine& engine() { return host->engine(); }
    SceneNode find(const char* path) { return engine().tree().find(path); }
};

TEST(ScreenLoader, TemplateScreenGetsTheTemplateTreeWithItsOverridesAndAdditions) {
    Loaded l;
    ASSERT_TRUE(l.engine().screens().load("Main"));
    l.host->step();
    EXPECT_EQ(l.engine().screens().activeName(), "Main");
    ASSERT_TRUE(l.find("Canvas/Title"));
    EXPECT_EQ(l.find("Canvas/Title").get<TextLabel>()->text(), "第一關");
    EXPECT_EQ(l.find("Canvas/Title").get<TextLabel>()->fontSize, 64.0f);  // kept from the template
    auto* tile = l.find("Canvas/Grid/Tile").get<ImageView>();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->sprite.name(), "藍色");
    // Only a part of the path is compared, because its start depends on ZIPAI_TEST_DIR.
    EXPECT_NE(tile->sprite.path().find("sprites/藍色.png"), std::string::npos);
    EXPECT_EQ(l.find("Canvas/Grid/Tile/Text").get<TextLabel>()->text(), "字");
    EXPECT_TRUE(l.find("Canvas/Next"));
    EXPECT_EQ(l.engine().tree().findWithTag("Sound"), l.find("Canvas/Sound"));
    EXPECT_FLOAT_EQ(l.find("Canvas/Sound").get<AudioSource>()->volume(), 0.8f);
    ASSERT_NE(l.find("Canvas/Grid/Tile").get<AnimationPlayer>()->clips, nullptr);
    EXPECT_TRUE(l.find("Canvas/Grid/Tile").get<AnimationPlayer>()->hasClip("Select"));
}

TEST(ScreenLoader, PositionsAreLocalToTheParentsCentre) {
    Loaded l;
    l.engine().screens().load("Main");
    l.host->step();
    Vec3 p = l.find("Canvas/Title").position();
    EXPECT_FLOAT_EQ(p.x, 360.0f);
    EXPECT_FLOAT_EQ(p.y, 140.0f);
    EXPECT_FLOAT_EQ(l.find("Canvas/Next").size().x, 300.0f);
}

TEST(ScreenLoader, InactiveNodesAreBuiltHidden) {
    Loaded l;
    l.engine().screens().load("Plain");
    l.host->step();
    EXPECT_TRUE(l.find("Canvas/Label"));
    // find passes over inactive nodes, so an empty result here does not show whether the node was
    // built; resolveExact finds it in either state.
    EXPECT_FALSE(l.find("Canvas/Hidden"));
    SceneNode hidden = l.engine().tree().resolveExact("Canvas/Hidden");
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden.active());
}

TEST(ScreenLoader, ContentListenersReachTheTargetThroughAClick) {
    Loaded l;
    l.engine().screens().load("Main");
    l.host->step();
    l.host->click(l.find("Canvas/Grid/Tile"));
    l.host->step();
    auto played = l.host->trace().eventsNamed("music");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]["clip"], "click");
    EXPECT_EQ(played[0]["node"], "Canvas/Sound");
}

TEST(ScreenLoader, RefusesPathsAndUnknownNamesAndKeepsTheCurrentScreen) {
    Loaded l;
    l.engine().screens().load("Plain");
    l.host->step();
    for (const char* bad : {"../Main", "templates/board", "Nope", ""}) {
        EXPECT_FALSE(l.engine().screens().load(bad)) << bad;
        // A refused load must leave nothing pending that a later frame would carry out, so the
        // active screen is checked after a step.
        l.host->step();
        EXPECT_EQ(l.engine().screens().activeName(), "Plain") << bad;
        EXPECT_TRUE(l.find("Canvas/Label")) << bad;
    }
    EXPECT_FALSE(l.screens->has("templates/board"));
    // load only answers false; prepare returns the problem as text, which shows that the slash was
    // the reason.
    EXPECT_NE(l.screens->prepare("a/b").find("is a path"), std::string::npos);
}

TEST(ScreenLoader, SettingsReachTheEngine) {
    Loaded l;
    EXPECT_TRUE(applySettings(l.folder, l.engine()).empty());
    // The fallbacks differ from the expected values, so a setting that did not arrive fails here
    // instead of passing by chance.
    EXPECT_EQ(l.engine().setting("ads.bannerUnit", "none"), "test-banner");
    EXPECT_EQ(l.engine().setting("canvas.width", "0"), "720");
}

TEST(ScreenLoader, ListsItsScreensByName) {
    Loaded l;
    // The comparison covers order and completeness, so a screen added to the base fixture has to
    // be added here too.
    EXPECT_EQ(l.screens->names(), (std::vector<std::string>{"Main", "Plain"}));
}

}  // namespace
}  // namespace zipai::content

namespace zipai::content {
namespace {

// Records what content gave it, when onContentEdited ran, and which node a click passed.
class Probe : public Component {
  public:
    static void describe(SchemaBuilder<Probe>& s) {
        s.field("other", &Probe::other)
            .field("label", &Probe::label)
            .onContentEdited(&Probe::edited)
            .op("Pick", &Probe::Pick);
    }
    // Copies the path at the moment the hook runs; looking at other afterwards could not tell
    // whether it was already resolved by then.
    void edited() {
        ++editedCount;
        otherAtEdit = other.path();
    }
    void Pick(SceneNode n) { picked = n; }
    SceneNode other;
    std::string label;
    int editedCount = 0;
    std::string otherAtEdit;
    SceneNode picked;
};

// Controller stands before Later in the tree, so its field names a node that comes after it and
// can resolve only once that node exists.
TEST(ScreenLoader, NodeFieldsResolveAfterTheWholeTreeAndOnContentEditedSeesThem) {
    ContentFixture fixture(Files{{"screens/Probe.json", R"({"nodes": [
        {"name": "Canvas", "children": [
          {"name": "Controller", "components": {"Probe": {"other": "Canvas/Later/Deep", "label": "x"}}},
          {"name": "Tile", "size": [100, 100], "position": [200, 200], "components": {"ImageView": {},
            "UiButton": {"onClick": [{"target": "Canvas/Controller", "component": "Probe", "operation": "Pick",
                                      "argument": {"node": "."}}]}}},
          {"name": "Later", "children": [{"name": "Deep"}]}
        ]}]})"}});
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    // Has to come before the load, since a screen with a component type the registry does not know
    // is refused.
    registry.add<Probe>("Probe");
    ContentFolder folder(fixture.dir());
    ContentScreens screens(registry, folder);
    headless::HeadlessHost host(registry);
    host.engine().setScreenSource(&screens);
    ASSERT_TRUE(host.engine().screens().load("Probe"));
    host.step();
    auto* probe = host.engine().tree().find("Canvas/Controller").get<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->other.path(), "Canvas/Later/Deep");
    EXPECT_EQ(probe->editedCount, 1);
    EXPECT_EQ(probe->otherAtEdit, "Canvas/Later/Deep");

    // The template tile passes itself; its clone passes the clone.
    SceneNode tile = host.engine().tree().find("Canvas/Tile");
    host.click(tile);
    host.step();
    EXPECT_EQ(probe->picked, tile);
    SceneNode clone = host.engine().tree().clone(tile);
    // Moved away so that the two 100 by 100 tiles do not overlap and the click can land only on
    // the clone.
    clone.setPosition({500, 500, 0});
    host.click(clone);
    host.step();
    EXPECT_EQ(probe->picked, clone);
}

}  // namespace
}  // namespace zipai::content
