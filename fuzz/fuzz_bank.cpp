// A bank (banks/NAME.tsv) in place of a shipped one: parsed, and when it holds no problem, played under the
// shipped screen that uses it. The first byte picks the bank; the rest is its text.
#include "fuzz_support.h"

#include "platform/content/bank_table.h"

namespace {

struct Bank {
    std::string name;
    std::string rel;
    std::string shipped;
    std::string screen;  // a shipped screen that names it, if any
};

std::vector<Bank> banks() {
    auto& g = zipai::fuzz::game();
    std::vector<Bank> out;
    for (const auto& [name, rel] : g.folder.banks()) {
        Bank b{name, rel, zipai::fuzz::shippedText(rel), {}};
        for (const auto& [screen, screenRel] : g.folder.screens())
            if (zipai::fuzz::shippedText(screenRel).find("\"" + name + "\"") != std::string::npos) {
                b.screen = screen;
                break;
            }
        out.push_back(std::move(b));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<Bank> all = banks();
    if (size == 0 || all.empty()) return 0;
    auto& g = zipai::fuzz::game();
    const Bank& b = all[data[0] % all.size()];
    std::string text = zipai::fuzz::text(data + 1, size - 1);
    std::uint64_t seed = zipai::fuzz::seedOf(text);
    g.folder.setFileText(b.rel, std::move(text));
    auto parsed = g.folder.bankFile(b.name);
    if (parsed && parsed->problems.empty() && !b.screen.empty()) zipai::fuzz::playScreen(b.screen, seed, 120);
    g.folder.setFileText(b.rel, b.shipped);
    return 0;
}
