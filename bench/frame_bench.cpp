// One frame of a busy puzzle screen on the headless host, and the clone of one tile.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "platform/animation.h"
#include "platform/audio_source.h"
#include "platform/grid_layout.h"
#include "platform/image_view.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"

namespace zipai {
namespace {

// A countdown like the puzzle controllers': a label and a bar refreshed every frame.
class BenchTimer : public Component {
  public:
    static void describe(SchemaBuilder<BenchTimer>& s) {
        s.field("bar", &BenchTimer::bar).field("text", &BenchTimer::text);
    }
    SceneNode bar;
    SceneNode text;
    float timeLeft = 1.0e6f;
    void onFrame() override {
        timeLeft -= engine().clock().deltaTime();
        // A node without the component is passed over, here and for the label below.
        if (auto* image = bar.get<ImageView>()) image->setFillAmount(timeLeft / 60.0f);
        if (auto* label = text.get<TextLabel>()) label->setText(std::to_string(static_cast<int>(timeLeft)));
    }
};

// Keeps one sequence waiting on each kind of wait, as a screen's blinking cursor and count-ups do.
class BenchWaiter : public Component {
  public:
    static void describe(SchemaBuilder<BenchWaiter>&) {}
    // Raised by all three sequences, once on entry and once after each wait.
    int ticks = 0;
    // Starts each sequence once. Their loops have no exit, so a waiter keeps three waits pending;
    // the four waiters of BusyScreen make twelve.
    void onSetup() override {
        seconds();
        endOfFrame();
        fixedSteps();
    }
    TimedSequence seconds() {
        for (;;) {
            ++ticks;
            co_await WaitSeconds{0.25f};
        }
    }
    TimedSequence endOfFrame() {
        for (;;) {
            ++ticks;
            co_await WaitEndOfFrame{};
        }
    }
    TimedSequence fixedSteps() {
        for (;;) {
            ++ticks;
            co_await WaitFixedStep{};
        }
    }
};

// Only the platform's components and the two above are registered, so the screen built here can't
// use the game's own controllers.
ComponentRegistry benchRegistry() {
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    registry.add<BenchTimer>("BenchTimer");
    registry.add<BenchWaiter>("BenchWaiter");
    return registry;
}

// Pulse is both the default and a loop, so a tile that has called playDefault goes on animating
// and adds work to the measured frames. The set is parsed once per screen and shared by its tiles.
std::shared_ptr<const AnimationClipSet> tileClips() {
    std::string error;
    return parseClipSet("tile", nlohmann::json::parse(R"({
        "clips": {"Pop": {"length": 0.3, "scale": [[0, 1], [0.15, 1.2], [0.3, 1]]},
                  "Pulse": {"length": 1, "loop": true, "opacity": [[0, 1], [0.5, 0.6], [1, 1]]}},
        "default": "Pulse"})"),
                        error);
}

// Makes two nodes: the button itself and a Text child showing the button's name. The listener is
// empty, so a click on it would change nothing in the screen.
SceneNode button(SceneTree& tree, const std::string& name, SceneNode parent, Vec3 at) {
    SceneNode n = tree.createNode(name, parent);
    n.setPosition(at);
    n.setSize({120, 88});
    n.add<ImageView>();
    n.add<UiButton>().addListener([] {});
    tree.createNode("Text", n).add<TextLabel>().setText(name);
    return n;
}

// A tile: the button with its glyph, its picture and a hidden hint mark, and a shadow when `withShadow`.
SceneNode makeTile(SceneTree& tree, SceneNode parent, const std::string& name,
                   const std::shared_ptr<const AnimationClipSet>& clips, bool withShadow) {
    SceneNode tile = tree.createNode(name, parent);
    tile.setSize({96, 96});
    tile.add<ImageView>();
    auto& anim = tile.add<AnimationPlayer>();
    anim.clips = clips;
    // Must follow the line that sets the clips, since the default clip's name comes from that set.
    anim.playDefault();
    UiButton& b = tile.add<UiButton>();
    // A click plays the default clip on the tile's own AnimationPlayer, which is looked up by the
    // names given here.
    b.onClick = {ClickTarget{tile, "AnimationPlayer", "PlayDefault", {}}};
    tree.createNode("Text", tile).add<TextLabel>().setText("字");
    tree.createNode("Image", tile).add<ImageView>().enabled = false;
    // The fifth node. Without it a tile has four: itself, Text, Image and Hint.
    if (withShadow) tree.createNode("Shadow", tile).add<ImageView>();
    tree.createNode("Hint", tile).setActive(false);
    return tile;
}

// About 300 nodes: a grid of 60 four-node tiles, the five-node template tile they are cloned from, a HUD,
// four panels (one shown), a keypad and a backdrop.
struct BusyScreen {
    // Declared before the host, which is constructed from it; members are built in this order and
    // destroyed in reverse.
    ComponentRegistry registry = benchRegistry();
    headless::HeadlessHost host{registry, 7};
    SceneNode grid;
    SceneNode firstTile;
    SceneNode templateTile;

