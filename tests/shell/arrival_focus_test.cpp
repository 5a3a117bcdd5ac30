#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/content_fixture.h"
#include "platform/content/content_check.h"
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

// What `zipai check` says of an entry's focus on arrival: a path that names no button on the screen it
// opens is a silent fault at play time (the keys start where that screen puts them), so the check tells it.
TEST(ArrivalFocus, TheCheckTellsAFocusThatNamesNoControlOfTheScreenItOpens) {
    const std::string levels = R"({"nodes": [{"name": "Canvas", "children": [
        {"name": "Row", "active": false, "children": [
          {"name": "Level", "components": {"UiButton": {}}},
          {"name": "Title", "components": {"TextLabel": {"text": "關"}}}]}]}]})";
    struct Case {
        const char* focus;
        std::string problem;  // "" when the check has nothing to say
    };
    const Case cases[] = {
        {"Canvas/Row/Level", ""},  // hidden at load is fine: the screen may show it at set-up
        {"Canvas/Row/Levle", "no node at \"Canvas/Row/Levle\""},
        {"Canvas/Row/Level#1", "no node at \"Canvas/Row/Level#1\""},
        {"Canvas/Row/Title", "the node at \"Canvas/Row/Title\" has no UiButton"},
    };
    for (const Case& c : cases) {
        ContentFixture fixture({{"screens/Levels.json", levels},
                                {"screens/Menu.json", R"({"nodes": [{"name": "Canvas", "children": [
        {"name": "Entry", "components": {"UiButton": {},
          "ArrivalFocus": {"screen": "Levels", "focus": ")" +
                                                          std::string(c.focus) + R"("}}}]}]})"}});
        zipai::content::ContentFolder folder(fixture.dir());
        std::string said;
        for (const auto& p : zipai::content::checkContent(folder, registryWithUnlock()).problems)
            if (p.file == "screens/Menu.json") said += p.format() + "\n";
        if (c.problem.empty()) {
            EXPECT_EQ(said, "") << c.focus;
        } else {
            EXPECT_NE(said.find("focus \"" + std::string(c.focus) +
                                "\" names no control of screen \"Levels\": " + c.problem),
                      std::string::npos)
                << said;
            EXPECT_NE(said.find("warning"), std::string::npos) << said;
        }
    }
}

}  // namespace
