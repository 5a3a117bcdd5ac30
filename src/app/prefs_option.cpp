// The --prefs option of the commands: a SQLite file. The page keeps its preferences in the browser.
#include "app/session.h"

namespace zipai::app {

std::unique_ptr<SqlitePrefsStore> openPrefsOption(const Args& args, std::string& error) {
    if (!args.has("prefs")) return nullptr;
    auto prefs = std::make_unique<SqlitePrefsStore>(args.option("prefs"));
    if (!prefs->ok()) {
        error = "cannot open the preferences store " + args.option("prefs") + ": " + prefs->error();
        return nullptr;
    }
    return prefs;
}

}  // namespace zipai::app
