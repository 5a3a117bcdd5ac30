/*
 * Turns command lines into options and positional words, and checks the values commands share.
 * parseArgs only records what it finds; a command then calls misuse with the options it knows and
 * gets the complaint, or an empty string when there is none.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/commands.h"

namespace zipai::app {

std::string Args::option(const std::string& key, const std::string& fallback) const {
    auto it = options.find(key);
    return it == options.end() ? fallback : it->second;
}

std::string Args::misuse(const std::vector<std::string>& known) const {
    if (!error.empty()) return error;
    if (!positional.empty()) return "unexpected argument \"" + positional[0] + "\"";
    for (const auto& [key, _] : options)
        if (std::find(known.begin(), known.end(), key) == known.end()) return "unknown option --" + key;
    return {};
}

int commandError(const std::string& message) {
    std::fprintf(stderr, "zipai: %s\n", message.c_str());
    return 2;
}

Args parseArgs(int argc, char** argv, int first, const std::vector<std::string>& flags) {
    Args args;
    for (int i = first; i < argc; ++i) {
        std::string a = argv[i];
        // A lone "--" and single-dash words such as "-5" count as positional.
        if (a.rfind("--", 0) != 0 || a.size() == 2) {
            args.positional.push_back(a);
            continue;
        }
        std::string key = a.substr(2);
        // Splits at the first equals sign: "--a=b=c" gives key a with value "b=c".
        if (auto eq = key.find('='); eq != std::string::npos) {
            args.options[key.substr(0, eq)] = key.substr(eq + 1);
        } else if (std::find(flags.begin(), flags.end(), key) != flags.end()) {
            args.options[key] = "true";
        } else if (i + 1 < argc) {
            // Takes the next word whatever it looks like, even one that starts with dashes.
            args.options[key] = argv[++i];
        } else {
            args.error = "the option --" + key + " needs a value";
        }
    }
    return args;
}

bool parseWindowSize(const std::string& text, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0;
    // Both sides must lie within 16 to 8192; w and h stay untouched on failure.
    if (std::sscanf(text.c_str(), "%d%c%d", &a, &x, &b) != 3 || (x != 'x' && x != 'X') || a < 16 || b < 16 ||
        a > 8192 || b > 8192)
        return false;
    w = a;
    h = b;
    return true;
}

bool parseCount(const std::string& text, long& out) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // Refuses text without digits, trailing characters as in "12x", and negative numbers.
    if (end == text.c_str() || *end != '\0' || v < 0) return false;
    out = v;
    return true;
}

}  // namespace zipai::app
