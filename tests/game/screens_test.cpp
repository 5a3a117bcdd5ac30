// The shipped screens wired together: the menus open every puzzle screen, every puzzle screen leads back
// to its row's level select, and each carries the nodes every puzzle screen shares, with its row's
// levels getting harder from 1 to 10.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/game_components.h"
#include "game_run.h"
#include "hosts/headless/headless_host.h"
#include "matching/pbd_game_controller.h"
#include "platform/audio_source.h"
#include "platform/content/content_screens.h"
#include "platform/content/node_path.h"
#include "platform/content/settings.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"
#include "wordpuzzle/tmx_game_controller.h"

namespace {

using namespace game_test;
using zipai::SceneNode;

// The level select that each row's puzzle screens go back to.
std::string levelSelectOf(const std::string& screen) {
    // rfind with position 0 matches only at the start of the name, so this is a prefix test:
    // KW_GameXHY9 gives KW_LevelsXHY. A name that fits neither prefix, such as KW_GameTextText2,
    // falls through to the last return.
    if (screen.rfind("KW_GameXHY", 0) == 0) return "KW_LevelsXHY";
    if (screen.rfind("KW_GameYY", 0) == 0) return "KW_LevelsYY";
    return "KW_LevelsCY";  // idioms and word pairs share one
}

// Opens shipped screens on a headless host and reads their nodes, buttons and controllers. The
// registry, the content folder and the screen source are built once and shared by the whole suite,
// while each load or loadWith replaces the host. The other helpers look into the current host, so
// a test must load a screen before it calls them. A tree, node or component taken from one load
// must not be used after the next.
class ShippedScreen : public ::testing::Test {
  protected:
    // ContentScreens is constructed from the registry and the folder, so it comes last, after the
    // components are registered.
    static void SetUpTestSuite() {
        registry = new zipai::ComponentRegistry();
        zipai::registerAllComponents(*registry);
        folder = new zipai::content::ContentFolder(ZIPAI_CONTENT_DIR);
        screens = new zipai::content::ContentScreens(*registry, *folder);
    }
    // Deletes in the reverse order of creation, so the screen source goes before the folder and
    // the registry it was constructed from.
    static void TearDownTestSuite() {
        delete screens;
        delete folder;
        delete registry;
    }

    // Loads a screen on a fresh host and runs its first frame.
    zipai::headless::HeadlessHost& load(const std::string& name) {
        // The assignment destroys the previous host once the new one exists, so references
        // returned by an earlier load dangle from here on.
        host = std::make_unique<zipai::headless::HeadlessHost>(*registry, 1);
        host->engine().setScreenSource(screens);
        zipai::content::applySettings(*folder, host->engine());
        // prepare returns the reason for a failure, or an empty string on success. EXPECT does not
        // stop the function, so the load below is still tried after a failure.
        std::string why = screens->prepare(name);
        EXPECT_EQ(why, "") << name;
        host->engine().screens().load(name);
        host->step();
        return *host;
    }

    // As load, with high scores stored before the screen opens.
    zipai::headless::HeadlessHost& loadWith(const std::string& name,
                                            const std::map<std::string, float>& stored) {
        host = std::make_unique<zipai::headless::HeadlessHost>(*registry, 1);
        // The scores go in before the screen loads, so that whatever reads them while it opens,
        // such as the locks of a level select, already finds them.
        for (const auto& [key, value] : stored)
            host->prefs().setFloat(key, value);
        host->engine().setScreenSource(screens);
        zipai::content::applySettings(*folder, host->engine());
        EXPECT_EQ(screens->prepare(name), "") << name;
        host->engine().screens().load(name);
        host->step();
        return *host;
    }

    // Every button of the screen, shown or not.
    std::vector<SceneNode> buttons() {
        std::vector<SceneNode> out;
        host->engine().tree().walk([&](SceneNode n, int) {
            if (n.get<zipai::UiButton>()) out.push_back(n);
        });
        return out;
    }

