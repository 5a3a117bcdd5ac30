#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include <SDL.h>
#include <SDL_ttf.h>

#include "hosts/sdl/font_finder.h"
#include "platform/services.h"
#include "platform/text_label.h"

namespace zipai::sdl {

// Labels rendered to textures in white (the colour is applied when drawing), keyed by text, pixel size,
// box and alignment, so a label is rendered again only when one of those changes. Entries not used
// for a while are dropped. With no font, text is skipped after one message.
class TextCache {
  public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    TextCache(SDL_Renderer* renderer, Log& log, std::optional<FontFace> face);
    // The face found, and opened already where it could be (opening a CJK collection takes a millisecond).
    struct FoundFace {
        FontChoice choice;
        std::shared_ptr<TTF_Font> opened;
        int openedSize = 0;
    };
    // Opens the chosen face. Safe on another thread once TTF_Init has run, while no text is drawn.
    static FoundFace open(FontChoice choice);
    // A face still being found (fontconfig takes milliseconds to start): asked for, once, when the first
    // text is drawn. Its `why` is said once when there is none.
    using FindFace = std::function<FoundFace()>;
    TextCache(SDL_Renderer* renderer, Log& log, FindFace findFace);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool hasFont();
    // A label's text laid into a box of `wrapWidth` x `boxHeight` pixels (0: no bound), at `pixelSize` or,
    // when it does not fit there, shrunk towards `minPixelSize` (fitText). nullptr when there is no font
    // or nothing to draw.
    const Rendered* get(const std::string& text, int pixelSize, int wrapWidth, TextAlign align,
                        int boxHeight = 0, int minPixelSize = 0);
    // Drops what was not used in the last `keepFrames` drawn frames.
    void endFrame(int keepFrames = 120);
    int renderCount() const { return renders_; }
    int size() const { return static_cast<int>(entries_.size()); }

  private:
    struct Entry {
        Rendered rendered;
        std::int64_t lastUsed = 0;
    };
    bool haveFace();
    TTF_Font* font(int pixelSize);
    Rendered render(const std::string& text, int pixelSize, int wrapWidth, TextAlign align, int boxHeight,
                    int minPixelSize);

    SDL_Renderer* renderer_;
    Log& log_;
    std::optional<FontFace> face_;
    FindFace findFace_;
    std::shared_ptr<TTF_Font> font_;  // one face, set to each size in turn (a CJK face is big)
    int fontSize_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    std::int64_t frame_ = 0;
    int renders_ = 0;
};

}  // namespace zipai::sdl
