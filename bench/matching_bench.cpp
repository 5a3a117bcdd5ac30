// The cost of laying out one 8-pair matching board: 16 clones of the template button, filled, attached
// to their groups and scrambled.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game_components.h"
#include "hosts/headless/headless_host.h"
#include "matching/pbd_game_controller.h"
#include "platform/animation.h"
#include "platform/grid_layout.h"
#include "platform/image_view.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"

namespace {

using Pairboard::PBDGameController;
using zipai::SceneNode;

// Builds a small matching screen in code and times its controller laying out a board, once with
// text pairs and once with pictures. The constructor makes the two groups, the template button and
// a controller with both banks filled, then runs a frame. Each benchmark keeps one Screen and,
// with the timer paused, calls clear() before every board, so that each layout starts from an
// empty board and the start of the bank.
struct Screen {
    Screen() {
        zipai::registerAllComponents(registry);
        host = std::make_unique<zipai::headless::HeadlessHost>(registry, 7);
        host->setFrameDuration(0.0);  // the clock stands still between boards
        auto& tree = host->engine().tree();
        tree.beginBatch();
        SceneNode canvas = tree.createNode("Canvas");
        tree.createNode("LevelText", canvas).add<zipai::TextLabel>();
        SceneNode groups[2];
        for (int g = 0; g < 2; ++g) {
            groups[g] = tree.createNode(g == 0 ? "FirstGroup" : "SecondGroup", canvas);
            groups[g].setSize({700, 400});
            groups[g].add<zipai::GridLayout>();
        }
        SceneNode button = tree.createNode("PairButton", canvas);
        button.add<zipai::UiButton>();
        button.add<zipai::ImageView>();
        std::string error;
        button.add<zipai::AnimationPlayer>().clips =
            zipai::parseClipSet("pair", {{"clips", {{"PairSelect", {{"length", 0.1}}}}}}, error);
        tree.createNode("Image", button).add<zipai::ImageView>();
        tree.createNode("Text", button).add<zipai::TextLabel>();
        tree.createNode("Text2", button).add<zipai::TextLabel>();
        SceneNode node = tree.createNode("GameController", canvas);
        auto& c = node.add<PBDGameController>();
        c.defaultButton = button;
        c.firstGroup = groups[0];
        c.secondGroup = groups[1];
        // As many as each bank holds below, so a single board takes in the whole bank.
        c.pairsCount = 8;
        for (int i = 0; i < 8; ++i) {
            c.pairs->push_back(zipai::makeSprite("顏色" + std::to_string(i)));
            c.pairsTextText->push_back({"上句" + std::to_string(i), "下句" + std::to_string(i)});
        }
        // Points into the tree, which keeps the component; it is good only while the
        // GameController node and the host live.
        controller = &c;
        tree.endBatch();
        host->step();  // set-up builds the first board
    }

    // Removes the board and rewinds the bank, outside the timed part.
    void clear() {
        // Some handles may be empty, so each is tested first.
        for (SceneNode b : controller->pairsArray)
            if (b) b.remove();
        // Runs a frame so the removals are done before the next board is timed; the frame lasts 0
        // s, so no game time passes.
        host->step();
        controller->currentPair = 0;
        controller->pairsLeft = 0;
    }

    zipai::ComponentRegistry registry;
    // Created in the constructor's body, because the components have to be registered before the
    // host is given the registry.
    std::unique_ptr<zipai::headless::HeadlessHost> host;
    PBDGameController* controller = nullptr;
};

void BM_BuildEightPairTextBoard(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        state.PauseTiming();
        screen.clear();
        // Set before the timer resumes, to agree with the text method called below.
        screen.controller->pairsType = "TextText";
        state.ResumeTiming();
        screen.controller->UpdateLevelTextText();
        benchmark::DoNotOptimize(screen.controller->pairsLeft);
    }
}
BENCHMARK(BM_BuildEightPairTextBoard);

// Leaves pairsType as the controller has it and calls UpdateLevel directly.
void BM_BuildEightPairPictureBoard(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        state.PauseTiming();
        screen.clear();
        state.ResumeTiming();
        screen.controller->UpdateLevel();
        benchmark::DoNotOptimize(screen.controller->pairsLeft);
    }
}
BENCHMARK(BM_BuildEightPairPictureBoard);

}  // namespace
