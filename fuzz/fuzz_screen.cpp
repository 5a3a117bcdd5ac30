// A screen file (screens/NAME.json) as an author might write it, or break it: read, checked, built and
// played for a second with taps on its buttons. It may extend any shipped template.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& g = zipai::fuzz::game();
    std::string text = zipai::fuzz::text(data, size);
    std::uint64_t seed = zipai::fuzz::seedOf(text);
    g.folder.setFileText("screens/FuzzScreen.json", std::move(text));
    zipai::fuzz::playScreen("FuzzScreen", seed);
    return 0;
}
