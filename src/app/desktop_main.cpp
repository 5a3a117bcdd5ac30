// The desktop program: the game in a window (`play`, the default) and a picture of what the window would
// show (`shot`). It is the only program that links the display, sound and speech libraries; `zipai` runs
// every headless command and hands these two to this program.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/commands.h"
#include "app/game_components.h"

int main(int argc, char** argv) {
    zipai::ComponentRegistry registry;
    zipai::registerAllComponents(registry);
    std::string command = argc >= 2 ? argv[1] : "play";
    if (command == "shot")
        return zipai::app::runShot(zipai::app::parseArgs(argc, argv, 2), registry, argv[0]);
    if (command == "play" || command.rfind("--", 0) == 0 || argc < 2) {
        int first = argc >= 2 && command == "play" ? 2 : 1;
        return zipai::app::runPlay(zipai::app::parseArgs(argc, argv, first), registry, argv[0]);
    }
    std::fprintf(stderr, "zipai: unknown command \"%s\" (the window has play and shot; zipai has the rest)\n",
                 command.c_str());
    return 2;
}
