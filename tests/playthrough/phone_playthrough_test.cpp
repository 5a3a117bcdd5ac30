// A new player on a 19.5:9 phone (720 x 1560), and on a 20:9 one: from the start menu to every row's level
// select, and a level of each kind played to its end panel, once with touches only and once with keys
// only. Every tap and every key press must be answered at once by something the player sees or hears, and
// no control may leave the canvas or sit under the banner at that shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/game_components.h"
#include "app/session.h"
#include "app/sim_runner.h"
#include "hosts/kit/letterbox.h"
#include "hosts/kit/placeholder_ads.h"
#include "platform/text_label.h"
#include "platform/text_layout.h"
#include "platform/ui_button.h"
#include "shipped_game.h"
#include "support/temp_dir.h"
#include "support/zipai_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kFixtures = fs::path(ZIPAI_TEST_DIR) / "playthrough" / "fixtures";

enum class Hands { Touch, Keys };

// One thing the player does (a tap, a key press) and the script lines that follow it up to the next.
struct Step {
    int line = 0;
    std::string input;  // "" for the lines before the first
    std::string lines;
};

std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line.substr(0, line.find(" #")));
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// A player's act: a tap, a button pressed, an axis pushed away from rest (its release back to 0 belongs to
// the same key press).
bool isInput(const std::vector<std::string>& w) {
    if (w.empty() || w[0].front() == '#') return false;
    if (w[0] == "axis") return w.size() >= 3 && std::stof(w.back()) != 0.0f;
    return w[0] == "click" || w[0] == "press" || w[0] == "escape" || w[0] == "touch" || w[0] == "mouse-move";
}

std::vector<Step> stepsOf(const fs::path& script) {
    std::ifstream in(script);
    std::vector<Step> steps(1);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (isInput(wordsOf(line))) steps.push_back({number, line, ""});
        steps.back().lines += line + "\n";
    }
    return steps;
}

bool allowedFor(Hands hands, const std::string& input) {
    const std::string command = wordsOf(input)[0];
    return hands == Hands::Touch ? command == "click" : command == "press" || command == "axis";
}

// What the player notices of an event: a sound heard, a change seen. The clock's own ticking is not an
// answer to anything the player did.
bool isFeedback(const json& e) {
    // "refused": a key or tap that could do nothing nudges or shakes its control.
    static const std::set<std::string> seen = {"shown", "hidden",      "text",   "button",
                                               "anim",  "screen.load", "refused"};
    const std::string event = e.value("event", "");
    const std::string node = e.contains("node") && e["node"].is_string() ? e["node"].get<std::string>() : "";
    if (node.rfind("Canvas/TimerIcon", 0) == 0) return false;
    if (event == "sound" || event == "music") return !e.value("silent", false);
    if (event == "focus") return !node.empty();  // the focus ring moved to a control
    if (event == "speech.queue") return true;
    return seen.count(event) > 0;
}

// A rect in canvas units, as hit testing and drawing place the node.
struct Rect {
    float x0, y0, x1, y1;
};
Rect rectOf(zipai::SceneNode n) {
    zipai::Vec2 size = n.size();
    for (zipai::SceneNode p = n; p; p = p.parent()) {
        size.x *= p.localScale().x;
        size.y *= p.localScale().y;
    }
    const zipai::Vec3 c = n.position();
    return {c.x - size.x / 2, c.y - size.y / 2, c.x + size.x / 2, c.y + size.y / 2};
}

// Where a label's text is drawn: laid into its rect as the hosts lay it (the game's font estimated), and
// placed by its alignment. A box may be wider than the screen's edge allows; its text must not be.
Rect inkOf(zipai::SceneNode n, const zipai::TextLabel& label) {
    const Rect box = rectOf(n);
    const float scale = box.y1 > box.y0 && n.size().y > 0 ? (box.y1 - box.y0) / n.size().y : 1.0f;
    zipai::EstimatedMeasure measure;
    const int size = static_cast<int>(std::lround(label.fontSize * scale));
    const zipai::FittedText fitted = zipai::fitText(
        label.text(), static_cast<int>(box.x1 - box.x0), static_cast<int>(box.y1 - box.y0), size,
        static_cast<int>(std::lround(std::min(label.fontSize, label.minFontSize) * scale)), measure);
    float wide = 0;
    for (const std::string& line : fitted.lines)
        wide = std::max(wide, static_cast<float>(measure.width(line, fitted.size)));
    wide = std::min(wide, box.x1 - box.x0);
    const float tall = std::min(
        box.y1 - box.y0, static_cast<float>(fitted.size + measure.lineSkip(fitted.size) *
                                                              (static_cast<int>(fitted.lines.size()) - 1)));
    const float top = (box.y0 + box.y1 - tall) / 2;
    if (label.alignment == "left") return {box.x0, top, box.x0 + wide, top + tall};
    if (label.alignment == "right") return {box.x1 - wide, top, box.x1, top + tall};
    const float middle = (box.x0 + box.x1) / 2;
    return {middle - wide / 2, top, middle + wide / 2, top + tall};
}

