#include <algorithm>

#include "app/commands.h"

namespace zipai::app {

std::string Args::option(const std::string& key, const std::string& fallback) const {
    auto it = options.find(key);
    return it == options.end() ? fallback : it->second;
}

Args parseArgs(int argc, char** argv, int first, const std::vector<std::string>& flags) {
    Args args;
    for (int i = first; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--", 0) != 0 || a.size() == 2) {
            args.positional.push_back(a);
            continue;
        }
        std::string key = a.substr(2);
        if (auto eq = key.find('='); eq != std::string::npos) {
            args.options[key.substr(0, eq)] = key.substr(eq + 1);
        } else if (std::find(flags.begin(), flags.end(), key) != flags.end()) {
            args.options[key] = "true";
        } else if (i + 1 < argc) {
            args.options[key] = argv[++i];
        } else {
            args.error = "the option --" + key + " needs a value";
        }
    }
    return args;
}

}  // namespace zipai::app
