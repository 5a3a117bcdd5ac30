/*
 * Builds a matching screen's node tree on a headless host and lets tests play it. Constructing a
 * MatchingScreen registers the components, creates the host and builds the nodes, the controller
 * and its bank, but no board exists yet. Tests change the controller's fields at that point, then
 * call start(), whose first frame builds the first board. After that, click() and clearBoard()
 * send input through the host, while board(), eventValues() and the free functions at the end read
 * the outcome from the controller's slots, the host's trace and the buttons' children.
 */
#pragma once

// A small matching screen built in code: the nodes a matching screen's content provides, a controller,
// and helpers to read and play its boards on the headless host.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "hosts/headless/headless_host.h"
#include "matching/pair_bank_providers.h"
#include "matching/pbd_game_controller.h"
#include "platform/animation.h"
#include "platform/audio_source.h"
#include "platform/grid_layout.h"
#include "platform/image_view.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"

namespace matching_test {

using Pairboard::PBDGameController;
using Pairboard::Types::PairTextText;
using zipai::SceneNode;

// Selects which bank fillBank() fills, and so whether boards pair a picture with its name or two
// texts.
enum class Mode { Pictures, Texts };

inline const char* modeName(Mode m) {
    return m == Mode::Pictures ? "Pictures" : "Texts";
}

// Picture names and text pairs that never collide with the template's own text and picture.
inline std::vector<zipai::Sprite> pictures(int n) {
    // The 16 fixed names are distinct, and from index 16 on the number is added, as in 顏色16, so a
    // bank of any size has no repeats. A count of 0 gives an empty bank.
    static const char* names[] = {"紅色", "橙色", "黃色",   "綠色", "藍色", "紫色", "白色", "灰色",
                                  "棕色", "黑色", "粉紅色", "金色", "銀色", "青色", "米色", "深藍色"};
    std::vector<zipai::Sprite> out;
    for (int i = 0; i < n; ++i)
        out.push_back(zipai::makeSprite(i < 16 ? names[i] : "顏色" + std::to_string(i)));
    return out;
}

// The index in both halves keeps every text unique, so 上句3 belongs with 下句3 alone.
inline std::vector<PairTextText> textPairs(int n) {
    std::vector<PairTextText> out;
    for (int i = 0; i < n; ++i)
        out.push_back({"上句" + std::to_string(i), "下句" + std::to_string(i)});
    return out;
}

inline std::shared_ptr<const zipai::AnimationClipSet> pairClips() {
    std::string error;
    // Each clip lasts 0.1 seconds and holds the scale at 1.0, so animation runs without changing a
    // button's size. In these brace lists, a pair that starts with a string becomes an object
    // entry, while {0, 1.0} stays an array.
    auto clip = [](float length) { return nlohmann::json{{"length", length}, {"scale", {{0, 1.0}}}}; };
    nlohmann::json j = {{"clips",
                         {{"PairSelect", clip(0.1f)},
                          {"PairIdle", clip(0.1f)},
                          {"PairCorrect", clip(0.1f)},
                          {"PairWrong", clip(0.1f)}}}};
    return zipai::parseClipSet("pair", j, error);
}

// The defaults give a complete screen with ten text pairs in bank order. Turning a part off leaves
// its nodes or clips out, and the matching handles stay null.
struct ScreenOptions {
    Mode mode = Mode::Texts;
    int bankSize = 10;
    bool randomize = false;
    bool withGroups = true;
    bool withTimer = true;
    bool withPanels = true;
    bool withAnimation = true;
    // This leaves only the controller's clips unset; the SoundSource node and its AudioSource are
    // built either way.
    bool withSound = true;
    bool viaProvider = false;
    std::string screenName = "KW_GameTextText";
};

// The screen's nodes, and the controller once the screen is built.
struct MatchingScreen {
    // The component types are registered before build() adds any of them to a node. The fixed
    // default seed makes boards come out the same on every run, even with randomize on.
    explicit MatchingScreen(ScreenOptions o = {}, std::uint64_t seed = 7) : options(o) {
        zipai::registerAllComponents(registry);
        host = std::make_unique<zipai::headless::HeadlessHost>(registry, seed);
        build();
    }

