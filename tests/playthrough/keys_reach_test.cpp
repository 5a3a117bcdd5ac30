// On a 19.5:9 phone, a player with keys only can get to every control a finger can press, on every menu and
// on a board of each kind, from where the focus starts: no button is stranded by the way the arrows step.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/ui_button.h"
#include "shipped_game.h"

namespace {

struct Screen {
    const char* name;
    int framesFirst;      // to let the board be dealt
    const char* dismiss;  // a start panel's button to press first, or ""
    bool allLevelsOpen;   // every level's high score stored, so every level button can be selected
};

class KeysReach : public ::testing::TestWithParam<Screen> {};

TEST_P(KeysReach, EveryControlAFingerCanPressCanBeReachedWithTheArrows) {
    const Screen& screen = GetParam();
    zipai::testing::ShippedGame game(720, 1560);
    ASSERT_EQ(game.error(), "");
    zipai::app::Session& session = *game.session;
    zipai::headless::HeadlessHost& host = *game.host;
    zipai::Engine& engine = game.engine();
    if (screen.allLevelsOpen)
        for (const char* row : {"KW_GameCY", "KW_GameTextText", "KW_GameXHY", "KW_GameYY"})
            for (int level = 1; level <= 9; ++level)
                host.prefs().setFloat(
                    std::string(row) + (level > 1 ? std::to_string(level) : "") + "HighScore", 5000.0f);
    ASSERT_EQ(session.screens().prepare(screen.name), "");
    engine.screens().load(screen.name);
    host.step(screen.framesFirst);
    if (*screen.dismiss) {
        host.click(engine.tree().find(screen.dismiss));
        host.step(30);
    }

    // What a finger can press now.
    std::set<std::string> pressable;
    engine.tree().walkShown([&](zipai::SceneNode n, int) {
        const auto* button = n.get<zipai::UiButton>();
        const zipai::Vec3 c = n.position();
        if (button && button->selectable() && engine.hitTest({c.x, c.y}) == n)
            pressable.insert(n.tracePath());
    });
    ASSERT_FALSE(pressable.empty());

    // Every control one push away from each control reached, starting where the screen puts the focus (or
    // where the first push puts it).
    auto push = [&](const char* axis, float value) {
        host.axis(axis, value);
        host.step();
        host.axis(axis, 0.0f);
        host.step(2);
    };
    if (!engine.focus().focused()) push("Vertical", -1.0f);
    ASSERT_TRUE(engine.focus().focused());
    std::set<std::string> reached = {engine.focus().focused().tracePath()};
    std::deque<zipai::SceneNode> todo = {engine.focus().focused()};
    const std::vector<std::pair<const char*, float>> pushes = {
        {"Horizontal", 1.0f}, {"Horizontal", -1.0f}, {"Vertical", 1.0f}, {"Vertical", -1.0f}};
    while (!todo.empty()) {
        const zipai::SceneNode from = todo.front();
        todo.pop_front();
        for (const auto& [axis, value] : pushes) {
            engine.focus().setFocus(from);
            push(axis, value);
            const zipai::SceneNode to = engine.focus().focused();
            if (to && reached.insert(to.tracePath()).second) todo.push_back(to);
        }
    }
    for (const std::string& path : pressable)
        EXPECT_TRUE(reached.count(path))
            << screen.name << ": " << path << " cannot be reached with the arrows";
}

const Screen kScreens[] = {
    {"KW_StartMenu", 2, "", false},
    {"KW_LevelsCY", 2, "", false},
    {"KW_LevelsCY", 2, "", true},
    {"KW_LevelsXHY", 2, "", true},
    {"KW_LevelsYY", 2, "", true},
    {"KW_WordBook", 2, "", false},
    {"KW_Review", 2, "", false},
    {"KW_GameCY", 30, "Canvas/StartPanel/ButtonStart", false},
    {"KW_GameYY", 30, "Canvas/StartPanel/ButtonStart", false},
    {"KW_GameXHY", 30, "", false},
    {"KW_GameTextText3", 30, "", false},
};

INSTANTIATE_TEST_SUITE_P(Shipped, KeysReach, ::testing::ValuesIn(kScreens), [](const auto& info) {
    return std::string(info.param.name) + (info.param.allLevelsOpen ? "AllOpen" : "") +
           std::to_string(info.index);
});

}  // namespace
