#pragma once

#include <map>
#include <string>

#include "platform/content/content_folder.h"
#include "platform/engine.h"

namespace zipai::content {

// settings.json: game-wide settings, one flat object of text values ({"ads.bannerUnit": "...", ...}).
// A folder without the file has no settings. Problems say what is wrong; good entries are kept.
std::map<std::string, std::string> readSettings(const ContentFolder& folder, Problems& problems);

// Reads the settings into the engine (engine.setting(key, fallback) finds them).
Problems applySettings(const ContentFolder& folder, Engine& engine);

}  // namespace zipai::content