    // The screens the screen's buttons load, through the loaders their clicks call.
    std::set<std::string> screensLoaded() {
        // A set, because several panels may hold a button to the same screen and the callers ask
        // only where the screen leads. The levelName field is read through the component's type
        // information, so no loader class has to be named here; clicks whose component cannot be
        // resolved are left out.
        std::set<std::string> names;
        for (SceneNode b : buttons())
            for (const auto& t : b.get<zipai::UiButton>()->onClick)
                if (t.operation == "LoadLevel")
                    if (zipai::Component* loader = t.target.component(t.component))
                        names.insert(loader->type().field("levelName")->get(*loader).get<std::string>());
        names.erase("");  // a loader told its level while playing (the victory panel's 下一關)
        return names;
    }

    // A node by the end of its path, shown or not ("TimerIcon/Bar").
    SceneNode findAnywhere(const std::string& suffix) {
        // The character before the suffix must be a slash, so TimerIcon/Bar matches
        // Canvas/TimerIcon/Bar but not Canvas/OldTimerIcon/Bar. A path no longer than the suffix
        // never matches. The walk goes on after a hit, and the check on found keeps the first one.
        SceneNode found;
        host->engine().tree().walk([&](SceneNode n, int) {
            std::string path = n.path();
            if (!found && path.size() > suffix.size() &&
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                path[path.size() - suffix.size() - 1] == '/')
                found = n;
        });
        return found;
    }

    // Whether some button's click calls `operation`.
    bool someButtonCalls(const std::string& operation, SceneNode under = {}) {
        for (SceneNode b : buttons()) {
            // With no node in under, every button counts and the climb is skipped. Otherwise the
            // climb starts at the button itself and follows its parents until it meets under or
            // runs out of them.
            bool inside = !under;
            for (SceneNode p = b; p && !inside; p = p.parent())
                inside = p == under;
            if (!inside) continue;
            for (const auto& t : b.get<zipai::UiButton>()->onClick)
                if (t.operation == operation) return true;
        }
        return false;
    }

    // Returns the component and also hands back its node through the parameter. The node is empty
    // when nothing carries the tag, but it stays set when the tagged node has neither controller
    // and the result is null.
    zipai::Component* controller(SceneNode& node) {
        node = host->engine().tree().findWithTag("GameController");
        if (!node) return nullptr;
        if (auto* c = node.component("TMXGameController")) return c;
        return node.component("PBDGameController");
    }

