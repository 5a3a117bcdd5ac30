/*
 * Runs the two commands, one playing a screen in a window, the other running it headless and
 * saving a picture. Both parse their options, register the components, open the content folder,
 * check that the screen exists, attach the content to a host's engine and only then load the
 * screen. runPlay opens its window between attaching and loading, then hands control to the host
 * until it ends. runShot steps the frames itself, turns the engine's state into a draw list and
 * writes that out. Helpers hand problems back as text, which fail() prints and turns into status
 * 2, while a failed script returns its own status.
 */
#include "hosts/sdl/commands.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include <SDL.h>

#include "app/game_components.h"
#include "app/sim_runner.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/ad_overlay.h"
#include "hosts/sdl/file_trace.h"
#include "hosts/sdl/screenshot.h"
#include "hosts/sdl/sdl_host.h"
#include "platform/content/content_folder.h"
#include "platform/content/content_screens.h"
#include "platform/content/settings.h"
#include "platform/prefs_store.h"

namespace zipai::sdl {

namespace {

constexpr const char* kStartScreen = "KW_StartMenu";

// "--name value" pairs; flags listed in `flags` take no value.
struct Options {
    // Keyed by the option's name without its dashes, as in "size".
    std::map<std::string, std::string> values;
    std::string error;
    std::string get(const std::string& name, const std::string& fallback = {}) const {
        auto it = values.find(name);
        return it == values.end() ? fallback : it->second;
    }
    // Tells an option that was left out from one given an empty or zero value, which get() alone
    // cannot do.
    bool has(const std::string& name) const { return values.count(name) != 0; }
};

// Walks the arguments in pairs: {"--size", "450x800"} gives values["size"] = "450x800". It stops
// at the first problem with the values read so far still in place, so callers must check `error`
// before using any of them. An option given twice keeps its last value.
Options parse(const std::vector<std::string>& args, const std::vector<std::string>& known) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool isKnown = false;
        for (const auto& k : known)
            isKnown = isKnown || k == a;
        if (!isKnown) {
            o.error = "unknown option \"" + a + "\"";
            return o;
        }
        if (i + 1 >= args.size()) {
            o.error = a + " needs a value";
            return o;
        }
        // The known names start with two dashes, so substr(2) leaves the bare name. The increment
        // consumes the value, which is taken as it stands even when it looks like an option.
        o.values[a.substr(2)] = args[++i];
    }
    return o;
}

// Each side must lie in 16 to 8192. `w` and `h` are written only on success, so the caller's
// defaults survive a refusal: "450x800" gives 450 and 800, while "450x8" leaves both untouched.
bool parseSize(const std::string& text, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0;
    if (std::sscanf(text.c_str(), "%d%c%d", &a, &x, &b) != 3 || (x != 'x' && x != 'X') || a < 16 || b < 16 ||
        a > 8192 || b > 8192)
        return false;
    w = a;
    h = b;
    return true;
}

// Accepts a whole decimal number of zero or more: "60" passes, while "60s" fails because text is
// left over and "-1" because it is negative. `out` changes only on success.
bool parseCount(const std::string& text, long& out) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || v < 0) return false;
    out = v;
    return true;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "zipai: %s\n", message.c_str());
    return 2;
}

// The content folder, its screens and the settings, attached to an engine.
struct Content {
    // Both parts live on the heap, so moving a Content leaves the folder at the address `screens`
    // was built with. Declared first, the folder is also destroyed last.
    std::unique_ptr<content::ContentFolder> folder;
    std::unique_ptr<content::ContentScreens> screens;
};

std::optional<Content> openContent(const Options& o, const char* argv0, const ComponentRegistry& registry,
                                   std::string& error) {
    std::filesystem::path dir =
        o.has("content") ? std::filesystem::path(o.get("content")) : content::defaultContentDir(argv0);
    Content c;
    c.folder = std::make_unique<content::ContentFolder>(dir);
    // Checked before the screens are built from it; the caller gets nothing back and finds the
    // reason in `error`.
    if (!c.folder->exists()) {
        error = "no content folder at " + dir.string();
        return std::nullopt;
    }
    c.screens = std::make_unique<content::ContentScreens>(registry, *c.folder);
    return c;
}

