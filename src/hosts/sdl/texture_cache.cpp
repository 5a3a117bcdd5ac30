/*
 * Loads PNG pictures into one texture per path and, on a software renderer, also keeps copies
 * scaled to the size they are drawn at. decodeAhead() lets worker threads decode files into a
 * batch; finishDecoding() joins them and uploads the results on the calling thread. original()
 * finishes a pending batch before its lookup and decodes on the spot what is still absent. get()
 * hands out the original for a new size and makes a scaled copy once that size is asked for again
 * soon. endFrame() ages the copies, while originals stay until the cache is destroyed.
 */
#include "hosts/sdl/texture_cache.h"

#include "hosts/sdl/png_file.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <thread>

#include "hosts/sdl/helper_threads.h"

namespace zipai::sdl {

namespace {

std::string sizeKey(const std::string& path, int width, int height) {
    return path + '\x1f' + std::to_string(width) + 'x' + std::to_string(height);
}

// A software texture's pixels, seen as a surface (no copy); nullptr when it cannot be locked.
SDL_Surface* lockAsSurface(SDL_Texture* texture, int width, int height, Uint32 format) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
    // The view borrows the locked pixels, so the texture stays locked until the view is passed to
    // unlock().
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, format);
    if (!view) SDL_UnlockTexture(texture);
    return view;
}

// The view goes first, since it points into memory that is only valid while the texture is locked.
void unlock(SDL_Texture* texture, SDL_Surface* view) {
    SDL_FreeSurface(view);
    SDL_UnlockTexture(texture);
}

constexpr size_t kDecodingThreads = 4;

// Alpha is the top byte of each ARGB pixel, so a single 0xFEFFFFFF is enough for false. Rows are
// stepped by pitch because they can be padded.
bool everyPixelOpaque(const SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

}  // namespace

// An ARGB surface, or what was wrong with the file. Made without touching the cache, so that a frame's
// pictures can be decoded side by side.
struct TextureCache::Decoded {
    // Nothing here frees it on destruction: upload() does, so each decoded picture has to reach
    // upload() once.
    SDL_Surface* surface = nullptr;
    std::string problem;
    bool opaque = false;  // every pixel of it
};

TextureCache::Decoded TextureCache::decodeToDraw(const std::string& path, int maxSide, bool findOpaque) {
    Decoded out = decodePicture(path, maxSide);
    // The scan is skipped unless asked for, and `opaque` then stays false even for a solid
    // picture.
    out.opaque = findOpaque && out.surface && everyPixelOpaque(out.surface);
    return out;
}

// Comes back with either a surface or a problem, never both.
TextureCache::Decoded TextureCache::decodePicture(const std::string& path, int maxSide) {
    Decoded out;
    if (std::string refused = pictureProblem(path, maxSide); !refused.empty()) {
        // Sized from the header before decoding: a small file claiming a huge picture takes no memory.
        out.problem = "picture " + path + " " + refused + "; not drawn";
        return out;
    }
    std::string problem;
    out.surface = readPng(path, maxSide, problem);
    if (!out.surface) out.problem = "picture " + path + " could not be read (" + problem + "); not drawn";
    return out;
}

