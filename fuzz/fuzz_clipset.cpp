// A clip set (clips/NAME.json) in place of a shipped one: checked as `zipai check` does, then played under
// the shipped screens' animation players. The first byte picks the clip set; the rest is its text.
#include "fuzz_support.h"

namespace {

struct ClipSet {
    std::string name;
    std::string rel;
    std::string shipped;
    std::string screen;
};

std::vector<ClipSet> clipSets() {
    auto& g = zipai::fuzz::game();
    std::vector<ClipSet> out;
    for (const auto& [name, rel] : g.folder.clips()) {
        ClipSet c{name, rel, zipai::fuzz::shippedText(rel), {}};
        // Clip sets are named in templates as often as in screens: look at both.
        for (const auto& [screen, screenRel] : g.folder.screens()) {
            std::string t = zipai::fuzz::shippedText(screenRel);
            bool names = t.find("\"" + name + "\"") != std::string::npos;
            for (const auto& tpl : g.folder.templateFiles())
                if (!names && t.find(tpl.substr(8, tpl.size() - 13)) != std::string::npos)
                    names = zipai::fuzz::shippedText(tpl).find("\"" + name + "\"") != std::string::npos;
            if (names) {
                c.screen = screen;
                break;
            }
        }
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<ClipSet> all = clipSets();
    if (size == 0 || all.empty()) return 0;
    auto& g = zipai::fuzz::game();
    const ClipSet& c = all[data[0] % all.size()];
    std::string text = zipai::fuzz::text(data + 1, size - 1);
    std::uint64_t seed = zipai::fuzz::seedOf(text);
    g.folder.setFileText(c.rel, std::move(text));
    g.folder.clipSetProblems(c.name);
    std::string error;
    if (g.folder.clipSet(c.name, error) && !c.screen.empty()) zipai::fuzz::playScreen(c.screen, seed, 120);
    g.folder.setFileText(c.rel, c.shipped);
    return 0;
}