    static zipai::ComponentRegistry* registry;
    static zipai::content::ContentFolder* folder;
    static zipai::content::ContentScreens* screens;
    std::unique_ptr<zipai::headless::HeadlessHost> host;
};

// Static members need a definition outside the class; they stay null until SetUpTestSuite fills
// them.
zipai::ComponentRegistry* ShippedScreen::registry = nullptr;
zipai::content::ContentFolder* ShippedScreen::folder = nullptr;
zipai::content::ContentScreens* ShippedScreen::screens = nullptr;

// Follows the buttons in two stages, from the start menu to the level selects and from those to
// the puzzle screens. The screens found are then compared with puzzleScreens(), so a level without
// a button fails as surely as a button that leads to the wrong row.
TEST_F(ShippedScreen, TheMenusOpenEveryPuzzleScreenOfTheirRows) {
    load("KW_StartMenu");
    for (const char* select : {"KW_LevelsCY", "KW_LevelsXHY", "KW_LevelsYY"})
        EXPECT_TRUE(screensLoaded().count(select)) << "the start menu does not open " << select;
    // Each row has its own way in, by the row's name; the word pairs' row lives on the idioms' screen.
    std::map<std::string, std::string> entries;
    // Entries are keyed by the text on the button, so a button without a Text child is left out,
    // and of two with the same text the later would win. Comparing the whole map catches an entry
    // too many as well as a missing one.
    for (SceneNode b : buttons())
        if (SceneNode text = b.childNamed("Text"))
            for (const auto& t : b.get<zipai::UiButton>()->onClick)
                if (zipai::Component* loader = t.target.component(t.component);
                    loader && t.operation == "LoadLevel")
                    entries[text.get<zipai::TextLabel>()->text()] =
                        loader->type().field("levelName")->get(*loader).get<std::string>();
    // Besides the rows: the word book and the review of what the player has learned.
    EXPECT_EQ(entries, (std::map<std::string, std::string>{{"成語", "KW_LevelsCY"},
                                                           {"詞語配對", "KW_LevelsCY"},
                                                           {"歇後語", "KW_LevelsXHY"},
                                                           {"諺語", "KW_LevelsYY"},
                                                           {"詞庫", "KW_WordBook"},
                                                           {"複習", "KW_Review"}}));

    std::set<std::string> opened;
    for (const char* select : {"KW_LevelsCY", "KW_LevelsXHY", "KW_LevelsYY"}) {
        load(select);
        for (const auto& name : screensLoaded()) {
            // Buttons that load something other than a puzzle screen are no concern of this check.
            if (name.rfind("KW_Game", 0) != 0) continue;
            EXPECT_EQ(levelSelectOf(name), select) << select << " opens " << name;
            EXPECT_TRUE(screens->has(name)) << select << " opens " << name << ", which the content lacks";
            opened.insert(name);
        }
    }
    // The loop above checks only what the buttons do open; this one finds the puzzle screens that
    // none of them reaches.
    for (const auto& name : puzzleScreens())
        EXPECT_TRUE(opened.count(name)) << "no level button opens " << name;
}

TEST_F(ShippedScreen, EveryPuzzleScreenLeadsBackToItsRowsLevelSelectOrRestarts) {
    for (const auto& name : puzzleScreens()) {
        load(name);
        // Equality, not mere presence: one button to any other screen fails. For KW_GameTextText3
        // the set must be exactly KW_LevelsCY.
        EXPECT_EQ(screensLoaded(), std::set<std::string>{levelSelectOf(name)}) << name;
        SceneNode node;
        zipai::Component* c = controller(node);
        ASSERT_TRUE(c) << name;
        for (const char* panel : {"gameOverCanvas", "victoryCanvas", "pauseCanvas"}) {
            // The controller's field holds the panel's node path as text. Resolving that path
            // checks the panel the controller is really wired to, not just a node that happens to
            // have the expected name.
            std::string path = c->type().field(panel)->get(*c).get<std::string>();
            std::string error;
            SceneNode p =
                zipai::content::resolveNodePath(host->engine().tree().topLevel(), path, false, error);
            ASSERT_TRUE(p) << name << " " << panel;
            EXPECT_TRUE(someButtonCalls("RestartLevel", p)) << name << ": " << panel << " cannot restart";
            EXPECT_TRUE(someButtonCalls("LoadLevel", p)) << name << ": " << panel << " cannot leave";
            // The pause panel needs a way to resume and is not asked for the title and score
            // labels that the two end panels must have.
            if (std::string(panel) == "pauseCanvas") {
                EXPECT_TRUE(someButtonCalls("Unpause", p)) << name << ": the pause panel cannot resume";
                continue;
            }
            // These paths are relative to the panel, so both end panels must have the same inner
            // layout.
            for (const char* label : {"TextTitle", "ScoreTexts/TextScore", "ScoreTexts/TextHighScore"}) {
                SceneNode l = p.find(label);
                EXPECT_TRUE(l && l.get<zipai::TextLabel>()) << name << " " << panel << " lacks " << label;
            }
        }
    }
}

TEST_F(ShippedScreen, EveryPuzzleScreenCarriesTheNodesEveryScreenShares) {
    for (const auto& name : puzzleScreens()) {
        zipai::SceneTree& tree = load(name).engine().tree();
        SceneNode sound = tree.findWithTag("Sound");
        EXPECT_TRUE(sound && sound.get<zipai::AudioSource>()) << name;
        SceneNode music = tree.findWithTag("Music");
        // ASSERT here and on the audio source below, because the lines after them use the node and
        // dereference the pointer.
        ASSERT_TRUE(music) << name;
        EXPECT_TRUE(music.component("TMXGlobalMusic")) << name;
        auto* audio = music.get<zipai::AudioSource>();
        ASSERT_TRUE(audio) << name;
        EXPECT_TRUE(audio->loop && audio->playOnEnable) << name;
        EXPECT_EQ(audio->clip.name(), "music_loop") << name;

        bool banner = false;
        // The walk visits the whole tree, and the or keeps a hit from being overwritten by later
        // nodes.
        tree.walk([&](SceneNode n, int) { banner = banner || n.component("BannerAdController"); });
        EXPECT_TRUE(banner) << name;
        for (const char* node : {"TimerIcon/Bar", "TimerIcon/Text", "ScoreText", "LevelText", "Cursor"})
            EXPECT_TRUE(findAnywhere(node)) << name << " lacks " << node;

        // A pause with the menu hides the controller's node: nothing a player sees may sit on it.
        SceneNode own;
        ASSERT_TRUE(controller(own)) << name;
        EXPECT_EQ(own.childCount(), 0) << name;
        EXPECT_TRUE(someButtonCalls("Pause")) << name << " has no pause button";
    }
}

TEST_F(ShippedScreen, AScrambledWordScreenStartsBehindItsStartPanelAndItsButtonStartsTheClock) {
    for (const auto& name : puzzleScreens()) {
        // Only the KW_GameCY and KW_GameYY rows are checked here; the other puzzle screens are
        // skipped.
        if (name.rfind("KW_GameCY", 0) != 0 && name.rfind("KW_GameYY", 0) != 0) continue;
        auto& h = load(name);
        SceneNode own;
        zipai::Component* c = controller(own);
        ASSERT_TRUE(c && c->typeName() == "TMXGameController") << name;
        // While the panel is up, game time stands still: the scale is 0 until the start button
        // sets it to 1.
        EXPECT_EQ(h.engine().clock().timeScale(), 0.0f) << name;
        SceneNode panel = h.engine().tree().find("StartPanel");
        ASSERT_TRUE(panel && panel.shown()) << name;
        SceneNode start = panel.find("ButtonStart");
        ASSERT_TRUE(start) << name;
        h.click(start);
        // Thirty frames leave the click time to take effect and the panel time to go before it is
        // checked.
        h.step(30);
        EXPECT_FALSE(panel.shown()) << name << ": the start panel stays up";
        EXPECT_EQ(h.engine().clock().timeScale(), 1.0f) << name;
        // The controller's own flag is checked as well as the time scale, since a scale of 1 alone
        // would not show that the countdown was started.
        EXPECT_TRUE(c->type().field("timeRunning")->get(*c).get<bool>())
            << name << ": the clock does not run";
    }
}

// A level button says what it is: a lock while locked, the best score once open, and on the first locked
// level of each row the score that opens it (1500 for the word pairs).
TEST_F(ShippedScreen, LevelButtonsShowTheirLockTheirBestScoreAndWhatOpensTheNext) {
    struct Button {
        const char* path;
        bool locked;
        const char* status;
    };
    struct Case {
        const char* screen;
        std::map<std::string, float> stored;
        std::vector<Button> buttons;
    };
    // The stored scores sit on or near the thresholds. In the second case 1200 opens Button2,
    // while 300 keeps Button3 locked and 1499 falls one short for ButtonA2. In the third, exactly
    // 1000 opens Button10, and Button9 is open with its own best score although none is stored for
    // level 8. In the first, Button3 is locked without a text because only the first locked level
    // names its price.
    const Case cases[] = {
        {"KW_LevelsCY",
         {},
         {{"Canvas/RowMain/Button1", false, ""},
          {"Canvas/RowMain/Button2", true, "1000分解鎖"},
          {"Canvas/RowMain/Button3", true, ""},
          {"Canvas/RowA/ButtonA2", true, "1500分解鎖"}}},
        {"KW_LevelsCY",
         {{"KW_GameCYHighScore", 1200}, {"KW_GameCY2HighScore", 300}, {"KW_GameTextTextHighScore", 1499}},
         {{"Canvas/RowMain/Button1", false, "最佳 1200"},
          {"Canvas/RowMain/Button2", false, "最佳 300"},
          {"Canvas/RowMain/Button3", true, "1000分解鎖"},
          {"Canvas/RowA/ButtonA1", false, "最佳 1499"},
          {"Canvas/RowA/ButtonA2", true, "1500分解鎖"}}},
        {"KW_LevelsXHY",
         {{"KW_GameXHY9HighScore", 1000}},
         {{"Canvas/RowMain/Button1", false, ""},
          {"Canvas/RowMain/Button9", false, "最佳 1000"},
          {"Canvas/RowMain/Button10", false, ""}}},
    };
    for (const Case& k : cases) {
        // The tree belongs to the host that loadWith just made, so the reference is good only
        // until the next case loads.
        zipai::SceneTree& tree = loadWith(k.screen, k.stored).engine().tree();
        for (const Button& b : k.buttons) {
            SceneNode button = tree.find(b.path);
            ASSERT_TRUE(button) << k.screen << " " << b.path;
            SceneNode lock = button.childNamed("Lock");
            SceneNode status = button.childNamed("Status");
            ASSERT_TRUE(lock && status && status.get<zipai::TextLabel>()) << b.path;
            EXPECT_EQ(lock.active(), b.locked) << k.screen << " " << b.path;
            // The lock is only a picture; interactable is the button's own state. They are checked
            // apart so that neither can drift from the other.
            EXPECT_EQ(button.get<zipai::UiButton>()->interactable, !b.locked) << k.screen << " " << b.path;
            EXPECT_EQ(status.get<zipai::TextLabel>()->text(), b.status) << k.screen << " " << b.path;
        }
    }
}

// The victory panel offers 下一關 when the row has a next level and the stored scores open it.
TEST_F(ShippedScreen, TheVictoryPanelOffersTheNextLevelOnceItIsOpen) {
    struct Case {
        const char* screen;
        float score;
        const char* next;  // none: the button stays hidden
    };
    // The cases sit on both sides of each threshold: 1000 opens KW_GameCY2 and 999 does not, while
    // the word pairs need 1500 and 1499 is too little. KW_GameYY10 is the last of its row, so even
    // 5000 offers nothing.
    for (const Case& k : {Case{"KW_GameCY", 1000, "KW_GameCY2"},
                          {"KW_GameCY", 999, nullptr},
                          {"KW_GameTextText2", 1499, nullptr},
                          {"KW_GameTextText2", 1500, "KW_GameTextText3"},
                          {"KW_GameXHY9", 1200, "KW_GameXHY10"},
                          {"KW_GameYY10", 5000, nullptr}}) {
        auto& h = load(k.screen);
        // Some screens wait behind a start panel and others have none; find then gives an empty
        // node and the click is skipped.
        if (SceneNode start = h.engine().tree().find("StartPanel/ButtonStart"); start && start.shown())
            h.click(start);
        h.step(30);
        SceneNode own;
        ASSERT_TRUE(controller(own)) << k.screen;
        // The two controller classes are tried in turn, and the one the node lacks comes back
        // null. Setting the score and calling Victory directly reaches the panel without playing
        // the puzzle.
        if (auto* tmx = own.get<Tilemix::TMXGameController>()) {
            tmx->score = k.score;
            tmx->Victory(0.0f);
        }
        if (auto* pbd = own.get<Pairboard::PBDGameController>()) {
            pbd->score = k.score;
            pbd->Victory(0.0f);
        }
        h.step(3);
        SceneNode panel = h.engine().tree().find("VictoryPanel");
        ASSERT_TRUE(panel && panel.shown()) << k.screen;
        SceneNode next = panel.find("ButtonNext");
        // The button must exist on every victory panel, even where there is no next level; only
        // whether it is shown depends on the score.
        ASSERT_TRUE(next) << k.screen;
        EXPECT_EQ(next.shown(), k.next != nullptr) << k.screen << " at " << k.score;
        if (!k.next) continue;
        h.click(next);
        // The click does not switch screens at once, so half a second passes before the active
        // screen is compared.
        h.stepSeconds(0.5);
        EXPECT_EQ(h.engine().screens().activeName(), k.next) << k.screen;
    }
}

// On the game-over panel of either puzzle kind, the confirm key acts on the focused button: on the one
// the panel focuses it restarts at once, on 選擇關卡 it leaves for the row's level select.
TEST_F(ShippedScreen, TheConfirmKeyOnAnEndPanelDoesWhatTheFocusedButtonSays) {
    struct Case {
        const char* screen;
        const char* button;
        const char* loaded;
        // Seconds allowed for the new screen to become active. Zero means that the load must
        // already be pending after the single frame that follows the key press.
        float within;
    };
    for (const Case& k : {Case{"KW_GameCY", "ButtonRestart", "KW_GameCY", 0.0f},
                          {"KW_GameCY", "ButtonMenu", "KW_LevelsCY", 0.5f},
                          {"KW_GameXHY", "ButtonRestart", "KW_GameXHY", 0.0f},
                          {"KW_GameXHY", "ButtonMenu", "KW_LevelsXHY", 0.5f}}) {
        auto& h = load(k.screen);
        zipai::SceneTree& tree = h.engine().tree();
        if (SceneNode start = tree.find("StartPanel/ButtonStart"); start && start.shown()) h.click(start);
        h.step(30);
        SceneNode own;
        zipai::Component* c = controller(own);
        ASSERT_TRUE(c) << k.screen;
        // With no time left the controller ends the game by itself, so the panel comes up the way
        // it does in play. The three seconds below leave room for that.
        if (auto* tmx = own.get<Tilemix::TMXGameController>()) tmx->timeLeft = 0.0f;
        if (auto* pbd = own.get<Pairboard::PBDGameController>()) pbd->timeLeft = 0.0f;
        h.stepSeconds(3.0);
        SceneNode panel = tree.find("GameOverPanel");
        ASSERT_TRUE(panel && panel.shown()) << k.screen;
        // The panel must have put the focus on its restart button by itself. This has to be
        // checked before setFocus moves the focus to the button of the case.
        ASSERT_EQ(h.engine().focus().focused(), panel.find("ButtonRestart")) << k.screen;
        h.engine().focus().setFocus(panel.find(k.button));
        h.press("Submit");
        h.step();
        if (k.within == 0.0f) {
            // A restart loads the screen that is already active, so the active name could not tell
            // it from nothing happening. The pending request can.
            ASSERT_TRUE(h.engine().screens().pending()) << k.screen << " " << k.button;
            EXPECT_EQ(*h.engine().screens().pending(), k.loaded) << k.screen << " " << k.button;
            continue;
        }
        // Leaving takes longer than a frame, so a load already pending here would mean that the
        // key had restarted the game whatever button had the focus.
        EXPECT_FALSE(h.engine().screens().pending()) << k.screen << " " << k.button << " restarted";
        h.stepSeconds(k.within);
        EXPECT_EQ(h.engine().screens().activeName(), k.loaded) << k.screen << " " << k.button;
    }
}

// Per row: the time given never grows from level 1 to level 10, and level 10 gives less than level 1.
TEST_F(ShippedScreen, EachRowsTimeTightensFromLevelOneToTen) {
    std::map<std::string, std::vector<float>> times;
    for (const auto& name : puzzleScreens()) {
        load(name);
        SceneNode own;
        zipai::Component* c = controller(own);
        ASSERT_TRUE(c) << name;
        // Cuts the trailing digits to get the row: in KW_GameCY10 the last character that is no
        // digit is the Y at index 8, so the first 9 characters remain. A name without a number is
        // left whole and joins the same row.
        std::string row = name.substr(0, name.find_last_not_of("0123456789") + 1);
        // The times are kept in the order of puzzleScreens(), so that list must give each row's
        // levels in rising order, with 10 after 9, for the comparison of neighbours to mean
        // anything.
        times[row].push_back(c->type().field("time")->get(*c).get<float>());
    }
    for (const auto& [row, t] : times) {
        // Also guards the accesses below: a row with missing screens stops here.
        ASSERT_EQ(t.size(), 10u) << row;
        for (size_t level = 1; level < t.size(); ++level)
            EXPECT_LE(t[level], t[level - 1]) << row << " level " << level + 1;
        EXPECT_LT(t.back(), t.front()) << row;
    }
}

}  // namespace
