// The --prefs option of the commands: a SQLite file. The page keeps its preferences in the browser.
#include "app/session.h"

#include <cstdio>

namespace zipai::app {

std::unique_ptr<SqlitePrefsStore> openPrefsOption(const Args& args, std::string& error) {
    if (!args.has("prefs")) return nullptr;
    auto prefs = std::make_unique<SqlitePrefsStore>(args.option("prefs"));
    if (!prefs->ok()) {
        error = "cannot open the preferences store " + args.option("prefs") + ": " + prefs->error();
        return nullptr;
    }
    prefs->onUnsaved(tellUnsavedOnStderr);
    return prefs;
}

std::unique_ptr<SqliteWordBookStore> openWordBookOption(const Args& args, std::string& error) {
    if (!args.has("prefs")) return nullptr;
    // The preferences opened: a word book that cannot be written there (a read-only file) keeps what is
    // learned for the run, and says so at the first solve.
    (void)error;
    auto book = std::make_unique<SqliteWordBookStore>(args.option("prefs"));
    book->onUnsaved(tellUnsavedWordBookOnStderr);
    return book;
}

void tellUnsavedWordBookOnStderr(const std::string& why) {
    std::fprintf(stderr,
                 "zipai: %s; the word book is kept for this run and written once the file takes it again\n",
                 why.c_str());
}

void tellUnsavedOnStderr(const std::string& why) {
    std::fprintf(stderr,
                 "zipai: %s; scores are kept for this run and written once the file takes them again\n",
                 why.c_str());
}

}  // namespace zipai::app
