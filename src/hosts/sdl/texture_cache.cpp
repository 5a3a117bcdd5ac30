#include "hosts/sdl/texture_cache.h"

#include <SDL_image.h>

namespace zipai::sdl {

TextureCache::~TextureCache() {
    for (auto& [_, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
}

SDL_Texture* TextureCache::get(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    if (path.empty()) {
        log_.warnOnce("sprite-no-file", "a sprite made without a picture file is drawn as nothing");
    } else if (SDL_Surface* surface = IMG_Load(path.c_str())) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
    }
    if (!texture && !path.empty())
        log_.warnOnce("sprite:" + path,
                      "picture " + path + " could not be read (" + SDL_GetError() + "); not drawn");
    textures_.emplace(path, texture);
    return texture;
}

}  // namespace zipai::sdl
