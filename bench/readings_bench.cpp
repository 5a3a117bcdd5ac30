// What a bot run reads once before it forks its workers, on the shipped content: the pronunciation table
// (readings.tsv and char_readings.tsv) and the glossary (every bank's entries, the banks parsed with it).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/content/content_folder.h"
#include "platform/content/glossary_file.h"
#include "platform/content/readings_file.h"
#include "platform/glossary.h"

namespace {

void BM_ReadThePronunciationTable(benchmark::State& state) {
    zipai::content::ContentFolder folder(zipai::content::defaultContentDir(nullptr));
    std::unique_ptr<zipai::PronunciationTable> table;
    for (auto _ : state) {
        state.PauseTiming();  // freeing the last table is not measured: a bot run never frees it
        table.reset();
        state.ResumeTiming();
        table = std::make_unique<zipai::PronunciationTable>(zipai::content::loadPronunciations(folder));
        benchmark::ClobberMemory();
    }
    const size_t texts = zipai::content::loadPronunciations(folder).size();
    if (texts == 0) state.SkipWithError("no readings");
    state.counters["texts"] = static_cast<double>(texts);
}
BENCHMARK(BM_ReadThePronunciationTable)->Unit(benchmark::kMillisecond);

void BM_FillTheGlossaryFromUnreadBanks(benchmark::State& state) {
    size_t entries = 0;
    std::unique_ptr<zipai::content::ContentFolder> folder;
    std::unique_ptr<zipai::Glossary> glossary;
    for (auto _ : state) {
        // A folder of its own, its banks unread: indexing it, and freeing the last, are not measured.
        state.PauseTiming();
        glossary.reset();
        folder = std::make_unique<zipai::content::ContentFolder>(zipai::content::defaultContentDir(nullptr));
        glossary = std::make_unique<zipai::Glossary>();
        state.ResumeTiming();
        zipai::content::fillGlossary(*folder, *glossary);
        entries = glossary->entries().size();
        benchmark::ClobberMemory();
    }
    if (entries == 0) state.SkipWithError("no entries");
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_FillTheGlossaryFromUnreadBanks)->Unit(benchmark::kMillisecond);

}  // namespace
