#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ui_button.h"
#include "shell/arrival_focus.h"
#include "shell/code_screens.h"
#include "shell/screen_loader.h"
#include "shell/select_button.h"

namespace {

using zipai::SceneNode;
using zipai::headless::HeadlessHost;
using zipai::testing::makeNode;

// Opens its node's button at set-up, as a level script opens a level it finds earned.
class UnlockAtSetup : public zipai::Component {
  public:
    static void describe(zipai::SchemaBuilder<UnlockAtSetup>&) {}
    void onSetup() override { node().get<zipai::UiButton>()->interactable = true; }
};

zipai::ComponentRegistry& registryWithUnlock() {
    static zipai::ComponentRegistry r = [] {
        zipai::ComponentRegistry reg;
        zipai::registerAllComponents(reg);
        reg.add<UnlockAtSetup>("UnlockAtSetup");
        return reg;
    }();
    return r;
}

// A menu whose two entries open one level select, "Levels": "Idioms" with its loader alone, "Pairs" with
// an ArrivalFocus beside it (the test fills in its fields). The level select's keeper puts the focus on
// the first row's "B1"; the second row has "A1", "A2" (locked, opened at set-up) and "A3" (locked).
struct MenuAndLevels {
    zipai::testing::CodeScreens screens;
    std::string arrivalScreen = "Levels";
    std::string arrivalFocus;

    MenuAndLevels() {
        screens.add("Menu", [this](zipai::Engine& e) {
            SceneNode canvas = makeNode(e, "Canvas");
            entry(e, canvas, "Idioms", {360, 300, 0}, false);
            entry(e, canvas, "Pairs", {360, 450, 0}, true);
        });
        screens.add("Levels", [](zipai::Engine& e) {
            SceneNode canvas = makeNode(e, "Canvas");
            SceneNode rowMain = makeNode(e, "RowMain", canvas);
            SceneNode rowA = makeNode(e, "RowA", canvas);
            SceneNode b1 = makeNode(e, "B1", rowMain, {100, 200, 0});
            b1.add<zipai::UiButton>();
            makeNode(e, "A1", rowA, {100, 400, 0}).add<zipai::UiButton>();
            SceneNode a2 = makeNode(e, "A2", rowA, {250, 400, 0});
            a2.add<zipai::UiButton>().interactable = false;
            a2.add("UnlockAtSetup");
            makeNode(e, "A3", rowA, {400, 400, 0}).add<zipai::UiButton>().interactable = false;
            canvas.add<Tilemix::TMXSelectButton>().selectedButton = b1;
        });
        screens.add("Other", [](zipai::Engine& e) {
            SceneNode canvas = makeNode(e, "Canvas");
            makeNode(e, "RowA", canvas);
            makeNode(e, "A1", canvas.find("RowA"), {100, 400, 0}).add<zipai::UiButton>();
        });
    }

    void entry(zipai::Engine& e, SceneNode canvas, const char* name, zipai::Vec3 at, bool withArrival) {
        SceneNode n = makeNode(e, name, canvas, at);
        auto& loader = n.add<Tilemix::TMXLoadLevel>();
        loader.levelName = "Levels";
        loader.loadDelay = 0.2f;
        auto& button = n.add<zipai::UiButton>();
        button.onClick.push_back({n, "TMXLoadLevel", "LoadLevel", {}});
        if (!withArrival) return;
        auto& arrival = n.add<zipai::shell::ArrivalFocus>();
        arrival.screen = arrivalScreen;
        arrival.focus = arrivalFocus;
        button.onClick.push_back({n, "ArrivalFocus", "Remember", {}});
    }

    // Starts on the menu, taps `name` and waits for the level select.
    std::string focusAfterTapping(HeadlessHost& host, const char* name) {
        host.engine().setScreenSource(&screens);
        host.engine().screens().load("Menu");
        host.step();
        host.click(host.engine().tree().find(std::string("Canvas/") + name));
        host.stepSeconds(0.3);
        EXPECT_EQ(host.engine().screens().activeName(), "Levels");
        SceneNode focused = host.engine().focus().focused();
        return focused ? focused.path() : "none";
    }
};

TEST(ArrivalFocus, TheEntryAPlayerTookChoosesWhereTheKeysStartOnTheScreenItOpens) {
    struct Case {
        const char* tapped;
        std::string screen;
        std::string focus;
        const char* focused;
    };
    const Case cases[] = {
        {"Idioms", "Levels", "Canvas/RowA/A1", "Canvas/RowMain/B1"},  // no wish: the keeper's button
        {"Pairs", "Levels", "Canvas/RowA/A1", "Canvas/RowA/A1"},
        {"Pairs", "Levels", "Canvas/RowA/A2", "Canvas/RowA/A2"},     // opened by the screen's own set-up
        {"Pairs", "Levels", "Canvas/RowA/A3", "Canvas/RowMain/B1"},  // still locked: the keeper's
        {"Pairs", "Levels", "Canvas/RowA/A9", "Canvas/RowMain/B1"},  // no such control
        {"Pairs", "Other", "Canvas/RowA/A1", "Canvas/RowMain/B1"},   // meant for another screen
    };
    for (const Case& c : cases) {
        HeadlessHost host(registryWithUnlock());
        MenuAndLevels s;
        s.arrivalScreen = c.screen;
        s.arrivalFocus = c.focus;
        EXPECT_EQ(s.focusAfterTapping(host, c.tapped), c.focused)
            << c.tapped << " " << c.screen << " " << c.focus;
        // The tap loaded the screen its loader names, and only it.
        const auto loads = host.trace().eventsNamed("screen.load");
        ASSERT_EQ(loads.size(), 2u);
        EXPECT_EQ(loads[1]["name"], "Levels");
        // Only a path that names no control there is a mistake worth a line in the log.
        const bool warned =
            std::any_of(host.log().messages().begin(), host.log().messages().end(),
                        [](const std::string& m) { return m.find("focus on arrival") != std::string::npos; });
        EXPECT_EQ(warned, c.focus == "Canvas/RowA/A9" && c.screen == "Levels") << c.focus;
    }
}

// A wish lasts for one screen load: it does not wait for the screen it named, nor come back on the next
// visit.
TEST(ArrivalFocus, AWishEndsWithTheNextScreenLoad) {
    HeadlessHost host(registryWithUnlock());
    MenuAndLevels s;
    s.arrivalScreen = "Other";
    s.arrivalFocus = "Canvas/RowA/A1";
    s.focusAfterTapping(host, "Pairs");
    host.engine().screens().load("Other");
    host.step();
    EXPECT_FALSE(host.engine().focus().focused());

    s.arrivalScreen = "Levels";
    EXPECT_EQ(s.focusAfterTapping(host, "Pairs"), "Canvas/RowA/A1");
    host.engine().screens().load("Levels");
    host.step();
    EXPECT_EQ(host.engine().focus().focused().path(), "Canvas/RowMain/B1");
}

}  // namespace
