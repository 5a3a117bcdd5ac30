/*
 * Runs the game in a window. It checks the whole command line first, then builds the session,
 * opens the player's stores and creates the host that ties them together. The session is attached
 * to the host's engine before the window opens, and the screen is loaded last. A failure before
 * that ends the command with a message, except for the two stores, which only cost saved data.
 */
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

#include "app/commands.h"
#include "app/session.h"
#include "hosts/kit/file_trace.h"
#include "hosts/kit/notice_banner.h"
#include "hosts/sdl/font_memo.h"
#include "hosts/sdl/sdl_driver.h"
#include "hosts/sdl/sdl_host.h"
#include "platform/prefs_store.h"

namespace zipai::app {

namespace {

// Used when --screen is missing. It is looked up like a named one, so a content folder without it
// stops the command.
constexpr const char* kStartScreen = "KW_StartMenu";

}  // namespace

int runPlay(const Args& args, const ComponentRegistry& registry, const char* argv0) {
    const char* usage = " (zipai play [--screen NAME] [--content DIR] [--prefs FILE])";
    // More options are accepted than the usage text names: size, seed, trace, frames, seconds and
    // startup-report.
    if (std::string why = args.misuse(
            {"screen", "content", "prefs", "size", "seed", "trace", "frames", "seconds", "startup-report"});
        !why.empty())
        return commandError(why + usage);
    sdl::WindowOptions window;
    if (args.has("size") && !parseWindowSize(args.option("size"), window.width, window.height))
        return commandError("--size wants WIDTHxHEIGHT, e.g. 450x800");
    long frames = 0, seed = 0;
    if (args.has("frames") && !parseCount(args.option("frames"), frames))
        return commandError("--frames wants a count");
    if (args.has("seed") && !parseCount(args.option("seed"), seed))
        return commandError("--seed wants a number");
    window.exitAfterFrames = static_cast<int>(frames);
    if (args.has("seconds")) {
        // atof gives 0 for text that is not a number, so the check below turns down "abc" as well
        // as 0 and negative durations.
        window.exitAfterSeconds = std::atof(args.option("seconds").c_str());
        if (window.exitAfterSeconds <= 0) return commandError("--seconds wants a duration, e.g. 5");
    }
    window.startupReport = args.option("startup-report");
    window.fontMemo = sdl::defaultFontMemoPath();
    // The mask keeps 31 bits, so the seed is between 0 and 2147483647 and fits a long even where
    // that has 32 bits.
    if (!args.has("seed")) seed = static_cast<long>(std::random_device{}() & 0x7FFFFFFF);

    Session session(registry, args, argv0);
    if (!session.error().empty()) return commandError(session.error());
    const std::string screen = args.option("screen", kStartScreen);
    if (!session.screens().has(screen))
        return commandError("no screen named \"" + screen + "\" in the content folder");

    // A player's store that cannot be opened costs the scores of this run, not the game.
    SqlitePrefsStore prefs(args.option("prefs", defaultPrefsPath()));
    if (!prefs.ok()) std::fprintf(stderr, "zipai: preferences not kept: %s\n", prefs.error().c_str());
    std::unique_ptr<kit::FileTrace> trace;
    if (args.has("trace")) {
        trace = std::make_unique<kit::FileTrace>(args.option("trace"));
        // Unlike the stores, a trace was asked for explicitly, so failing to open it ends the
        // command.
        if (!trace->ok()) return commandError("cannot write the trace file " + args.option("trace"));
    }

    // The word book is a table of its own in the preferences file.
    SqliteWordBookStore wordBook(args.option("prefs", defaultPrefsPath()));
    if (!wordBook.ok()) std::fprintf(stderr, "zipai: word book not kept: %s\n", wordBook.error().c_str());

    // The stores and the trace are declared before the host, so they are destroyed after it and
    // its references stay valid for its whole life.
    sdl::SdlHost host(registry, prefs, static_cast<std::uint64_t>(seed), trace.get(), &wordBook);
    // The player sees it in the window, once; stderr keeps the reason.
    prefs.onUnsaved([&host](const std::string& why) {
        tellUnsavedOnStderr(why);
        host.showNotice(kit::kUnsavedScoresNotice);
    });
    wordBook.onUnsaved([&host](const std::string& why) {
        tellUnsavedWordBookOnStderr(why);
        host.showNotice(kit::kUnsavedWordBookNotice);
    });
    // This has to come before the load below, because it gives the engine its screen source. A
    // setting that cannot be read is only a warning in the host's log.
    for (const auto& problem : session.attach(host.engine()))
        host.log().warn(problem);
    std::string why = host.open(window);
    if (!why.empty()) {
        std::fprintf(stderr,
                     "zipai: %s; to play without a screen, run it under a virtual display: "
                     "xvfb-run -a scripts/play.sh\n",
                     why.c_str());
        return 2;
    }
    host.engine().screens().load(screen);
    return sdl::runUntilQuit(host);
}

}  // namespace zipai::app
