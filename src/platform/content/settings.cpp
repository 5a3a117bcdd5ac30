/*
 * Turns settings.json into a key-to-text map and copies that into the engine, gathering problems
 * on the way instead of stopping at a bad entry.
 */
#include "platform/content/settings.h"

namespace zipai::content {

std::map<std::string, std::string> readSettings(const ContentFolder& folder, Problems& problems) {
    std::map<std::string, std::string> out;
    const std::string rel = "settings.json";
    if (!folder.hasFile(rel)) return out;
    auto file = folder.json(rel);
    // Copied before the ok() check, so the early return below still hands the caller the file's
    // problems.
    problems.insert(problems.end(), file->problems().begin(), file->problems().end());
    if (!file->ok()) return out;
    if (!file->doc().is_object()) {
        problems.push_back(file->at("", "expected an object: setting name -> text"));
        return out;
    }
    for (const auto& [key, value] : file->doc().items()) {
        if (!value.is_string()) {
            problems.push_back(file->at(
                "/" + pointerToken(key),
                "expected a text value for \"" + key + "\" (settings are texts, numbers too: \"720\")"));
            continue;
        }
        out[key] = value.get<std::string>();
    }
    return out;
}

Problems applySettings(const ContentFolder& folder, Engine& engine) {
    Problems problems;
    // Entries are only added or replaced: a key gone from the file keeps its earlier value in the
    // engine.
    for (auto& [key, value] : readSettings(folder, problems))
        engine.setSetting(key, value);
    return problems;
}

}  // namespace zipai::content
