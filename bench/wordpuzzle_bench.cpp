// What a scrambled-word screen costs: building one question (the builder's first step: pick the entry,
// clone and label the tiles, show the hints, scramble) and one frame of a screen in play.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/game_components.h"
#include "hosts/headless/headless_host.h"
#include "platform/content/content_folder.h"
#include "platform/content/content_screens.h"
#include "wordpuzzle/tmx_game_controller.h"

namespace {

const char* kScreen = "Example_ScrambledWord";

zipai::ComponentRegistry& registry() {
    static zipai::ComponentRegistry r = [] {
        zipai::ComponentRegistry made;
        zipai::registerAllComponents(made);
        return made;
    }();
    return r;
}

// The shipped example screen, loaded and played up to its first playable question.
struct PlayingScreen {
    zipai::headless::HeadlessHost host{registry(), 7};
    zipai::content::ContentFolder folder{zipai::content::defaultContentDir(nullptr)};
    zipai::content::ContentScreens screens{registry(), folder};
    Tilemix::TMXGameController* c = nullptr;

    PlayingScreen() {
        host.trace().setStream(nullptr);
        host.engine().setScreenSource(&screens);
        if (!host.engine().screens().load(kScreen)) std::abort();
        host.step(40);
        zipai::SceneNode node = host.engine().tree().findWithTag("GameController");
        c = node ? node.get<Tilemix::TMXGameController>() : nullptr;
        if (!c || !c->timeRunning) std::abort();
        c->timeLeft = 1e9f;  // never runs out while measured
    }
};

void BM_BuildOneQuestion(benchmark::State& state) {
    PlayingScreen s;
    Tilemix::TMXGameController& c = *s.c;
    const Tilemix::WordBank full = [&] {
        Tilemix::WordBank b = *c.wordsWithHints;
        return b;
    }();
    // The builder used up the first entry; give the bank back in full before each run.
    const int size = c.lettersCount;
    for (auto _ : state) {
        state.PauseTiming();
        for (zipai::SceneNode child : c.lettersGrid.children())
            if (child != c.letterDefault) child.remove();
        s.host.step(30);  // the previous run's waits end; removals complete
        for (size_t i = 0; i < full.size(); ++i)
            c.wordsWithHints->setWord(i, full[i].word);
        c.lettersCount = size;
        state.ResumeTiming();
        c.startSequence("UpdateLevel");
    }
    state.counters["tiles"] = c.lettersGrid.childCount() - 1;
}
BENCHMARK(BM_BuildOneQuestion)->Unit(benchmark::kMicrosecond);

// A whole engine frame of the screen in play: set-ups, fixed steps, input, every frame step, layout,
// animation, end of frame.
void BM_FrameOfAPlayingScreen(benchmark::State& state) {
    PlayingScreen s;
    for (auto _ : state)
        s.host.step();
    state.counters["nodes"] = s.host.engine().tree().nodeCount();
}
BENCHMARK(BM_FrameOfAPlayingScreen)->Unit(benchmark::kMicrosecond);

// The controller's own frame step alone: count-up, cursor, clock, timer display, pause button.
void BM_ControllerFrameStep(benchmark::State& state) {
    PlayingScreen s;
    for (auto _ : state)
        s.c->onFrame();
}
BENCHMARK(BM_ControllerFrameStep)->Unit(benchmark::kNanosecond);

}  // namespace