// The engine receives a bare pointer to the screens, so `c` must outlive the engine's use of it.
// Settings that cannot be applied are logged as warnings and do not stop the start.
void attach(Content& c, Engine& engine, Log& log) {
    engine.setScreenSource(c.screens.get());
    for (const auto& p : content::applySettings(*c.folder, engine))
        log.warn(p.format(c.folder->prefix()));
}

}  // namespace

int runPlay(const std::vector<std::string>& args, const char* argv0) {
    Options o = parse(args, {"--screen", "--content", "--prefs", "--size", "--seed", "--trace", "--frames",
                             "--seconds", "--startup-report"});
    if (!o.error.empty())
        return fail(o.error + " (zipai play [--screen NAME] [--content DIR] [--prefs FILE])");
    WindowOptions window;
    if (o.has("size") && !parseSize(o.get("size"), window.width, window.height))
        return fail("--size wants WIDTHxHEIGHT, e.g. 450x800");
    long frames = 0, seed = 0;
    if (o.has("frames") && !parseCount(o.get("frames"), frames)) return fail("--frames wants a count");
    if (o.has("seed") && !parseCount(o.get("seed"), seed)) return fail("--seed wants a number");
    window.exitAfterFrames = static_cast<int>(frames);
    if (o.has("seconds")) {
        // atof gives 0 for text that is not a number, so the test below refuses both "abc" and
        // "0".
        window.exitAfterSeconds = std::atof(o.get("seconds").c_str());
        if (window.exitAfterSeconds <= 0) return fail("--seconds wants a duration, e.g. 5");
    }
    window.startupReport = o.get("startup-report");
    // Tests for the option, not for zero, so that "--seed 0" is respected. The mask keeps the
    // counter's low 31 bits, so the seed is never negative.
    if (!o.has("seed")) seed = static_cast<long>(SDL_GetPerformanceCounter() & 0x7FFFFFFF);

    ComponentRegistry registry;
    registerAllComponents(registry);
    std::string error;
    auto content = openContent(o, argv0, registry, error);
    if (!content) return fail(error);
    const std::string screen = o.get("screen", kStartScreen);
    // Looked up before any host or window exists, so a mistyped name ends the run at once.
    if (!content->screens->has(screen))
        return fail("no screen named \"" + screen + "\" in the content folder");

    std::string prefsPath = o.get("prefs", defaultPrefsPath());
    SqlitePrefsStore prefs(prefsPath);
    // The game still starts when the preferences cannot be opened, whereas a trace file that was
    // asked for and cannot be written ends the run.
    if (!prefs.ok()) std::fprintf(stderr, "zipai: preferences not kept: %s\n", prefs.error().c_str());
    std::unique_ptr<FileTrace> trace;
    if (o.has("trace")) {
        trace = std::make_unique<FileTrace>(o.get("trace"));
        if (!trace->ok()) return fail("cannot write the trace file " + o.get("trace"));
    }

    // Made after the registry, preferences, trace and content it works with, and so destroyed
    // before them. Keep this order of declarations.
    SdlHost host(registry, prefs, static_cast<std::uint64_t>(seed), trace.get());
    attach(*content, host.engine(), host.log());
    std::string why = host.open(window);
    if (!why.empty()) {
        std::fprintf(stderr,
                     "zipai: %s; to play without a screen, run it under a virtual display: "
                     "xvfb-run -a scripts/play.sh\n",
                     why.c_str());
        return 2;
    }
    // Needs the screen source that attach() set.
    host.engine().screens().load(screen);
    return host.run();
}