struct Playthrough {
    const char* script;
    Hands hands;
    std::vector<std::string> screens;  // the screens loaded, in order
    std::vector<std::string> panels;   // the end panels shown, in order
};

// A phone's screen in pixels; its canvas is 720 wide and as tall as the screen's shape.
struct Phone {
    const char* name;
    int width, height;
    int canvasHeight;
};

class PhonePlaythrough : public ::testing::TestWithParam<std::tuple<Playthrough, Phone>> {};

TEST_P(PhonePlaythrough, EveryTapOrKeyIsAnsweredAndEveryControlIsOnTheScreen) {
    const auto& [play, phone] = GetParam();
    zipai::testing::ShippedGame game(phone.width, phone.height);
    ASSERT_EQ(game.error(), "");
    zipai::app::Session& session = *game.session;
    zipai::headless::HeadlessHost& host = *game.host;
    zipai::Engine& engine = game.engine();
    const zipai::kit::CanvasSize canvas = game.canvas;
    ASSERT_EQ(canvas.height, phone.canvasHeight);
    const float bannerTop =
        static_cast<float>(canvas.height - zipai::kit::adaptiveBannerFor(canvas.width).height);
    ASSERT_EQ(session.screens().prepare("KW_StartMenu"), "");
    engine.screens().load("KW_StartMenu");

    std::ostringstream out, err;
    zipai::app::SimRunner runner(host, session.screens(), out, err);
    for (const Step& step : stepsOf(kFixtures / play.script)) {
        const std::string where =
            std::string(play.script) + ":" + std::to_string(step.line) + " " + step.input;
        if (!step.input.empty()) {
            EXPECT_TRUE(allowedFor(play.hands, step.input)) << where << ": not this hand's";
        }
        const std::int64_t before = engine.frameCount();
        const size_t seen = host.trace().events().size();
        ASSERT_EQ(runner.run(step.lines, play.script), zipai::app::SimRunner::Ok) << where << "\n"
                                                                                  << err.str();
        EXPECT_EQ(err.str().find("reaches no button"), std::string::npos) << where << "\n" << err.str();

        // Answered within a third of a second.
        if (!step.input.empty()) {
            const auto& events = host.trace().events();
            const bool answered = std::any_of(
                events.begin() + static_cast<std::ptrdiff_t>(seen), events.end(), [&](const json& e) {
                    return e.value("frame", std::int64_t{0}) <= before + 20 && isFeedback(e);
                });
            EXPECT_TRUE(answered) << where << ": nothing seen or heard";
        }

        // Every control the player can use is whole on the screen and clear of the banner.
        // So is every line of text.
        engine.tree().walkShown([&](zipai::SceneNode n, int) {
            if (const auto* label = n.get<zipai::TextLabel>();
                label && label->enabled && !label->text().empty()) {
                const Rect r = inkOf(n, *label);
                EXPECT_TRUE(r.x0 >= -0.5f && r.y0 >= -0.5f && r.x1 <= canvas.width + 0.5f &&
                            r.y1 <= canvas.height + 0.5f)
                    << where << ": " << n.tracePath() << " \"" << label->text() << "\" leaves the screen";
            }
            const auto* button = n.get<zipai::UiButton>();
            if (!button || !button->enabled || !button->interactable) return;
            const Rect r = rectOf(n);
            EXPECT_TRUE(r.x0 >= -0.5f && r.y0 >= -0.5f && r.x1 <= canvas.width + 0.5f)
                << where << ": " << n.tracePath() << " leaves the screen";
            EXPECT_LE(r.y1, bannerTop + 0.5f) << where << ": " << n.tracePath() << " under the banner";
        });
    }

    std::vector<std::string> screens, panels;
    for (const json& e : host.trace().events()) {
        const std::string event = e.value("event", "");
        if (event == "screen.load") screens.push_back(e.value("name", ""));
        const std::string node =
            e.contains("node") && e["node"].is_string() ? e["node"].get<std::string>() : "";
        if (event == "shown" && (node == "Canvas/GameOverPanel" || node == "Canvas/VictoryPanel"))
            panels.push_back(node.substr(7));
    }
    EXPECT_EQ(screens, play.screens);
    EXPECT_EQ(panels, play.panels);
}

}  // namespace

