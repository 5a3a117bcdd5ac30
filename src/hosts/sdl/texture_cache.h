#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/picture_size.h"
#include "platform/services.h"

namespace zipai::sdl {

// Sprite pictures as textures of one renderer, each file decoded once. A file that cannot be read is
// said once and drawn as nothing.
//
// A software renderer stretches a picture anew, through temporary surfaces, every time it is drawn at
// another size than its own; there the cache keeps each picture scaled to the pixel size it is drawn at,
// so a redraw copies pixels one to one. A size is kept once it is drawn in two frames running (a picture
// that grows or shrinks in an animation is stretched while it moves), and dropped when not drawn for a
// while. The picture at its own size, which the scaled ones are made from, is kept once: as its texture
// (the decoded pixels are not kept beside it).
class TextureCache {
  public:
    TextureCache(SDL_Renderer* renderer, Log& log);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture for drawing at `width` x `height` pixels; nullptr when unreadable. Its own size may
    // differ (a GPU scales it while drawing).
    SDL_Texture* get(const std::string& path, int width, int height);
    void endFrame(int keepFrames = 30);
    // Starts decoding the pictures on threads of their own, ahead of drawing them (the first frame's,
    // while its texts are laid out); the first picture asked for after this waits for all of them.
    void decodeAhead(const std::vector<std::string>& paths);
    // Whether the picture is drawn from pixels of exactly that size, so that drawing a part of it leaves
    // the rest as it was (a software renderer once the scaled copy is kept).
    bool drawnAtOwnSize(const std::string& path, int width, int height) const;
    // Whether every pixel of the picture is opaque, under a software renderer: drawn without
    // transparency it is copied into the window (SDL_BLENDMODE_NONE), which gives the pixels blending
    // would and costs less.
    bool opaque(const std::string& path) const;
    // Pictures whose header claims more pixels on a side are not decoded, and drawn as nothing.
    void setMaxPictureSide(int side) { maxPictureSide_ = side; }
    int size() const { return static_cast<int>(textures_.size() + scaled_.size()); }

  private:
    struct Own {
        SDL_Texture* texture = nullptr;  // nullptr: unreadable
        int width = 0;
        int height = 0;
        bool opaque = false;
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;  // its scaled copies' too
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;
        std::int64_t lastUsed = 0;
    };
    const Own& original(const std::string& path);
    struct Decoded;
    // One picture file read into pixels, or what was wrong with it; touches nothing of the cache.
    static Decoded decodePicture(const std::string& path, int maxSide);
    // Decoded, and, with `findOpaque` (only the software renderer draws opaque pictures apart), looked at
    // for transparency.
    static Decoded decodeToDraw(const std::string& path, int maxSide, bool findOpaque);
    const Own& upload(const std::string& path, const Decoded& decoded);
    struct Batch;
    void finishDecoding();
    SDL_Texture* scaledCopy(const Own& own, int width, int height);

    SDL_Renderer* renderer_;
    Log& log_;
    bool software_ = false;
    Uint32 opaqueFormat_ = SDL_PIXELFORMAT_ARGB8888;  // of opaque pictures: the window's when it has no alpha
    int maxPictureSide_ = kDefaultMaxPictureSide;
    std::unordered_map<std::string, Own> textures_;
    std::unordered_map<std::string, Scaled> scaled_;
    std::unordered_map<std::string, std::int64_t> candidates_;  // sizes drawn once, by frame
    std::int64_t frame_ = 0;
    std::unique_ptr<Batch> batch_;  // pictures being decoded ahead
};

}  // namespace zipai::sdl
