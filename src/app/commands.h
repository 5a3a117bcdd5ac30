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
};

// Parses argv[first..]; `flags` are options that take no value.
Args parseArgs(int argc, char** argv, int first, const std::vector<std::string>& flags = {});

// Each returns the process's exit status.
int runCheck(const Args& args, const ComponentRegistry& registry, const char* argv0);
int runSim(const Args& args, const ComponentRegistry& registry, const char* argv0);
int runComponents(const Args& args, const ComponentRegistry& registry);

}  // namespace zipai::app