TextureCache::TextureCache(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {
    SDL_RendererInfo info{};
    // A failed query counts as not software, which turns the scaled copies off.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // In the window's own format SDL's software renderer stretches or copies a picture straight into
    // the window: no picture in between, no blending pass.
    if (SDL_Window* window = SDL_RenderGetWindow(renderer);
        window && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888)
        opaqueFormat_ = SDL_PIXELFORMAT_RGB888;
}

TextureCache::~TextureCache() {
    // Destroying a joinable std::thread ends the program, so the workers are joined first. This
    // also uploads their pictures, which frees the surfaces and lets the loops below destroy the
    // textures.
    finishDecoding();
    for (auto& [_, own] : textures_)
        if (own.texture) SDL_DestroyTexture(own.texture);
    for (auto& [_, s] : scaled_)
        if (s.texture) SDL_DestroyTexture(s.texture);
}

const TextureCache::Own& TextureCache::original(const std::string& path) {
    // The path may be in the pending batch; looking it up first would miss it and decode the file
    // twice.
    finishDecoding();
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    if (path.empty()) {
        log_.warnOnce("sprite-no-file", "a sprite made without a picture file is drawn as nothing");
        // The empty entry is stored, so later calls are answered by the lookup above.
        return textures_.emplace(path, Own{}).first->second;
    }
    return upload(path, decodeToDraw(path, maxPictureSide_, software_));
}

// Frees the surface although `decoded` is const, so the same one must not be passed twice. A
// picture that failed is stored too, with a null texture, and its file is not read again.
const TextureCache::Own& TextureCache::upload(const std::string& path, const Decoded& decoded) {
    if (!decoded.problem.empty()) log_.warnOnce("sprite:" + path, decoded.problem);
    Own own;
    if (SDL_Surface* surface = decoded.surface) {
        own.width = surface->w;
        own.height = surface->h;
        if (software_) {
            // Streaming, so that the scaled copies can be made from its pixels. An opaque picture's pixels
            // are the same bytes in a format without alpha.
            own.opaque = decoded.opaque;
            own.format = own.opaque ? opaqueFormat_ : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
            own.texture =
                SDL_CreateTexture(renderer_, own.format, SDL_TEXTUREACCESS_STREAMING, own.width, own.height);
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
    // emplace keeps an entry that already exists, and the new texture would then have no owner.
    // Callers therefore pass only paths that textures_ does not hold.
    return textures_.emplace(path, own).first->second;
}

// `paths` is complete before the threads start, and each slot of `decoded` is written by the one
// worker that drew its index from `next`. That is why no lock is needed, provided the results are
// read after the join.
struct TextureCache::Batch {
    std::vector<std::string> paths;
    std::vector<Decoded> decoded;
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
};

void TextureCache::decodeAhead(const std::vector<std::string>& paths) {
    // The earlier batch must be uploaded before the filter below, so that its paths count as
    // loaded, and before batch_ is replaced while its threads run.
    finishDecoding();
    auto batch = std::make_unique<Batch>();
    for (const std::string& path : paths)
        if (!path.empty() && !textures_.count(path) &&
            std::find(batch->paths.begin(), batch->paths.end(), path) == batch->paths.end())
            batch->paths.push_back(path);
    if (batch->paths.empty()) return;
    // Sized before any thread starts, since growing it later would move the slots being written.
    batch->decoded.resize(batch->paths.size());
    // The workers keep this address, which stays the same when the unique_ptr moves into batch_.
    Batch* b = batch.get();
    const int maxSide = maxPictureSide_;
    const bool findOpaque = software_;
    // Two pictures start two threads; nine start four, which share the work. `starter` is
    // evaluated on the calling thread, not on the worker.
    for (size_t n = 0; n < std::min(b->paths.size(), kDecodingThreads); ++n)
        b->threads.emplace_back([b, maxSide, findOpaque, starter = currentCore()] {
            leaveCore(starter);
            // Each fetch of `next` hands out a different index. With three pictures the workers
            // draw 0, 1 and 2, and each stops at its first index of 3 or more.
            for (size_t i = b->next++; i < b->paths.size(); i = b->next++)
                b->decoded[i] = decodeToDraw(b->paths[i], maxSide, findOpaque);
        });
    batch_ = std::move(batch);
}

void TextureCache::finishDecoding() {
    if (!batch_) return;
    std::unique_ptr<Batch> batch = std::move(batch_);
    // Waits for the whole batch, even when the caller needs just one picture from it.
    for (std::thread& thread : batch->threads)
        thread.join();
    // Textures are made on the renderer's thread.
    for (size_t i = 0; i < batch->paths.size(); ++i)
        upload(batch->paths[i], batch->decoded[i]);
}

// Looks only at uploaded pictures: one still in the batch answers false, as does every picture
// when the renderer is not software.
bool TextureCache::opaque(const std::string& path) const {
    auto it = textures_.find(path);
    return it != textures_.end() && it->second.opaque;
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
        SDL_CreateTexture(renderer_, own.format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) return nullptr;
    bool done = false;
    if (SDL_Surface* from = lockAsSurface(own.texture, own.width, own.height, own.format)) {
        if (SDL_Surface* to = lockAsSurface(texture, width, height, own.format)) {
            // SDL's linear stretch needs both surfaces in the same format, so the copy is created
            // in the original's.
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
    // Without the software renderer the original serves every size, and the limits below do not
    // apply.
    if (!software_ || !own.texture) return own.texture;
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return nullptr;
    if (width == own.width && height == own.height) return own.texture;
    std::string key = sizeKey(path, width, height);
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    // A copy is made when the size was also asked for earlier in this frame or in the one before.
    // First seen in frame 10, it is copied in frame 11; asked for again only in frame 12, it
    // starts over. A picture whose size changes every frame thus draws from the original and
    // leaves no trail of copies.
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
    // Uses the same limit as get(), so only candidates that could no longer lead to a copy are
    // dropped: one seen in frame 10 goes when frame_ reaches 12.
    for (auto it = candidates_.begin(); it != candidates_.end();)
        it = it->second < frame_ - 1 ? candidates_.erase(it) : std::next(it);
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        // With keepFrames 5, a copy last used in frame 10 is kept at 15 and destroyed at 16.
        if (frame_ - it->second.lastUsed > keepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace zipai::sdl
