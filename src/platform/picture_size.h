#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zipai {

// The size a picture file says it has, read from its header before anything is decoded: a 74-byte file
// may claim 20000 x 20000 pixels, and decoding it whole would take 1.6 GB.
struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// A picture may be at most this many pixels on each side unless the setting "sprites.maxSide" says
// otherwise: 4096 x 4096 (64 MB decoded) is already more than a phone's screen shows.
inline constexpr int kDefaultMaxPictureSide = 4096;
inline constexpr const char* kMaxPictureSideSetting = "sprites.maxSide";

// The setting's value as a side length: a whole number from 1 to 16384, else nothing.
std::optional<int> parseMaxPictureSide(const std::string& text);
// The side a host bounds pictures by: the setting's value, or the default when it is absent or bad.
int maxPictureSideFrom(const std::string& settingText);

// The size in the header of the PNG file at `path`; nothing when it is not a PNG or cannot be read.
std::optional<PictureSize> pngSize(const std::string& path);

// "" when the file is a PNG of at most `maxSide` pixels on each side, else why it is not drawn:
// "is not a PNG image" or "claims 20000 x 20000 pixels; expected at most 4096 x 4096 (...)".
std::string pictureProblem(const std::string& path, int maxSide);

}  // namespace zipai
