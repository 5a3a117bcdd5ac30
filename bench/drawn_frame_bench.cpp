// What a shipped puzzle screen costs the desktop host each frame, without a window: the engine's frame,
// the draw list (kept from frame to frame) and its pixel hash. The counters: the share of frames the host
// draws (the pixel hash changed), the share in which anything in the draw list changed at all (what it drew
// by before), and the heap allocations a frame makes, counted by this program's own operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/game_components.h"
#include "hosts/headless/headless_host.h"
#include "hosts/kit/draw_list.h"
#include "platform/content/content_screens.h"
#include "platform/content/settings.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// GCC sees the free() of what this operator new returned and takes it for a mismatch: it is the pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace zipai;

const ComponentRegistry& registry() {
    static ComponentRegistry r = [] {
        ComponentRegistry made;
        registerAllComponents(made);
        return made;
    }();
    return r;
}

// A shipped screen on the headless host, `seconds` into it with no input.
struct ShippedScreen {
    content::ContentFolder folder{content::defaultContentDir(nullptr)};
    content::ContentScreens screens{registry(), folder};
    headless::HeadlessHost host{registry(), 7, nullptr, /*traced=*/false};
    kit::Letterbox box = kit::fitCanvas(720, 1280, 450, 800);

    ShippedScreen(const char* screen, double seconds) {
        host.engine().setScreenSource(&screens);
        content::applySettings(folder, host.engine());
        host.engine().screens().load(screen);
        host.stepSeconds(seconds);
    }
};

// One frame as the desktop host runs it: the engine's frame, then the draw list and its pixel hash.
void measureFrames(benchmark::State& state, ShippedScreen& s) {
    std::uint64_t last = 0, lastExact = 0;
    long drawn = 0, changed = 0, frames = 0, allocated = 0;
    kit::DrawList list;  // kept across frames, as the host keeps it
    // The frame that loads the screen, and the list's first fill, allocate; the frames after them are
    // measured.
    s.host.step(1);
    kit::buildDrawList(s.host.engine(), {}, list);
    for (auto _ : state) {
        long before = allocations.load(std::memory_order_relaxed);
        s.host.step(1);
        kit::buildDrawList(s.host.engine(), {}, list);
        std::uint64_t hash = list.pixelHash(s.box);
        allocated += allocations.load(std::memory_order_relaxed) - before;
        drawn += hash != last;
        last = hash;
        std::uint64_t exact = list.hash();  // what the host drew by before: any change at all
        changed += exact != lastExact;
        lastExact = exact;
        ++frames;
        benchmark::DoNotOptimize(hash);
    }
    state.counters["drawn_share"] = static_cast<double>(drawn) / static_cast<double>(frames);
    state.counters["changed_share"] = static_cast<double>(changed) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
}

// A matching screen 61 s into its level (of 93 s), past the start bonus, the timer bar shrinking.
void BM_FrameOfAPlayingScreenPastItsStartBonus(benchmark::State& state) {
    ShippedScreen s("KW_GameTextText", 61.0);
    measureFrames(state, s);
}
BENCHMARK(BM_FrameOfAPlayingScreenPastItsStartBonus)->Iterations(600);

// The first seconds of a scrambled-word screen: its start panel and tiles coming in, animating.
void BM_FrameOfAScreenComingIn(benchmark::State& state) {
    ShippedScreen s("KW_GameCY", 0.0);
    measureFrames(state, s);
}
BENCHMARK(BM_FrameOfAScreenComingIn)->Iterations(120);

// The two seconds after a scrambled-word screen's start button: the panel goes, the tiles come in and the
// timer starts, every frame moving.
void BM_FrameOfAnAnimatingScreen(benchmark::State& state) {
    ShippedScreen s("KW_GameCY", 0.0);
    s.host.step(1);
    s.host.click(s.host.engine().tree().find("StartPanel/ButtonStart"));
    measureFrames(state, s);
}
BENCHMARK(BM_FrameOfAnAnimatingScreen)->Iterations(120);

}  // namespace
