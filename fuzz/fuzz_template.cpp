// A template (screens/templates/NAME.json) in place of a shipped one, under the shipped screens that
// extend it. The first byte picks the template; the rest is its text. The shipped text is put back after.
#include <algorithm>

#include "fuzz_support.h"

namespace {

struct Template {
    std::string rel;
    std::string shipped;
    std::string screen;  // a shipped screen built on it
};

std::vector<Template> templates() {
    auto& g = zipai::fuzz::game();
    std::vector<Template> out;
    for (const auto& rel : g.folder.templateFiles()) {
        Template t{rel, zipai::fuzz::shippedText(rel), {}};
        // "templates/NAME" as a screen names it in "extends".
        std::string ref = "\"" + rel.substr(std::string("screens/").size(), rel.size() - 13) + "\"";
        for (const auto& [name, screenRel] : g.folder.screens())
            if (zipai::fuzz::shippedText(screenRel).find(ref) != std::string::npos) {
                t.screen = name;
                break;
            }
        out.push_back(std::move(t));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<Template> all = templates();
    if (size == 0 || all.empty()) return 0;
    auto& g = zipai::fuzz::game();
    const Template& t = all[data[0] % all.size()];
    std::string text = zipai::fuzz::text(data + 1, size - 1);
    std::uint64_t seed = zipai::fuzz::seedOf(text);
    g.folder.setFileText(t.rel, std::move(text));
    // A template on its own is a screen too (a file of nodes); one no screen extends is played as one.
    g.folder.setFileText("screens/FuzzScreen.json",
                         "{\"extends\": \"" + t.rel.substr(8, t.rel.size() - 13) + "\"}");
    zipai::fuzz::playScreen(t.screen.empty() ? "FuzzScreen" : t.screen, seed, 60, true);
    g.folder.setFileText(t.rel, t.shipped);
    return 0;
}
