#pragma once

#include <string>
#include <unordered_map>

#include <SDL.h>

#include "platform/services.h"

namespace zipai::sdl {

// Sprite pictures as textures of one renderer, each file decoded once. A file that cannot be read is
// said once and drawn as nothing.
class TextureCache {
  public:
    TextureCache(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    SDL_Texture* get(const std::string& path);  // nullptr when unreadable
    int size() const { return static_cast<int>(textures_.size()); }

  private:
    SDL_Renderer* renderer_;
    Log& log_;
    std::unordered_map<std::string, SDL_Texture*> textures_;
};

}  // namespace zipai::sdl
