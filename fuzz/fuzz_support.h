#pragma once

// What every fuzz target shares: the game's component registry and the shipped content folder, made once
// per process. A target gives the file it varies to the folder as text (ContentFolder::setFileText), so
// one input costs the parse and a short run of the screen, not an index of the whole folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component_registry.h"
#include "platform/content/content_folder.h"
#include "platform/content/content_screens.h"

namespace zipai::fuzz {

struct Game {
    ComponentRegistry registry;
    content::ContentFolder folder;
    std::vector<std::string> screenNames;  // of the shipped folder, in name order
    // Keeps the templates as read across inputs; playScreen reads the played screen's own file anew.
    content::ContentScreens screens{registry, folder};
};

// The shipped content ($ZIPAI_FUZZ_CONTENT, else the folder the build was made from).
Game& game();

// The bytes of an input as text.
inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A seed for everything random in one input's run, from its bytes: the same input, the same run.
std::uint64_t seedOf(std::string_view bytes);

// Reads the screen, validates it as `zipai check` would, then plays it on the headless host: `frames`
// frames with taps on shown buttons in between, chosen by `seed`. Returns false when it was refused.
// `templatesChanged` reads the templates anew too.
bool playScreen(std::string_view name, std::uint64_t seed, int frames = 60, bool templatesChanged = false);

// The text of a file of the shipped folder, as it is on disk (empty when it cannot be read).
std::string shippedText(const std::string& rel);

}  // namespace zipai::fuzz