    // Builds the whole tree in one batch and then runs three frames, so the first frames after
    // building stay out of the measurements. The nodes made here come to 314: 240 in the tiles, 5
    // in the template, 36 in the panels, 13 in the keypad and 20 for the rest.
    BusyScreen() {
        SceneTree& tree = host.engine().tree();
        auto clips = tileClips();
        tree.beginBatch();
        SceneNode canvas = tree.createNode("Canvas");
        canvas.setPosition({360, 640, 0});
        canvas.setSize({720, 1280});
        for (int i = 0; i < 4; ++i)
            tree.createNode("Backdrop" + std::to_string(i), canvas).add<ImageView>();
        grid = tree.createNode("Grid", canvas);
        grid.setSize({700, 800});
        grid.add<GridLayout>().setCellSize({100, 100});
        for (int i = 0; i < 60; ++i) {
            SceneNode t = makeTile(tree, grid, "Tile" + std::to_string(i), clips, false);
            if (i == 0) firstTile = t;
        }
        // A child of the canvas and not of the grid, so it doesn't take a cell among the 60 tiles.
        templateTile = makeTile(tree, canvas, "LetterDefault", clips, true);
        SceneNode hud = tree.createNode("HUD", canvas);
        SceneNode icon = tree.createNode("TimerIcon", hud);
        SceneNode bar = tree.createNode("Bar", icon);
        bar.add<ImageView>().filled = true;
        SceneNode text = tree.createNode("Text", icon);
        text.add<TextLabel>();
        for (const char* name : {"ScoreText", "LevelText", "HintText", "TimeBonusText"})
            tree.createNode(name, hud).add<TextLabel>();
        SceneNode controller = tree.createNode("GameController", canvas);
        controller.addTag("GameController");
        auto& timer = controller.add<BenchTimer>();
        // The timer's nodes are set before the first step, so its first frame already has both to
        // refresh.
        timer.bar = bar;
        timer.text = text;
        for (int i = 0; i < 4; ++i)
            tree.createNode("Waiter" + std::to_string(i), controller).add<BenchWaiter>();
        SceneNode sound = tree.createNode("Sound", canvas);
        sound.addTag("Sound");
        sound.add<AudioSource>();
        for (const char* name : {"StartCanvas", "PauseCanvas", "GameOverCanvas", "VictoryCanvas"}) {
            SceneNode panel = tree.createNode(name, canvas);
            panel.add<ImageView>();
            tree.createNode("TextTitle", panel).add<TextLabel>();
            SceneNode scores = tree.createNode("ScoreTexts", panel);
            tree.createNode("TextScore", scores).add<TextLabel>();
            tree.createNode("TextHighScore", scores).add<TextLabel>();
            for (int b = 0; b < 2; ++b)
                button(tree, "Button" + std::to_string(b), panel, {360, 800.0f + 100 * b, 0});
            // Hidden panels stay in the tree with their children, so they still count as nodes.
            panel.setActive(std::string(name) == "StartCanvas");
        }
        SceneNode keypad = tree.createNode("Keypad", canvas);
        for (int k = 0; k < 6; ++k)
            button(tree, "Key" + std::to_string(k), keypad, {80.0f + 110 * k, 1150, 0});
        tree.endBatch();
        host.step(3);
    }
};

// The screen is built once, outside the loop, and each pass runs one more frame of it, so
// animations and waits carry on from pass to pass.
void BM_FrameOfABusyScreen(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state)
        screen.host.step();
    state.counters["nodes"] = screen.host.engine().tree().nodeCount();
}
BENCHMARK(BM_FrameOfABusyScreen);

// The same frame with a tap on a tile (hit test, click, focus) and a key push (focus navigation).
void BM_FrameOfABusyScreenWithInput(benchmark::State& state) {
    BusyScreen screen;
    auto& host = screen.host;
    float dir = 1.0f;
    for (auto _ : state) {
        host.click(screen.firstTile);
        host.axis("Horizontal", dir);
        // Turned round in each pass, so the next push differs from the last one and is not the
        // same value held.
        dir = -dir;
        host.step();
    }
}
BENCHMARK(BM_FrameOfABusyScreenWithInput);

// Times the clone and the push_back that keeps its handle. Clones pile up to 256, which is 1280
// extra nodes, before they are cleared away with the timer paused; without that the tree would
// grow for as long as the benchmark runs.
void BM_CloneFiveNodeTile(benchmark::State& state) {
    BusyScreen screen;
    SceneTree& tree = screen.host.engine().tree();
    std::vector<SceneNode> made;
    for (auto _ : state) {
        made.push_back(tree.clone(screen.templateTile));
        if (made.size() == 256) {
            state.PauseTiming();
            for (SceneNode n : made)
                n.remove();
            // No frame runs in this loop, so the removals are completed by hand.
            tree.completeRemovals();
            // The size test above looks for exactly 256. If the handles were kept, the count would
            // pass it and no later batch would be removed.
            made.clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CloneFiveNodeTile);

}  // namespace
}  // namespace zipai