    zipai::Engine& engine() { return host->engine(); }
    zipai::SceneTree& tree() { return host->engine().tree(); }

    SceneNode label(const std::string& name, SceneNode parent, const std::string& text = {}) {
        SceneNode n = tree().createNode(name, parent);
        n.add<zipai::TextLabel>().setText(text);
        return n;
    }

    // The child names form the paths that tests read, such as ScoreTexts/TextScore. The labels
    // start empty, so any text found there later was written by the game.
    SceneNode panel(const std::string& name, SceneNode parent) {
        SceneNode p = tree().createNode(name, parent);
        label("TextTitle", p);
        SceneNode texts = tree().createNode("ScoreTexts", p);
        label("TextScore", texts);
        label("TextHighScore", texts);
        return p;
    }

    SceneNode group(const std::string& name, SceneNode parent, float y) {
        SceneNode g = tree().createNode(name, parent);
        g.setPosition({360, y, 0});
        g.setSize({700, 400});
        g.add<zipai::GridLayout>();
        return g;
    }

    // The whole tree is made in one batch, so beginBatch() and endBatch() must stay paired around
    // everything, including the bank.
    void build() {
        // The active name becomes the prefix of the high-score key, as in
        // KW_GameTextTextHighScore.
        engine().screens().setActive(options.screenName);
        tree().beginBatch();
        SceneNode canvas = tree().createNode("Canvas");
        label("ScoreText", canvas);
        label("LevelText", canvas);
        if (options.withTimer) {
            SceneNode icon = tree().createNode("TimerIcon", canvas);
            tree().createNode("Bar", icon).add<zipai::ImageView>();
            label("Text", icon);
        }
        cursor = tree().createNode("Cursor", canvas);
        sound = tree().createNode("SoundSource", canvas);
        sound.addTag("Sound");
        sound.add<zipai::AudioSource>();
        if (options.withGroups) {
            first = group("FirstGroup", canvas, 300);
            second = group("SecondGroup", canvas, 800);
        }
        button = tree().createNode("PairButton", canvas);
        button.setPosition({360, 1150, 0});
        button.setLocalScale({1.5f, 1.5f, 1});
        button.add<zipai::UiButton>();
        button.add<zipai::ImageView>();
        if (options.withAnimation) button.add<zipai::AnimationPlayer>().clips = pairClips();
        SceneNode image = tree().createNode("Image", button);
        image.add<zipai::ImageView>().sprite = zipai::makeSprite("模板圖");
        // The picture lies over its button, so it is kept from catching the pointer in the
        // button's place.
        image.get<zipai::ImageView>()->raycastTarget = false;
        // The two labels have different template texts, so a leftover one in a failed assertion
        // tells which child was not filled.
        label("Text", button, "模板字");
        label("Text2", button, "模板鍵");
        if (options.withPanels) {
            gameOver = panel("GameOverPanel", canvas);
            victory = panel("VictoryPanel", canvas);
            pause = tree().createNode("PausePanel", canvas);
        }
        controllerNode = tree().createNode("GameController", canvas);
        controllerNode.addTag("GameController");
        auto& c = controllerNode.add<PBDGameController>();
        // Groups and panels that the options left out are passed on here as null handles.
        c.defaultButton = button;
        c.firstGroup = first;
        c.secondGroup = second;
        c.randomizePairs = options.randomize;
        c.bonusPerLevel = 100;
        c.pauseCanvas = pause;
        c.gameOverCanvas = gameOver;
        c.victoryCanvas = victory;
        if (options.withSound) {
            c.soundSelect = zipai::makeSoundClip("select");
            c.soundCorrect = zipai::makeSoundClip("correct");
            c.soundWrong = zipai::makeSoundClip("wrong");
            c.soundTimeUp = zipai::makeSoundClip("timeup");
            c.soundLevelUp = zipai::makeSoundClip("levelup");
            c.soundGameOver = zipai::makeSoundClip("gameover");
            c.soundVictory = zipai::makeSoundClip("victory");
        }
        // This must come after the controller has been added, since the bank goes onto that
        // component or onto a provider on the same node.
        fillBank(options.mode, options.bankSize);
        tree().endBatch();
    }

