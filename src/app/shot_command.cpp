/*
 * Renders one content screen to a PNG with no window open. Options and the script text are read
 * first, then the session, the two stores and the headless host are built on one another. The
 * canvas is shaped, the screen is requested, and a script, a frame count or both advance the
 * engine; its state is then turned into a draw list and written out. A refused option or a failed
 * step returns early through commandError, while a failing script returns the runner's own status.
 */
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/commands.h"
#include "app/session.h"
#include "app/sim_runner.h"
#include "hosts/headless/headless_host.h"
#include "hosts/kit/ad_overlay.h"
#include "hosts/kit/letterbox.h"
#include "hosts/sdl/screenshot.h"
#include "platform/picture_size.h"

namespace zipai::app {

namespace {}  // namespace

int runShot(const Args& args, const ComponentRegistry& registry, const char* argv0) {
    const char* usage = " (zipai shot --screen NAME [--script FILE] --out FILE.png [--size WxH])";
    if (std::string why = args.misuse(
            {"screen", "script", "content", "prefs", "seed", "out", "size", "frames", "focus-ring"});
        !why.empty())
        return commandError(why + usage);
    if (!args.has("screen") || !args.has("out"))
        return commandError("zipai shot needs --screen NAME and --out FILE.png");
    // Without a script the screen runs a second, so that its opening animations have played.
    long frames = args.has("script") ? 0 : 60, seed = 1;
    // A count given here replaces either default, so together with a script it means that many
    // extra frames after the script's last command.
    if (args.has("frames") && !parseCount(args.option("frames"), frames))
        return commandError("--frames wants a count");
    if (args.has("seed") && !parseCount(args.option("seed"), seed))
        return commandError("--seed wants a number");
    std::string script;
    if (args.has("script")) {
        std::ifstream in(args.option("script"), std::ios::binary);
        if (!in) return commandError("cannot read the script " + args.option("script"));
        std::ostringstream text;
        text << in.rdbuf();
        script = text.str();
    }

    Session session(registry, args, argv0);
    if (!session.error().empty()) return commandError(session.error());
    const std::string screen = args.option("screen");
    if (!session.screens().has(screen))
        return commandError("no screen named \"" + screen + "\" in the content folder");
    // One error string serves both store openers and, further down, the picture writer, so it has
    // to be tested after each call before the next one overwrites it.
    std::string error;
    std::unique_ptr<SqlitePrefsStore> prefs = openPrefsOption(args, error);
    if (!error.empty()) return commandError(error);
    std::unique_ptr<SqliteWordBookStore> wordBook = openWordBookOption(args, error);
    if (!error.empty()) return commandError(error);

    // The host keeps raw pointers to both stores, which are declared before it and therefore
    // destroyed after it. For a null pointer it makes an in-memory store of its own.
    headless::HeadlessHost host(registry, static_cast<std::uint64_t>(seed), prefs.get(), true,
                                wordBook.get());
    for (const auto& problem : session.attach(host.engine()))
        host.log().warn(problem);
    // The canvas takes the picture's shape, as a window of that size would give it, before the screen is
    // laid out.
    const kit::CanvasSize reference = kit::canvasSizeOf(host.engine());
    // Without --size the picture has the reference canvas' dimensions. With it, w and h are the
    // picture's size, while the canvas shaped from them is passed on separately.
    int w = reference.width, h = reference.height;
    if (args.has("size") && !parseWindowSize(args.option("size"), w, h))
        return commandError("--size wants WIDTHxHEIGHT, e.g. 450x800");
    const kit::CanvasSize canvas = kit::shapeCanvas(host.engine(), reference, w, h);
    host.engine().screens().load(screen);
    if (args.has("script")) {
        SimRunner runner(host, session.screens(), std::cout, std::cerr);
        // The runner drives this same host, so the picture shows the state the last command left.
        // A failed expectation returns 1 and a script error 2, both before a picture is written.
        auto status = runner.run(script, args.option("script"));
        if (status != SimRunner::Ok) return static_cast<int>(status);
    }
    // The requested screen loads in a frame, so at least one must have run: --frames 0 without a
    // script still steps once. A script that succeeded has already stepped the host, so its
    // default of 0 adds nothing.
    host.step(static_cast<int>(host.engine().frameCount() == 0 ? std::max(1L, frames) : frames));

    // As the window shows it before any key is pressed, unless the picture is of keyboard play.
    kit::DrawInputs inputs;
    inputs.showFocus = args.option("focus-ring") == "on";
    inputs.canvas = canvas;
    kit::DrawList list = kit::buildDrawList(host.engine(), inputs);
    // The headless network's live banner, where the window would show it.
    if (host.services().liveBanners() > 0)
        kit::appendBanner(kit::adaptiveBannerFor(canvas.width), AdPosition::Bottom, canvas.width,
                          canvas.height, list);
    static const std::string kNone;
    error = sdl::writeScreenshot(list, canvas.width, canvas.height, w, h, args.option("out"), host.log(),
                                 maxPictureSideFrom(host.engine().setting(kMaxPictureSideSetting, kNone)));
    if (!error.empty()) return commandError(error);
    return 0;
}

}  // namespace zipai::app
