/*
 * Checks a requested screen name and keeps it as pending; the active name stays as it is until
 * setActive() is called.
 */
#include "platform/scene_loader.h"

#include "platform/engine.h"

namespace zipai {

bool SceneLoader::load(std::string_view name) {
    auto refuse = [&](const std::string& why) {
        engine_.log().warn("screen load refused: " + why);
        return false;
    };
    if (name.empty()) return refuse("the screen name is empty");
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name.find("..") != std::string_view::npos)
        return refuse("\"" + std::string(name) + "\" is a path, not a screen name");
    ScreenSource* source = engine_.screenSource();
    if (!source || !source->has(name)) return refuse("no screen named \"" + std::string(name) + "\"");
    // A second accepted name replaces the first if that was not taken yet; a refused one leaves it
    // waiting.
    pending_ = std::string(name);
    return true;
}

}  // namespace zipai
