#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/component_registry.h"

namespace zipai::app {

// The command line after the command's name: "--key value" options and plain arguments.
struct Args {
    std::map<std::string, std::string> options;
    std::vector<std::string> positional;
    std::string error;  // a malformed command line, said in one line
    std::string option(const std::string& key, const std::string& fallback = {}) const;
    bool has(const std::string& key) const { return options.count(key) > 0; }
    // "" when the line holds only options among `known`, else what is wrong with it, in one line.
    std::string misuse(const std::vector<std::string>& known) const;
};

// Parses argv[first..]; `flags` are options that take no value.
Args parseArgs(int argc, char** argv, int first, const std::vector<std::string>& flags = {});

// Says "zipai: MESSAGE" on stderr; returns the exit status of a command line that cannot run (2).
int commandError(const std::string& message);

// "450x800" (each side 16 to 8192); a count of 0 or more.
bool parseWindowSize(const std::string& text, int& w, int& h);
bool parseCount(const std::string& text, long& out);

// Each returns the process's exit status.
int runCheck(const Args& args, const ComponentRegistry& registry, const char* argv0);
int runSim(const Args& args, const ComponentRegistry& registry, const char* argv0);
int runComponents(const Args& args, const ComponentRegistry& registry);
// The desktop host's commands, built when SDL2 is there: a window, and a picture of what it would show.
int runPlay(const Args& args, const ComponentRegistry& registry, const char* argv0);
int runShot(const Args& args, const ComponentRegistry& registry, const char* argv0);

}  // namespace zipai::app
