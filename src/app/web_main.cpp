// The game in a browser page: the session wired as for every command (content packed at /content), the
// web host, and the browser's animation frames driving it. What the page may call is exported below.
#include <emscripten.h>

#include <exception>
#include <memory>
#include <random>
#include <string>

#include "app/commands.h"
#include "app/game_components.h"
#include "app/session.h"
#include "hosts/web/browser.h"
#include "hosts/web/web_host.h"

namespace {

constexpr const char* kStartScreen = "KW_StartMenu";

struct Game {
    zipai::ComponentRegistry registry;
    std::unique_ptr<zipai::app::Session> session;
    std::unique_ptr<zipai::web::WebHost> host;
};
Game* gGame = nullptr;  // lives as long as the page

void stopWith(const std::string& why) {
    std::fprintf(stderr, "zipai: %s\n", why.c_str());
    zipai::web::browser::fatal(why);
}

// One frame; false once the game has stopped. A still screen skips the frames that come before its next
// tick.
bool step() {
    zipai::web::WebHost& host = *gGame->host;
    try {
        host.feedInput();
        if (host.idleSeconds() > 0) return true;
        return host.runFrame();
    } catch (const std::exception& e) {
        stopWith(std::string("the game stopped: ") + e.what());
        return false;
    }
}

// One animation frame.
void frame() {
    if (!step()) emscripten_cancel_main_loop();
}

// The start's steps are marked in the page's timeline (browser::mark), so a profile shows where the time
// to the first frame goes.
std::string start() {
    namespace browser = zipai::web::browser;
    browser::mark("zipai-main");
    gGame->session = std::make_unique<zipai::app::Session>(
        gGame->registry, zipai::app::Args{{{"content", "/content"}}, {}, {}}, "/zipai");
    zipai::app::Session& session = *gGame->session;
    if (!session.error().empty()) return session.error();
    browser::mark("zipai-content-opened");
    gGame->host = std::make_unique<zipai::web::WebHost>(gGame->registry, std::random_device{}());
    zipai::web::WebHost& host = *gGame->host;
    for (const auto& problem : session.attach(host.engine()))
        host.log().warn(problem);
    if (std::string why = session.whyNotLoadable(kStartScreen); !why.empty()) return why;
    browser::mark("zipai-session-attached");
    if (std::string why = host.open(); !why.empty()) return why;
    browser::mark("zipai-host-opened");
    host.engine().screens().load(kStartScreen);
    browser::mark("zipai-start-screen-loaded");
    return {};
}

}  // namespace

extern "C" {

// The browser test's view of the game (hosts/web/test_state.h); the text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* zipai_test_state() {
    static std::string text;
    text = gGame && gGame->host ? gGame->host->testState() : "{}";
    return text.c_str();
}

// The page sized the canvas' backing store anew (pixels).
EMSCRIPTEN_KEEPALIVE void zipai_canvas_resized(int pixelWidth, int pixelHeight) {
    if (gGame && gGame->host) gGame->host->canvasResized(pixelWidth, pixelHeight);
}

// The Back gesture or key.
EMSCRIPTEN_KEEPALIVE void zipai_back() {
    if (gGame && gGame->host) gGame->host->back();
}
}

int main() {
    gGame = new Game;
    zipai::registerAllComponents(gGame->registry);
    std::string why;
    try {
        why = start();
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!why.empty()) {
        stopWith(why);
        return 1;
    }
    // The first frame is drawn now rather than at the next animation frame, which would come up to a
    // display refresh later; the browser shows it at its next repaint either way. Then the browser calls
    // `frame` before each repaint; main returns and the page lives on.
    if (step()) emscripten_set_main_loop(frame, 0, false);
    return 0;
}
