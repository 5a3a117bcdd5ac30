#include "hosts/sdl/texture_cache.h"

#include <SDL_image.h>

#include <iterator>

namespace zipai::sdl {

namespace {

std::string sizeKey(const std::string& path, int width, int height) {
    return path + '\x1f' + std::to_string(width) + 'x' + std::to_string(height);
}

// A software texture's pixels, seen as a surface (no copy); nullptr when it cannot be locked.
SDL_Surface* lockAsSurface(SDL_Texture* texture, int width, int height) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!view) SDL_UnlockTexture(texture);
    return view;
}

void unlock(SDL_Texture* texture, SDL_Surface* view) {
    SDL_FreeSurface(view);
    SDL_UnlockTexture(texture);
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextureCache::~TextureCache() {
    for (auto& [_, own] : textures_)
        if (own.texture) SDL_DestroyTexture(own.texture);
    for (auto& [_, s] : scaled_)
        if (s.texture) SDL_DestroyTexture(s.texture);
}

SDL_Surface* TextureCache::decodeFile(const std::string& path) {
    if (path.empty()) {
        log_.warnOnce("sprite-no-file", "a sprite made without a picture file is drawn as nothing");
        return nullptr;
    }
    if (std::string refused = pictureProblem(path, maxPictureSide_); !refused.empty()) {
        // Sized from the header before decoding: a small file claiming a huge picture takes no memory.
        log_.warnOnce("sprite:" + path, "picture " + path + " " + refused + "; not drawn");
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    // Decoded as the PNG whose header was read, whatever else the bytes might pass for.
    if (SDL_Surface* loaded = IMG_LoadTyped_RW(SDL_RWFromFile(path.c_str(), "rb"), 1, "PNG")) {
        surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    if (!surface)
        log_.warnOnce("sprite:" + path,
                      "picture " + path + " could not be read (" + SDL_GetError() + "); not drawn");
    return surface;
}

const TextureCache::Own& TextureCache::original(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    Own own;
    if (SDL_Surface* surface = decodeFile(path)) {
        own.width = surface->w;
        own.height = surface->h;
        if (software_) {
            // Streaming, so that the scaled copies can be made from its pixels.
            own.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                            own.width, own.height);
            if (own.texture &&
                SDL_UpdateTexture(own.texture, nullptr, surface->pixels, surface->pitch) != 0) {
                SDL_DestroyTexture(own.texture);
                own.texture = nullptr;
            }
        } else {
            own.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        }
        if (own.texture) {
            SDL_SetTextureBlendMode(own.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(own.texture, SDL_ScaleModeLinear);
        }
        SDL_FreeSurface(surface);
    }
    return textures_.emplace(path, own).first->second;
}

void TextureCache::decode(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        original(path);
}

bool TextureCache::drawnAtOwnSize(const std::string& path, int width, int height) const {
    if (!software_) return false;
    if (auto it = textures_.find(path); it != textures_.end() && it->second.texture &&
                                        it->second.width == width && it->second.height == height)
        return true;
    return scaled_.count(sizeKey(path, width, height)) > 0;
}

SDL_Texture* TextureCache::scaledCopy(const Own& own, int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) return nullptr;
    bool done = false;
    if (SDL_Surface* from = lockAsSurface(own.texture, own.width, own.height)) {
        if (SDL_Surface* to = lockAsSurface(texture, width, height)) {
            done = SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
            unlock(texture, to);
        }
        unlock(own.texture, from);
    }
    if (!done) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* TextureCache::get(const std::string& path, int width, int height) {
    const Own& own = original(path);
    if (!software_ || !own.texture) return own.texture;
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return nullptr;
    if (width == own.width && height == own.height) return own.texture;
    std::string key = sizeKey(path, width, height);
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    if (auto it = candidates_.find(key); it == candidates_.end() || it->second < frame_ - 1) {
        candidates_[key] = frame_;
        return own.texture;
    }
    candidates_.erase(key);
    SDL_Texture* texture = scaledCopy(own, width, height);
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
