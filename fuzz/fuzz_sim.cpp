// A sim script (zipai sim --script) against a shipped screen: a first line "# screen NAME" picks the
// screen (else the start menu). Scripts that ask for more than ten seconds of frames are skipped: they find
// nothing a shorter one would not, a thousand times slower.
#include <sstream>

#include "fuzz_support.h"

#include "app/sim_runner.h"
#include "hosts/headless/headless_host.h"
#include "platform/content/content_screens.h"
#include "platform/content/settings.h"

namespace {

bool tooLong(const std::string& script) {
    std::istringstream in(script);
    long long frames = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string command, count;
        if (!(words >> command >> count) || command != "frames") continue;
        try {
            frames += std::max(0LL, std::stoll(count));
        } catch (const std::exception&) {
        }
        if (frames > 600) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& g = zipai::fuzz::game();
    std::string script = zipai::fuzz::text(data, size);
    if (tooLong(script)) return -1;  // not worth keeping in the corpus
    std::string screen = "KW_StartMenu";
    if (script.rfind("# screen ", 0) == 0) screen = script.substr(9, script.find('\n') - 9);

    auto& screens = g.screens;
    if (!screens.prepare(screen).empty()) return 0;
    zipai::headless::HeadlessHost host(g.registry, zipai::fuzz::seedOf(script));
    host.engine().setScreenSource(&screens);
    zipai::content::applySettings(g.folder, host.engine());
    host.engine().screens().load(screen);
    std::ostringstream out, err;
    zipai::app::SimRunner(host, screens, out, err).run(script, "fuzz.sim");
    return 0;
}
