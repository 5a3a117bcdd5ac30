// settings.json: read into the engine, then the start menu and a puzzle screen played under it.
#include "fuzz_support.h"

#include "hosts/headless/headless_host.h"
#include "platform/content/content_screens.h"
#include "platform/content/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& g = zipai::fuzz::game();
    std::string text = zipai::fuzz::text(data, size);
    std::uint64_t seed = zipai::fuzz::seedOf(text);
    // Not put back afterwards: each input replaces this text before anything reads it.
    g.folder.setFileText("settings.json", std::move(text));
    auto& screens = g.screens;
    for (const char* name : {"KW_StartMenu", "KW_GameCY", "KW_GameTextText"}) {
        // The content folder can be chosen by environment variable, so a screen may be absent.
        if (!screens.has(name)) continue;
        zipai::headless::HeadlessHost host(g.registry, seed);
        // Applied before the load, so that the screen's components already find the settings when
        // they are set up.
        zipai::content::applySettings(g.folder, host.engine());
        host.engine().setScreenSource(&screens);
        host.engine().screens().load(name);
        host.step(20);
    }
    return 0;
}
