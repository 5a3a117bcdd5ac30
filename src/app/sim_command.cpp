/*
 * Plays a script against one screen on the headless host and turns the outcome into an exit code.
 * The options, script text, stores and trace file are settled before the host exists, so most
 * mistakes end the command before any game code runs. The host then gets its trace stream, content
 * and canvas shape, in that order, before the screen is requested, and SimRunner does the rest,
 * printing values to standard output and problems to standard error.
 */
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/commands.h"
#include "app/session.h"
#include "app/sim_runner.h"
#include "hosts/kit/letterbox.h"

namespace zipai::app {

int runSim(const Args& args, const ComponentRegistry& registry, const char* argv0) {
    // Returns 2, the same code as SimRunner::ScriptError, so a caller can tell a run that could
    // not be carried out from a failed expectation, which is 1.
    auto usage = [](const std::string& why) {
        std::cerr
            << "zipai sim: " << why
            << "\nusage: zipai sim --screen NAME [--content DIR] [--seed N] [--script FILE|-] [--trace FILE] "
               "[--prefs FILE] [--size WxH]\n";
        return 2;
    };
    if (std::string why = args.misuse({"screen", "content", "seed", "script", "trace", "prefs", "size"});
        !why.empty())
        return usage(why);
    std::string screen = args.option("screen");
    if (screen.empty()) return usage("--screen NAME is required");
    std::uint64_t seed = 1;
    if (args.has("seed")) {
        const std::string& s = args.option("seed");
        // Nineteen digits at most keeps std::stoull from throwing: 9999999999999999999 is still
        // below the 64-bit limit of 18446744073709551615. Signs, spaces and all twenty-digit
        // numbers are refused.
        if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 19)
            return usage("--seed expects a whole number, found \"" + s + "\"");
        seed = std::stoull(s);
    }

    std::string script;
    std::string scriptName = args.option("script", "(no script)");
    if (args.has("script")) {
        // Standard input is read to its end before anything runs, so commands cannot be fed in
        // step by step.
        if (scriptName == "-") {
            std::ostringstream text;
            text << std::cin.rdbuf();
            script = text.str();
            scriptName = "(stdin)";
        } else {
            std::ifstream in(scriptName, std::ios::binary);
            if (!in) return usage("cannot read the script " + scriptName);
            std::ostringstream text;
            text << in.rdbuf();
            script = text.str();
        }
    }

    Session session(registry, args, argv0);
    if (!session.error().empty()) return usage(session.error());
    std::string error;
    std::unique_ptr<SqlitePrefsStore> prefs = openPrefsOption(args, error);
    if (!error.empty()) return usage(error);
    std::unique_ptr<SqliteWordBookStore> wordBook = openWordBookOption(args, error);
    if (!error.empty()) return usage(error);
    std::ofstream trace;
    if (args.has("trace")) {
        trace.open(args.option("trace"), std::ios::binary | std::ios::trunc);
        if (!trace) return usage("cannot write the trace " + args.option("trace"));
    }

    headless::HeadlessHost host(registry, seed, prefs.get(), true, wordBook.get());
    // The stream is set before the content is attached, so what is recorded from then on reaches
    // the file. The trace is declared before the host and so outlives the pointer the host keeps.
    if (trace.is_open()) host.trace().setStream(&trace);
    for (const auto& problem : session.attach(host.engine()))
        std::cerr << problem << "\n";

    // The canvas takes the shape of a screen of that size, as the window and the page give it, before the
    // screen is laid out: a tall phone's canvas is taller, and its anchored nodes sit at its edges.
    if (args.has("size")) {
        int w = 0, h = 0;
        if (!parseWindowSize(args.option("size"), w, h))
            return usage("--size wants WIDTHxHEIGHT, e.g. 720x1560");
        kit::shapeCanvas(host.engine(), kit::canvasSizeOf(host.engine()), w, h);
    }

    // An empty answer means the screen can be loaded; otherwise the reason is printed here, before
    // the request to load it is made.
    std::string why = session.screens().prepare(screen);
    if (!why.empty()) {
        std::cerr << "zipai sim: screen \"" << screen << "\" cannot be loaded: " << why << "\n";
        return 2;
    }
    host.engine().screens().load(screen);

    SimRunner runner(host, session.screens(), std::cout, std::cerr);
    // With no script the text is empty, yet run still steps the host once, so the screen loads and
    // its first frame is played.
    SimRunner::Status status = runner.run(script, scriptName);
    std::cout.flush();
    // The enum's values are the exit codes: 0, 1 for a failed expectation and 2 for a script
    // error.
    return status;
}

}  // namespace zipai::app
