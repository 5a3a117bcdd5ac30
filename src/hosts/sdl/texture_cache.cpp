#include "hosts/sdl/texture_cache.h"

#include <SDL_image.h>

#include <iterator>

namespace zipai::sdl {

TextureCache::TextureCache(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextureCache::~TextureCache() {
    for (auto& [_, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
    for (auto& [_, s] : scaled_)
        if (s.texture) SDL_DestroyTexture(s.texture);
    for (auto& [_, surface] : sources_)
        if (surface) SDL_FreeSurface(surface);
}

SDL_Surface* TextureCache::source(const std::string& path) {
    if (auto it = sources_.find(path); it != sources_.end()) return it->second;
    SDL_Surface* surface = nullptr;
    std::string refused;
    if (path.empty()) {
        log_.warnOnce("sprite-no-file", "a sprite made without a picture file is drawn as nothing");
    } else if (refused = pictureProblem(path, maxPictureSide_); !refused.empty()) {
        // Sized from the header before decoding: a small file claiming a huge picture takes no memory.
        log_.warnOnce("sprite:" + path, "picture " + path + " " + refused + "; not drawn");
    } else if (SDL_Surface* loaded = IMG_LoadTyped_RW(SDL_RWFromFile(path.c_str(), "rb"), 1, "PNG")) {
        // Decoded as the PNG whose header was read, whatever else the bytes might pass for.
        surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    if (!surface && !path.empty() && refused.empty())
        log_.warnOnce("sprite:" + path,
                      "picture " + path + " could not be read (" + SDL_GetError() + "); not drawn");
    sources_.emplace(path, surface);
    return surface;
}

SDL_Texture* TextureCache::original(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* surface = source(path)) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (texture) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
        if (!software_) {  // a GPU keeps its own copy of the pixels
            SDL_FreeSurface(surface);
            sources_[path] = nullptr;
        }
    }
    textures_.emplace(path, texture);
    return texture;
}

void TextureCache::decode(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        source(path);
}

bool TextureCache::drawnAtOwnSize(const std::string& path, int width, int height) const {
    if (!software_) return false;
    if (auto it = sources_.find(path);
        it != sources_.end() && it->second && it->second->w == width && it->second->h == height)
        return true;
    return scaled_.count(path + '\x1f' + std::to_string(width) + 'x' + std::to_string(height)) > 0;
}

SDL_Texture* TextureCache::get(const std::string& path, int width, int height) {
    if (!software_) return original(path);
    SDL_Surface* src = source(path);
    if (!src || width <= 0 || height <= 0) return nullptr;
    if (width > 8192 || height > 8192) return nullptr;
    std::string key = path + '\x1f' + std::to_string(width) + 'x' + std::to_string(height);
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    if (width == src->w && height == src->h) return original(path);
    if (auto it = candidates_.find(key); it == candidates_.end() || it->second < frame_ - 1) {
        candidates_[key] = frame_;
        return original(path);
    }
    candidates_.erase(key);
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* scaled =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_SoftStretchLinear(src, nullptr, scaled, nullptr);
        texture = SDL_CreateTextureFromSurface(renderer_, scaled);
        SDL_FreeSurface(scaled);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    scaled_.emplace(std::move(key), Scaled{texture, frame_});
    return texture;
}

void TextureCache::endFrame(int keepFrames) {
    ++frame_;
    for (auto it = candidates_.begin(); it != candidates_.end();)
        it = it->second < frame_ - 1 ? candidates_.erase(it) : std::next(it);
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace zipai::sdl
