#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/commands.h"
#include "platform/content/content_folder.h"
#include "platform/content/content_screens.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"

namespace zipai::app {

// The one place that wires a session of the game, whichever host runs it: the content folder and its
// screens (read through the registry of every component type), the content's settings applied to the
// host's engine, and the player's preferences store. Every command builds its session here.
class Session {
  public:
    // The content folder of `--content`, else the one installed beside the program.
    Session(const ComponentRegistry& registry, const Args& args, const char* argv0);

    // "" or why there is no session (no content folder).
    const std::string& error() const { return error_; }
    content::ContentFolder& folder() { return *folder_; }
    content::ContentScreens& screens() { return *screens_; }

    // Gives the engine the content's screens, settings, pronunciation table and glossary. Returns a line for
    // each setting that cannot be read (it keeps its default), for the command to say where its messages go.
    std::vector<std::string> attach(Engine& engine);
    // "" when `screen` can be loaded, else why not (unknown, or broken content).
    std::string whyNotLoadable(const std::string& screen);
    // Reads now what is otherwise read on first use (the pronunciation table, the glossary): before worker
    // processes are forked, so that they share one reading instead of each making its own.
    void preload();

  private:
    std::unique_ptr<content::ContentFolder> folder_;
    std::unique_ptr<content::ContentScreens> screens_;
    PronunciationTable pronunciations_;
    Glossary glossary_;
    std::string error_;
};

// The store of `--prefs FILE`, or none (the host then keeps preferences in memory). A file that cannot be
// opened is an error: a test or a bot that asked for a store must not run on without it.
// The store tells once on stderr when a value cannot be written (it keeps it for the run meanwhile).
std::unique_ptr<SqlitePrefsStore> openPrefsOption(const Args& args, std::string& error);

// The line a command without a window says when the preferences file will not take a value.
void tellUnsavedOnStderr(const std::string& why);

// The word book of `--prefs FILE` (its own table in that file), or none (the host then keeps it in memory).
// Call it once the preferences opened: a book that cannot be written there is kept for the run.
std::unique_ptr<SqliteWordBookStore> openWordBookOption(const Args& args, std::string& error);
void tellUnsavedWordBookOnStderr(const std::string& why);

}  // namespace zipai::app
