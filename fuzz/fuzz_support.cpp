/*
 * Builds the process-wide game that the fuzz targets share and plays single screens on a headless
 * host. A target swaps a file's text in the shared folder, then calls playScreen, which reads and
 * checks the screen before running it. Taps and waits come from a generator seeded by the caller,
 * so a run can be repeated. Text set on the folder stays there until it is replaced, so targets
 * put the shipped text back themselves.
 */
#include "fuzz_support.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "app/game_components.h"
#include "hosts/headless/headless_host.h"
#include "platform/content/content_check.h"
#include "platform/content/content_screens.h"
#include "platform/ui_button.h"

namespace zipai::fuzz {

namespace {

std::filesystem::path contentDir() {
    if (const char* dir = std::getenv("ZIPAI_FUZZ_CONTENT"); dir && *dir) return dir;
    return ZIPAI_CONTENT_DIR;
}

Game* makeGame() {
    auto* g = new Game{ComponentRegistry{}, content::ContentFolder(contentDir()), {}};
    registerAllComponents(g->registry);  // before any screen is read: the screens only keep a reference
    for (const auto& [name, _] : g->folder.screens())
        g->screenNames.push_back(name);
    return g;
}

std::vector<SceneNode> tappableButtons(Engine& engine) {
    std::vector<SceneNode> out;
    engine.tree().walkShown([&](SceneNode n, int) {
        // Shown nodes alone are walked, and a disabled button is left out, so a tap goes to
        // something a player could press.
        if (auto* b = n.get<UiButton>(); b && b->selectable()) out.push_back(n);
    });
    return out;
}

}  // namespace

Game& game() {
    static Game* g = makeGame();  // never freed: the process ends with it
    return *g;
}

std::uint64_t seedOf(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    // Unsigned, so that bytes from 0x80 up are not sign-extended into the hash.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

bool playScreen(std::string_view name, std::uint64_t seed, int frames, bool templatesChanged) {
    Game& g = game();
    std::unique_ptr<content::ContentScreens> fresh;
    // New ContentScreens hold no templates from earlier inputs, at the cost of reading them again.
    if (templatesChanged) fresh = std::make_unique<content::ContentScreens>(g.registry, g.folder);
    content::ContentScreens& screens = fresh ? *fresh : g.screens;
    // Without this the plan of an earlier input under the same name could be played.
    screens.forget(name);
    // What `zipai check` does with one screen: read it, then build it with every type's own check.
    auto plan = screens.planOf(name);
    if (plan && !content::hasErrors(screens.problemsOf(name)))
        content::validatePlan(*plan, g.registry, g.folder, true);
    if (!screens.prepare(name).empty()) return false;
    headless::HeadlessHost host(g.registry, seed);
    host.engine().setScreenSource(&screens);
    host.engine().screens().load(std::string(name));
    std::mt19937_64 random(seed);
    for (int done = 0; done < frames;) {
        // Collected anew each round, since a tap or a few frames may change the buttons or the
        // whole screen.
        auto buttons = tappableButtons(host.engine());
        if (!buttons.empty() && random() % 3 != 0) host.click(buttons[random() % buttons.size()]);
        // Waits 1 to 8 frames, so a run can pass its limit by up to 7: from 59 of 60, a wait of 8
        // ends at 67.
        int wait = 1 + static_cast<int>(random() % 8);
        host.step(wait);
        done += wait;
        if (host.engine().quitRequested()) break;
    }
    return true;
}

std::string shippedText(const std::string& rel) {
    std::ifstream in(contentDir() / rel, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace zipai::fuzz
