/*
 * Entry point of the headless program: it picks a command from the first argument and returns that
 * command's exit status. In a build with SDL the window commands leave for the desktop program
 * before anything else happens. The other commands share one registry, filled first, and parse
 * their own options from the third argument on.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/bot.h"
#include "app/commands.h"
#include "app/desktop_handoff.h"
#include "app/game_components.h"

namespace {

const char* kUsage =
    "usage: zipai COMMAND [options]\n"
#ifdef ZIPAI_HAVE_SDL
    "  play [--screen NAME] [--content DIR] [--prefs FILE]   play in a window (the default command)\n"
    "  shot --screen NAME --out FILE.png [--script FILE]     what the window would show, as a picture\n"
#endif
    "  check [--content DIR]              validate every screen, template, bank and asset\n"
    "  sim --screen NAME [--content DIR] [--seed N] [--script FILE|-] [--trace FILE] [--prefs FILE]\n"
    "                                     run a screen headless from a script\n"
    "  components [--markdown]            list the component types, their fields and operations\n"
    "  bot --screen NAME[,NAME...]|all [--games N] [--seed S] [--think SECONDS]\n"
    "      [--strategy solve|idle|random] [--content DIR] [--json FILE] [--prefs FILE] [--jobs N]\n"
    "                                     play screens headless as a player would and report the games\n"
    "                                     (side by side on every core unless --jobs N or --prefs)\n";

}  // namespace

int main(int argc, char** argv) {
#ifdef ZIPAI_HAVE_SDL
    // The window's commands run in the desktop program, before anything is set up here.
    bool help = argc >= 2 && std::strcmp(argv[1], "--help") == 0;
    // A first argument starting with "--" counts as options of the default command, so "zipai
    // --screen NAME" is handed over as well. "--help" is kept back because it is answered here.
    if (!help && (argc < 2 || std::strcmp(argv[1], "play") == 0 || std::strcmp(argv[1], "shot") == 0 ||
                  std::string(argv[1]).rfind("--", 0) == 0))
        return zipai::app::handOffToDesktop(argc, argv);
#endif
    zipai::ComponentRegistry registry;
    zipai::registerAllComponents(registry);
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0) {
        // Help that was asked for goes to stdout with status 0. A missing command gets the same
        // text on stderr with status 2, which happens only in a build without SDL, as the hand-off
        // above takes that case otherwise.
        std::fputs(kUsage, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    std::string command = argv[1];
    if (command == "check") {
        auto args = zipai::app::parseArgs(argc, argv, 2);
        return zipai::app::runCheck(args, registry, argv[0]);
    }
    if (command == "sim") {
        auto args = zipai::app::parseArgs(argc, argv, 2);
        return zipai::app::runSim(args, registry, argv[0]);
    }
    if (command == "bot") {
        // Naming "help" as a flag keeps it from taking the next argument as its value.
        auto args = zipai::app::parseArgs(argc, argv, 2, {"help"});
        return zipai::app::runBot(args, registry, argv[0]);
    }
    if (command == "components") {
        auto args = zipai::app::parseArgs(argc, argv, 2, {"markdown"});
        return zipai::app::runComponents(args, registry);
    }
    // Without SDL, "play" and "shot" end here too.
    std::fprintf(stderr, "zipai: unknown command \"%s\"\n%s", command.c_str(), kUsage);
    return 2;
}