int runShot(const std::vector<std::string>& args, const char* argv0) {
    Options o = parse(
        args, {"--screen", "--script", "--content", "--prefs", "--seed", "--out", "--size", "--frames"});
    if (!o.error.empty())
        return fail(o.error + " (zipai shot --screen NAME [--script FILE] --out FILE.png [--size WxH])");
    if (!o.has("screen") || !o.has("out")) return fail("zipai shot needs --screen NAME and --out FILE.png");
    // Without a script the screen runs a second, so that its opening animations have played.
    long frames = o.has("script") ? 0 : 60, seed = 1;
    if (o.has("frames") && !parseCount(o.get("frames"), frames)) return fail("--frames wants a count");
    if (o.has("seed") && !parseCount(o.get("seed"), seed)) return fail("--seed wants a number");
    std::string script;
    if (o.has("script")) {
        // Binary mode hands the script over byte for byte, with no line ending conversion.
        std::ifstream in(o.get("script"), std::ios::binary);
        if (!in) return fail("cannot read the script " + o.get("script"));
        std::ostringstream text;
        text << in.rdbuf();
        script = text.str();
    }

    // No window: the software renderer draws into memory.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ComponentRegistry registry;
    registerAllComponents(registry);
    std::string error;
    auto content = openContent(o, argv0, registry, error);
    if (!content) return fail(error);
    const std::string screen = o.get("screen");
    if (!content->screens->has(screen))
        return fail("no screen named \"" + screen + "\" in the content folder");

    // Stays null without --prefs, so a picture never opens the default preferences file that
    // runPlay falls back to.
    std::unique_ptr<SqlitePrefsStore> filePrefs;
    if (o.has("prefs")) filePrefs = std::make_unique<SqlitePrefsStore>(o.get("prefs"));
    headless::HeadlessHost host(registry, static_cast<std::uint64_t>(seed), filePrefs.get());
    attach(*content, host.engine(), host.log());
    host.engine().screens().load(screen);
    if (o.has("script")) {
        app::SimRunner runner(host, *content->screens, std::cout, std::cerr);
        auto status = runner.run(script, o.get("script"));
        // A script that does not end well gives its status as the exit code, and no picture is
        // written.
        if (status != app::SimRunner::Ok) return static_cast<int>(status);
    }
    // At least one frame has run before the picture is built. With --frames 0 and no frame run
    // yet, max(1, 0) steps one; after a script that has already run 30, the default of 0 adds
    // none.
    host.step(static_cast<int>(host.engine().frameCount() == 0 ? std::max(1L, frames) : frames));

    static const std::string kNone;
    auto settingInt = [&](const char* key, int fallback) {
        // atoi gives 0 for text that is not a number, so such a setting falls back just as zero or
        // a negative one does.
        int v = std::atoi(host.engine().setting(key, kNone).c_str());
        return v > 0 ? v : fallback;
    };
    const int cw = settingInt("canvas.width", 720);
    const int ch = settingInt("canvas.height", 1280);
    // The picture has the canvas's own size unless --size is given; that changes only the output,
    // and the list is still measured in canvas units.
    int w = cw, h = ch;
    if (o.has("size") && !parseSize(o.get("size"), w, h))
        return fail("--size wants WIDTHxHEIGHT, e.g. 450x800");

    // As the window shows it before any key is pressed, unless the picture is of keyboard play.
    DrawInputs inputs;
    inputs.focusRing = o.get("focus-ring") == "on";
    // The banner is appended after the game's items, and since items are drawn in order it lies
    // over them.
    DrawList list = buildDrawList(host.engine(), inputs);
    // The headless network's live banner, where the window would show it.
    if (host.services().liveBanners() > 0)
        appendBanner(adaptiveBannerFor(cw), AdPosition::Bottom, cw, ch, list);
    error = writeScreenshot(list, cw, ch, w, h, o.get("out"), host.log());
    if (!error.empty()) return fail(error);
    return 0;
}

}  // namespace zipai::sdl
