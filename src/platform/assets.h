#pragma once

#include <memory>
#include <string>

namespace zipai {

// A picture that an ImageView shows. Its name is also the text the matching game compares it with.
// Pixels are loaded by the host that draws; the game only ever looks at the name.
struct SpriteData {
    std::string name;
    std::string path;  // absolute file path, empty for sprites made in code
    // The picture's own size in pixels, from its file's header; 0 when unknown (no file, not a PNG).
    int width = 0;
    int height = 0;
};

class Sprite {
  public:
    Sprite() = default;
    explicit Sprite(std::shared_ptr<const SpriteData> data) : data_(std::move(data)) {}
    explicit operator bool() const { return data_ != nullptr; }
    const std::string& name() const;
    const std::string& path() const;
    const SpriteData* data() const { return data_.get(); }
    friend bool operator==(const Sprite& a, const Sprite& b) { return a.data_ == b.data_; }

  private:
    std::shared_ptr<const SpriteData> data_;
};

struct SoundClipData {
    std::string name;
    std::string path;
};

// A sound effect or music clip, by name; the audio host decodes the file.
class SoundClip {
  public:
    SoundClip() = default;
    explicit SoundClip(std::shared_ptr<const SoundClipData> data) : data_(std::move(data)) {}
    explicit operator bool() const { return data_ != nullptr; }
    const std::string& name() const;
    const std::string& path() const;
    const SoundClipData* data() const { return data_.get(); }
    friend bool operator==(const SoundClip& a, const SoundClip& b) { return a.data_ == b.data_; }

  private:
    std::shared_ptr<const SoundClipData> data_;
};

// Makes assets that exist only in memory (tests, tools).
Sprite makeSprite(std::string name, std::string path = {});
SoundClip makeSoundClip(std::string name, std::string path = {});

}  // namespace zipai
