/*
 * Sets up a playable scrambled-word screen without a display and offers the moves a player makes,
 * for tests to share. The WordScreen constructor turns WordScreenOptions into nodes and components
 * inside one batch, whose end runs the creation steps. A test then steps the host, usually through
 * untilPlayable, before it moves tiles with swap or solve. Those two run frames until the
 * controller's isSwapping or isPaused flag shows that the move or the question is over, or a frame
 * limit is reached. Results are read from the controller, the shown tiles or the host's trace.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "platform/animation.h"
#include "platform/audio_source.h"
#include "platform/grid_layout.h"
#include "platform/image_view.h"
#include "platform/scheduler.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"
#include "wordpuzzle/text_units.h"
#include "wordpuzzle/tmx_game_controller.h"
#include "wordpuzzle/word_providers.h"
#include "wordpuzzle/wordpuzzle_components.h"

// A scrambled-word screen built in code the way the content loader builds one: every node and field
// first, then all creation steps. Options leave out the parts a test does not want.
struct WordScreenOptions {
    std::vector<Tilemix::WordWithHints> bank;
    bool useWordList = false;  // a TMXWords provider with the bank's words instead of TMXWordsWithHints
    bool randomize = true;
    bool showHintAtStart = false;
    bool startPanel = false;
    // When false, the time bonus label is left out along with the TimerIcon nodes.
    bool timer = true;
    bool textHint = true;
    bool imageHint = true;
    bool hintButton = true;
    // When false, grid and letter stay empty handles; tiles() and the helpers built on it need
    // this to be true.
    bool grid = true;
    bool sound = true;
    bool endPanels = true;
    bool letterClips = false;  // the template tile carries the shipped tile clips
    int wordsPerLevel = 5;
    // Seeds the host's random source, so that a shuffle comes out the same in each run.
    std::uint64_t seed = 7;
    // Becomes the active screen name. The high score key starts with it, so a test that stores a
    // score must use the same name.
    std::string screenName = "KW_GameTest";
};

inline std::vector<Tilemix::WordWithHints> wordsOf(std::initializer_list<const char*> words) {
    std::vector<Tilemix::WordWithHints> bank;
    for (const char* w : words)
        bank.push_back({w, {}, {}});
    return bank;
}

// Knows the screens a test may load by name and builds each as an empty screen.
struct NamedScreens : zipai::ScreenSource {
    std::vector<std::string> known{"KW_GameTest", "KW_StartMenu"};
    bool has(std::string_view name) const override {
        return std::find(known.begin(), known.end(), name) != known.end();
    }
    std::string build(std::string_view, zipai::Engine&) override { return {}; }
    std::vector<std::string> names() const override { return known; }
};

// The host is built on registry and its engine is given the address of screens, so both are
// declared ahead of host: members are destroyed in reverse order, and the host goes first. The
// pointers c and provider and the node handles refer to things in the host's tree and own nothing.
struct WordScreen {
    zipai::ComponentRegistry registry;
    NamedScreens screens;
    std::unique_ptr<zipai::headless::HeadlessHost> host;
    Tilemix::TMXGameController* c = nullptr;
    Tilemix::TMXWordsWithHints* provider = nullptr;
    zipai::SceneNode controllerNode, grid, letter, question, gameOverPanel, victoryPanel, pausePanel,
        startPanel, soundNode, hintButton;

    explicit WordScreen(WordScreenOptions o = {}) {
        zipai::registerPlatformComponents(registry);
        Tilemix::registerWordPuzzleComponents(registry);
        host = std::make_unique<zipai::headless::HeadlessHost>(registry, o.seed);
        zipai::Engine& e = host->engine();
        e.setScreenSource(&screens);
        zipai::SceneTree& tree = e.tree();
        e.screens().setActive(o.screenName);
        // Until endBatch the creation steps are held back. That is what allows fields to be set
        // after add(), and nodes to be created later than the controller that looks for them.
        tree.beginBatch();
        controllerNode = tree.createNode("GameController");
        controllerNode.addTag("GameController");
        c = &controllerNode.add<Tilemix::TMXGameController>();
        c->randomizeList = o.randomize;
        c->wordsPerLevel = o.wordsPerLevel;
        // Names each clip after the field that holds it, so the trace shows "select" or "swap" and
        // tests can compare sounds by name.
        for (auto* clip : {&c->soundSelect, &c->soundCorrect, &c->soundSwap, &c->soundTimeUp,
                           &c->soundLevelUp, &c->soundGameOver, &c->soundVictory})
            *clip = zipai::makeSoundClip(clipName(clip));
        // provider stays null in this branch, so a test that reads it needs useWordList to be
        // false.
        if (o.useWordList) {
            auto& w = controllerNode.add<Tilemix::TMXWords>();
            for (const auto& entry : o.bank)
                w.words.push_back(entry.word);
        } else {
            // The bank is copied into the array the provider already holds; the pointer to that
            // array is not replaced.
            provider = &controllerNode.add<Tilemix::TMXWordsWithHints>();
            *provider->wordsWithHints = o.bank;
            provider->showHintAtStart = o.showHintAtStart;
        }

        label("ScoreText", {});
        label("LevelText", {});
        if (o.timer) {
            zipai::SceneNode icon = tree.createNode("TimerIcon");
            tree.createNode("Bar", icon).add<zipai::ImageView>();
            label("Text", icon);
            label("TimeBonusText", {});
        }
        tree.createNode("Cursor").add<zipai::ImageView>();
        if (o.textHint) label("TextHint", {});
        if (o.imageHint) tree.createNode("ImageHint").add<zipai::ImageView>();
        if (o.hintButton) {
            hintButton = tree.createNode("ButtonHint");
            hintButton.add<zipai::UiButton>();
            label("Text", hintButton);
        }
        if (o.grid) {
            grid = tree.createNode("LettersGrid");
            grid.setLocalPosition({360, 640, 0});
            grid.setSize({700, 300});
            // Without spacing, the 700 by 300 grid has room for seven columns and three rows of
            // these cells.
            grid.add<zipai::GridLayout>().setCellSize({100, 100});
            // The template from which the tiles, named "Letter(Clone)", are made. It remains a
            // child of the grid but is hidden during play, which is why tiles() filters by
            // shown().
            letter = tree.createNode("Letter", grid);
            auto& button = letter.add<zipai::UiButton>();
            // Component and method are given as text, so renaming either one still compiles here
            // and shows up only when a tile is clicked.
            button.onClick.push_back({controllerNode, "TMXGameController", "SelectLetter", letter});
            label("Text", letter);
            if (o.letterClips) {
                auto& anim = letter.add<zipai::AnimationPlayer>();
                anim.clips = letterClipSet();
            }
        }
        question = tree.createNode("Question");
        for (const char* name : {"ButtonVoice", "ButtonShare", "ButtonNext"})
            tree.createNode(name, question).add<zipai::UiButton>();
        c->questionObject = question;
        if (o.endPanels) {
            gameOverPanel = endPanel("GameOverCanvas");
            victoryPanel = endPanel("VictoryCanvas");
            c->gameOverCanvas = gameOverPanel;
            c->victoryCanvas = victoryPanel;
        }
        pausePanel = tree.createNode("PauseCanvas");
        c->pauseCanvas = pausePanel;
        if (o.startPanel) {
            startPanel = tree.createNode("StartCanvas");
            // Starts hidden, so that a test can tell that the controller is what shows it.
            startPanel.setActive(false);
            c->startCanvas = startPanel;
        }
        if (o.sound) {
            // Nothing here hands this node to the controller, which finds it by itself during
            // set-up.
            soundNode = tree.createNode("SoundNode");
            soundNode.addTag("Sound");
            soundNode.add<zipai::AudioSource>();
        }
        // Runs the creation steps. When the constructor returns, the provider has passed on its
        // bank and a start panel has already paused the game; the rest of set-up waits for the
        // first step().
        tree.endBatch();
    }

    zipai::headless::HeadlessHost& h() { return *host; }
    // Runs frames until the question is playable and its tiles are enabled (set-up included).
    void untilPlayable(int maxFrames = 120) {
        for (int i = 0; i < maxFrames; ++i) {
            host->step();
            // A running clock is not enough: the tiles may still be disabled, or a wait may be
            // pending in the scheduler. If maxFrames run out, for instance behind a start panel
            // that was never unpaused, the function returns without reporting it, and the test's
            // own checks have to notice.
            if (c->timeRunning && !tiles().empty() && tiles().front().get<zipai::UiButton>()->enabled &&
                host->engine().scheduler().waitingCount() == 0)
                return;
        }
    }
    // Tiles come in sibling order, which is the order they are read in. The result is a snapshot,
    // so call again after a swap.
    std::vector<zipai::SceneNode> tiles() const {
        std::vector<zipai::SceneNode> out;
        for (zipai::SceneNode n : grid.children())
            if (n.shown()) out.push_back(n);
        return out;
    }
    static std::string tileText(zipai::SceneNode tile) {
        return tile.childNamed("Text").get<zipai::TextLabel>()->text();
    }
    std::vector<std::string> tileTexts() const {
        std::vector<std::string> out;
        for (zipai::SceneNode t : tiles())
            out.push_back(tileText(t));
        return out;
    }
    // Swaps two tiles by their current places among the shown tiles and runs the swap to its end.
    void swap(size_t a, size_t b) {
        // A place that does not exist makes at() throw. Equal places select and drop the same
        // tile, so no swap starts and the loop ends at once. The limit of 60 frames keeps a swap
        // frozen by a pause from hanging the test.
        auto t = tiles();
        c->SelectLetter(t.at(a));
        c->SelectLetter(t.at(b));
        for (int i = 0; i < 60 && c->isSwapping; ++i)
            host->step();
    }
    // Swaps tiles until they read the answer (a selection sort by the answer's tile order).
    void solve() {
        // With 甲乙丙 wanted and 丙甲乙 shown, place 0 takes 甲 from place 1, giving 甲丙乙, and place 1
        // then takes 乙 from place 2. The search starts at i + 1, so settled tiles stay put, and
        // tiles with equal text are interchangeable. The texts are read again in each round
        // because a swap moves them. There must be as many shown tiles as wanted ones.
        std::vector<std::string> want = answerTiles();
        for (size_t i = 0; i < want.size() && !c->isPaused; ++i) {
            auto texts = tileTexts();
            if (texts[i] == want[i]) continue;
            for (size_t j = i + 1; j < texts.size(); ++j)
                if (texts[j] == want[i]) {
                    swap(i, j);
                    break;
                }
        }
        // After the last swap the controller gets up to 60 frames to react to the answer by
        // setting isPaused.
        for (int i = 0; i < 60 && !c->isPaused; ++i)
            host->step();
    }
    std::vector<std::string> answerTiles() const;
    std::string text(zipai::SceneNode panel, const char* path) const {
        return zipai::play::labelAt(panel, path)->text();
    }
    std::vector<std::string> events(const char* name) const {
        std::vector<std::string> out;
        // Each event becomes one string, from the first of clip, text and key that it has, or else
        // its own name. Sounds thus read as "select" or "swap", while a preference write gives its
        // key and not its value.
        for (const auto& e : host->trace().eventsNamed(name)) {
            if (e.contains("clip"))
                out.push_back(e["clip"]);
            else if (e.contains("text"))
                out.push_back(e["text"]);
            else if (e.contains("key"))
                out.push_back(e["key"]);
            else
                out.push_back(name);
        }
        return out;
    }

  private:
    zipai::SceneNode label(const char* name, zipai::SceneNode parent) {
        zipai::SceneNode n = host->engine().tree().createNode(name, parent);
        n.add<zipai::TextLabel>();
        return n;
    }
    // Both end panels get the same node names, so text() can read either one with the same path.
    zipai::SceneNode endPanel(const char* name) {
        zipai::SceneNode panel = host->engine().tree().createNode(name);
        label("TextTitle", panel);
        zipai::SceneNode texts = host->engine().tree().createNode("ScoreTexts", panel);
        label("TextScore", texts);
        label("TextHighScore", texts);
        return panel;
    }
    // Compares addresses, not contents, so it works before the clips exist. The last line is the
    // fallback: a clip field added to the controller needs its own test here, or it will be called
    // "victory".
    std::string clipName(const zipai::SoundClip* clip) const {
        if (clip == &c->soundSelect) return "select";
        if (clip == &c->soundCorrect) return "correct";
        if (clip == &c->soundSwap) return "swap";
        if (clip == &c->soundTimeUp) return "timeup";
        if (clip == &c->soundLevelUp) return "levelup";
        if (clip == &c->soundGameOver) return "gameover";
        return "victory";
    }
    static std::shared_ptr<const zipai::AnimationClipSet> letterClipSet() {
        auto set = std::make_shared<zipai::AnimationClipSet>();
        set->name = "letter";
        for (auto [name, length] : {std::pair{"LetterSpawn", 0.3f},
                                    {"LetterSelect", 0.12f},
                                    {"LetterIdle", 0.12f},
                                    {"LetterCorrect", 0.5f}}) {
            // The map key and the clip's own name come from the same string, so they cannot
            // differ.
            zipai::AnimationClip clip;
            clip.name = name;
            clip.length = length;
            set->clips[name] = clip;
        }
        return set;
    }
};

// Gives the tile texts in solved order for solve() to aim at. An answer without spaces is one tile
// per character, so 甲乙丙丁戊 gives five; one with spaces is left to sayingTiles. The pieces are
// copied into strings, so the result does not depend on completeWord staying unchanged while tiles
// are swapped.
inline std::vector<std::string> WordScreen::answerTiles() const {
    std::vector<std::string> out;
    const std::string& w = c->completeWord;
    if (w.find(' ') == std::string::npos) {
        for (std::string_view ch : Tilemix::text::splitCharacters(w))
            out.emplace_back(ch);
    } else {
        out = Tilemix::text::sayingTiles(w);
    }
    return out;
}
