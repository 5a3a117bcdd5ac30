// How long a screen takes to load from content: the first load (folder index, JSON, templates, the
// validating build) and each later one (the prepared screen is kept, so only the build is left).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/game_components.h"
#include "platform/content/content_screens.h"
#include "platform/engine.h"

namespace {

// Two of these benchmarks load the same shipped screen and differ in what they keep between
// passes: one makes a new content folder and screen set inside the timed loop, the other makes
// them once and prepares the screen before timing starts. Both go through loadInto, which replaces
// the screen in the engine's tree. The third writes its own content folder under the temporary
// directory, so that the length of the bank can be chosen. A failed prepare or build aborts the
// program in the first two and skips the benchmark with its message in the third.
const char* kScreen = "Example_ScrambledWord";

// Filled on the first call and shared from then on. The benchmarks first call it before their
// timed loops, so registering the components is not measured.
zipai::ComponentRegistry& registry() {
    static zipai::ComponentRegistry r = [] {
        zipai::ComponentRegistry made;
        zipai::registerAllComponents(made);
        return made;
    }();
    return r;
}

// Unloads the last screen before building, so it can be called again and again on one engine; the
// unloading is therefore part of the time measured. Both callers prepare kScreen first.
void loadInto(zipai::Engine& engine, zipai::content::ContentScreens& screens) {
    engine.tree().unloadScreen();
    engine.tree().beginBatch();
    std::string error = screens.build(kScreen, engine);
    engine.tree().endBatch();
    if (!error.empty()) std::abort();
}

void BM_FirstLoadOfATemplateScreen(benchmark::State& state) {
    zipai::MemoryLog log;
    zipai::EngineServices services;
    services.log = &log;
    zipai::Engine engine(registry(), services);
    for (auto _ : state) {
        // Made anew in each pass, so nothing read or prepared in the pass before is left. Their
        // destruction at the end of the pass is timed as well.
        zipai::content::ContentFolder folder(zipai::content::defaultContentDir(nullptr));
        zipai::content::ContentScreens screens(registry(), folder);
        if (!screens.prepare(kScreen).empty()) std::abort();
        loadInto(engine, screens);
    }
    state.counters["nodes"] = engine.tree().nodeCount();
}
BENCHMARK(BM_FirstLoadOfATemplateScreen)->Unit(benchmark::kMillisecond);

void BM_LaterLoadOfATemplateScreen(benchmark::State& state) {
    zipai::MemoryLog log;
    zipai::EngineServices services;
    services.log = &log;
    zipai::Engine engine(registry(), services);
    zipai::content::ContentFolder folder(zipai::content::defaultContentDir(nullptr));
    zipai::content::ContentScreens screens(registry(), folder);
    if (!screens.prepare(kScreen).empty()) std::abort();
    for (auto _ : state) {
        // Asked again inside the loop, so a later load includes the cost of finding the kept
        // screen.
        if (!screens.prepare(kScreen).empty()) std::abort();
        loadInto(engine, screens);
    }
    state.counters["nodes"] = engine.tree().nodeCount();
}
BENCHMARK(BM_LaterLoadOfATemplateScreen)->Unit(benchmark::kMillisecond);

// A later load of a screen whose word bank has `rows` rows (the test fixture's screen, its bank grown):
// the parsed bank is shared by every load, so a long bank should cost little more than a short one.
void BM_LaterLoadOfABankScreen(benchmark::State& state) {
    namespace fs = std::filesystem;
    const auto rows = static_cast<int>(state.range(0));
    fs::path dir = fs::temp_directory_path() / ("zipai_bank_bench_" + std::to_string(rows));
    // An interrupted run can leave the folder behind, and the copy below, which has no overwrite
    // option, would throw on files already there.
    fs::remove_all(dir);
    fs::copy(ZIPAI_SOURCE_DIR "/tests/wordpuzzle/fixtures/content", dir, fs::copy_options::recursive);
    {
        std::ofstream bank(dir / "banks/fixture_words.tsv", std::ios::trunc);
        bank << "word\ttextHint\timageHint\n";
        // Writes the three-byte UTF-8 form only, which is right for U+0800 to U+FFFF: 0x4E00
        // becomes E4 B8 80.
        auto utf8 = [](char32_t c) {
            std::string out;
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
            return out;
        };
        // Each row gets a different two-character word. At row 2999 the first character is 0x59B7,
        // still below 0x6000 where the second ones start.
        for (int i = 0; i < rows; ++i)
            bank << utf8(0x4E00 + static_cast<char32_t>(i)) << utf8(0x6000 + static_cast<char32_t>(i))
                 << "\t第" << i << "個\t\n";
    }
    zipai::MemoryLog log;
    zipai::EngineServices services;
    services.log = &log;
    zipai::Engine engine(registry(), services);
    zipai::content::ContentFolder folder(dir);
    zipai::content::ContentScreens screens(registry(), folder);
    const char* screen = "Fixture_Words";
    if (std::string why = screens.prepare(screen); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        engine.tree().unloadScreen();
        engine.tree().beginBatch();
        std::string error = screens.build(screen, engine);
        engine.tree().endBatch();
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            // Leaves the loop and not the function, so the temporary folder is still removed
            // below.
            break;
        }
    }
    state.counters["nodes"] = engine.tree().nodeCount();
    fs::remove_all(dir);
}
BENCHMARK(BM_LaterLoadOfABankScreen)->Arg(30)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
