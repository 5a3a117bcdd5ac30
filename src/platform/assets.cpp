/*
 * Makes sprite and sound handles around shared, constant data and reads names and paths from them,
 * with an empty string for a handle without data.
 */
#include "platform/assets.h"

#include "platform/picture_size.h"

namespace zipai {

namespace {
// The getters return references, so the empty case needs a string that outlives the call.
const std::string kEmpty;
}

const std::string& Sprite::name() const {
    return data_ ? data_->name : kEmpty;
}
const std::string& Sprite::path() const {
    return data_ ? data_->path : kEmpty;
}
const std::string& SoundClip::name() const {
    return data_ ? data_->name : kEmpty;
}
const std::string& SoundClip::path() const {
    return data_ ? data_->path : kEmpty;
}

// Handles compare by data address, so two sprites made from the same name and path are not equal.
Sprite makeSprite(std::string name, std::string path) {
    SpriteData data{std::move(name), std::move(path)};
    // Only the header is read: a picture drawn to cover a screen keeps these proportions.
    if (auto size = data.path.empty() ? std::nullopt : pngSize(data.path)) {
        data.width = static_cast<int>(size->width);
        data.height = static_cast<int>(size->height);
    }
    return Sprite(std::make_shared<const SpriteData>(std::move(data)));
}

SoundClip makeSoundClip(std::string name, std::string path) {
    return SoundClip(std::make_shared<const SoundClipData>(SoundClipData{std::move(name), std::move(path)}));
}

}  // namespace zipai