    // Puts a bank of `n` entries where the options say: on the controller or on a provider beside it.
    void fillBank(Mode mode, int n) {
        if (mode == Mode::Pictures) {
            auto bank = std::make_shared<std::vector<zipai::Sprite>>(pictures(n));
            if (options.viaProvider)
                controllerNode.add<Pairboard::PBDPairsImageText>().pairs = bank;
            else
                controller().pairs = bank;
        } else {
            auto bank = std::make_shared<std::vector<PairTextText>>(textPairs(n));
            if (options.viaProvider)
                controllerNode.add<Pairboard::PBDPairsTextText>().pairsTextText = bank;
            else
                controller().pairsTextText = bank;
        }
    }

    // The pointer is dereferenced unchecked, so this is valid only once build() has added the
    // controller.
    PBDGameController& controller() { return *controllerNode.get<PBDGameController>(); }

    // The first frame: set-up builds the first board, the layout places it.
    void start() { host->step(); }

    // Empty slots are skipped, so positions in this list need not match indexes in pairsArray.
    std::vector<SceneNode> board() {
        std::vector<SceneNode> out;
        for (SceneNode b : controller().pairsArray)
            if (b) out.push_back(b);
        return out;
    }

    // The extra frame lets the game act on the click before the next one. It also costs clock
    // time: clearing four pairs takes eight clicks and so at least eight frames.
    void click(SceneNode b) {
        host->click(b);
        host->step();
    }

    // Clears the current board by clicking each pair's two buttons.
    void clearBoard() {
        // Works on a copy, because the controller may change its array while the clicks are
        // handled. The two buttons of a pair sit side by side, at 0 and 1, then 2 and 3, even when
        // the display order is shuffled.
        auto slots = controller().pairsArray;
        // Comparing k + 1 keeps the second index in range and avoids the wrap-around that size() -
        // 1 would give on an empty array.
        for (size_t k = 0; k + 1 < slots.size(); k += 2) {
            if (!slots[k]) break;
            click(slots[k]);
            click(slots[k + 1]);
        }
    }

    // An event without the key adds an empty string, so the list has one entry per event, in trace
    // order. Callers that use back() need at least one event.
    std::vector<std::string> eventValues(const std::string& event, const std::string& key) {
        std::vector<std::string> out;
        for (const auto& e : host->trace().eventsNamed(event))
            out.push_back(e.value(key, ""));
        return out;
    }

    ScreenOptions options;
    zipai::ComponentRegistry registry;
    std::unique_ptr<zipai::headless::HeadlessHost> host;
    SceneNode first, second, button, cursor, sound, gameOver, victory, pause, controllerNode;
};

inline std::string text(SceneNode button, const char* child) {
    auto* l = button.childNamed(child).get<zipai::TextLabel>();
    return l ? l->text() : "<none>";
}

// Looks at the label's own enabled flag, not at whether its node is active. A missing label counts
// as not shown.
inline bool textShown(SceneNode button, const char* child) {
    auto* l = button.childNamed(child).get<zipai::TextLabel>();
    return l && l->enabled;
}

inline std::string pictureName(SceneNode button) {
    auto* i = button.childNamed("Image").get<zipai::ImageView>();
    return i && i->sprite ? i->sprite.name() : "<none>";
}

inline bool pictureShown(SceneNode button) {
    auto* i = button.childNamed("Image").get<zipai::ImageView>();
    return i && i->enabled;
}

// A button without an AnimationPlayer gives an empty string, so tests with withAnimation off can
// call this too.
inline std::string playingClip(SceneNode button) {
    auto* a = button.get<zipai::AnimationPlayer>();
    return a ? a->playing() : "";
}

}  // namespace matching_test