namespace {

const Playthrough kPlaythroughs[] = {
    {"idiom_touch.sim",
     Hands::Touch,
     {"KW_StartMenu", "KW_LevelsCY", "KW_GameCY", "KW_LevelsCY", "KW_StartMenu"},
     {"GameOverPanel"}},
    {"proverb_touch.sim",
     Hands::Touch,
     {"KW_StartMenu", "KW_LevelsYY", "KW_GameYY", "KW_LevelsYY", "KW_StartMenu"},
     {"GameOverPanel"}},
    {"sayings_touch.sim",
     Hands::Touch,
     {"KW_StartMenu", "KW_LevelsXHY", "KW_GameXHY", "KW_LevelsXHY", "KW_StartMenu"},
     {"GameOverPanel"}},
    {"word_pairs_touch.sim",
     Hands::Touch,
     {"KW_StartMenu", "KW_LevelsCY", "KW_GameTextText", "KW_LevelsCY", "KW_StartMenu"},
     {"GameOverPanel"}},
    {"pictures_touch.sim",
     Hands::Touch,
     {"KW_StartMenu", "KW_LevelsCY", "KW_GameTextText3", "KW_LevelsCY", "KW_StartMenu"},
     {"GameOverPanel"}},
    {"idiom_keys.sim",
     Hands::Keys,
     {"KW_StartMenu", "KW_LevelsCY", "KW_GameCY", "KW_LevelsCY", "KW_StartMenu"},
     {"GameOverPanel"}},
    {"proverb_keys.sim",
     Hands::Keys,
     {"KW_StartMenu", "KW_LevelsYY", "KW_GameYY", "KW_LevelsYY", "KW_StartMenu"},
     {"GameOverPanel"}},
    {"sayings_keys.sim",
     Hands::Keys,
     {"KW_StartMenu", "KW_LevelsXHY", "KW_GameXHY", "KW_LevelsXHY", "KW_StartMenu"},
     {"GameOverPanel"}},
    {"word_pairs_keys.sim",
     Hands::Keys,
     {"KW_StartMenu", "KW_LevelsCY", "KW_GameTextText", "KW_LevelsCY", "KW_StartMenu"},
     {"GameOverPanel"}},
    {"pictures_keys.sim",
     Hands::Keys,
     {"KW_StartMenu", "KW_LevelsCY", "KW_GameTextText3", "KW_LevelsCY", "KW_StartMenu"},
     {"GameOverPanel"}},
};

// 19.5:9, the shape the issue's player holds, and 20:9, the tallest in common use.
const Phone kPhones[] = {{"At720x1560", 720, 1560, 1560}, {"At1080x2400", 1080, 2400, 1600}};

INSTANTIATE_TEST_SUITE_P(Shipped, PhonePlaythrough,
                         ::testing::Combine(::testing::ValuesIn(kPlaythroughs), ::testing::ValuesIn(kPhones)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).script;
                             name = name.substr(0, name.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name + std::get<1>(info.param).name;
                         });

}  // namespace

namespace {

// `zipai sim --size` gives the screen the canvas a phone of that size gets, as the window and `shot` do:
// the menu, anchored to nothing, stays in the middle of the taller canvas.
TEST(SimSize, TheScreenIsLaidOutOnThePhonesCanvas) {
    struct Case {
        const char* size;
        float menuY;  // the menu's centre
    };
    const Case cases[] = {{"", 800}, {"720x1280", 800}, {"720x1560", 940}, {"1080x2400", 960}};
    const zipai::testing::TempDir dir;
    const std::string script = (dir.path() / "size.sim").string();
    for (const Case& c : cases) {
        std::ofstream(script) << "frames 1\ndump Canvas/Menu\n";
        auto r = zipai::testing::runZipai(std::string("sim --screen KW_StartMenu --content ") +
                                              zipai::testing::quote(ZIPAI_CONTENT_DIR) + " --script " +
                                              zipai::testing::quote(script) +
                                              (*c.size ? std::string(" --size ") + c.size : ""),
                                          "sim_size");
        ASSERT_EQ(r.status, 0) << c.size << ": " << r.err;
        ASSERT_FALSE(r.out.empty());
        EXPECT_FLOAT_EQ(json::parse(r.out.back())["position"][1].get<float>(), c.menuY) << c.size;
    }
    auto bad = zipai::testing::runZipai("sim --screen KW_StartMenu --size tall", "sim_size_bad");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--size wants WIDTHxHEIGHT"), std::string::npos) << bad.err;
}

}  // namespace
