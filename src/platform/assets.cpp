#include "platform/assets.h"

namespace zipai {

namespace {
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

Sprite makeSprite(std::string name, std::string path) {
    return Sprite(std::make_shared<const SpriteData>(SpriteData{std::move(name), std::move(path)}));
}

SoundClip makeSoundClip(std::string name, std::string path) {
    return SoundClip(std::make_shared<const SoundClipData>(SoundClipData{std::move(name), std::move(path)}));
}

}  // namespace zipai
