#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/commands.h"
#include "app/sim_runner.h"
#include "platform/content/settings.h"
#include "platform/prefs_store.h"

namespace zipai::app {

int runSim(const Args& args, const ComponentRegistry& registry, const char* argv0) {
    auto usage = [](const std::string& why) {
        std::cerr
            << "zipai sim: " << why
            << "\nusage: zipai sim --screen NAME [--content DIR] [--seed N] [--script FILE|-] [--trace FILE] "
               "[--prefs FILE]\n";
        return 2;
    };
    if (!args.error.empty()) return usage(args.error);
    if (!args.positional.empty()) return usage("unexpected argument \"" + args.positional[0] + "\"");
    for (const auto& [key, _] : args.options)
        if (key != "screen" && key != "content" && key != "seed" && key != "script" && key != "trace" &&
            key != "prefs")
            return usage("unknown option --" + key);
    std::string screen = args.option("screen");
    if (screen.empty()) return usage("--screen NAME is required");
    std::uint64_t seed = 1;
    if (args.has("seed")) {
        const std::string& s = args.option("seed");
        if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 19)
            return usage("--seed expects a whole number, found \"" + s + "\"");
        seed = std::stoull(s);
    }

    std::string script;
    std::string scriptName = args.option("script", "(no script)");
    if (args.has("script")) {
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

    content::ContentFolder folder(args.option("content", content::defaultContentDir(argv0).string()));
    if (!folder.exists()) return usage("no content folder at " + folder.dir().string());
    content::ContentScreens screens(registry, folder);

    std::unique_ptr<SqlitePrefsStore> prefs;
    if (args.has("prefs")) {
        prefs = std::make_unique<SqlitePrefsStore>(args.option("prefs"));
        if (!prefs->ok())
            return usage("cannot open the preferences store " + args.option("prefs") + ": " + prefs->error());
    }
    std::ofstream trace;
    if (args.has("trace")) {
        trace.open(args.option("trace"), std::ios::binary | std::ios::trunc);
        if (!trace) return usage("cannot write the trace " + args.option("trace"));
    }

    headless::HeadlessHost host(registry, seed, prefs.get());
    if (trace.is_open()) host.trace().setStream(&trace);
    host.engine().setScreenSource(&screens);
    for (const auto& p : content::applySettings(folder, host.engine()))
        std::cerr << p.format(folder.prefix()) << "\n";

    std::string why = screens.prepare(screen);
    if (!why.empty()) {
        std::cerr << "zipai sim: screen \"" << screen << "\" cannot be loaded: " << why << "\n";
        return 2;
    }
    host.engine().screens().load(screen);

    SimRunner runner(host, screens, std::cout, std::cerr);
    SimRunner::Status status = runner.run(script, scriptName);
    std::cout.flush();
    return status;
}

}  // namespace zipai::app
