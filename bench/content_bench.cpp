// How long a screen takes to load from content: the first load (folder index, JSON, templates, the
// validating build) and each later one (the prepared screen is kept, so only the build is left).
#include <benchmark/benchmark.h>

#include "app/game_components.h"
#include "platform/content/content_screens.h"
#include "platform/engine.h"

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
        if (!screens.prepare(kScreen).empty()) std::abort();
        loadInto(engine, screens);
    }
    state.counters["nodes"] = engine.tree().nodeCount();
}
BENCHMARK(BM_LaterLoadOfATemplateScreen)->Unit(benchmark::kMillisecond);

}  // namespace
