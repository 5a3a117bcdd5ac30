/*
 * Turns label text into white textures and keeps them under a key built from the text and its
 * layout inputs. get() looks the key up and calls render() on a miss; render() lets fitText pick a
 * size and line breaks, draws each line with SDL_ttf and joins the lines into one texture. A
 * single TTF_Font serves both measuring and drawing and is resized in place, so a pointer from
 * font() is good only until another size is asked for. endFrame() advances the counter that
 * entries are stamped with and destroys those left unused too long.
 */
#include "hosts/sdl/text_cache.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/text_layout.h"

namespace zipai::sdl {

TextCache::TextCache(SDL_Renderer* renderer, Log& log, std::optional<FontFace> face)
    : renderer_(renderer), log_(log), face_(std::move(face)) {
    if (!TTF_WasInit()) TTF_Init();
}

TextCache::TextCache(SDL_Renderer* renderer, Log& log, FindFace findFace)
    : renderer_(renderer), log_(log), findFace_(std::move(findFace)) {
    if (!TTF_WasInit()) TTF_Init();
}

namespace {

constexpr int kOpenedSize = 32;  // any: each text sets its own

// The shared_ptr closes the font through TTF_CloseFont when its last owner lets go.
std::shared_ptr<TTF_Font> openFace(const FontFace& face, int pixelSize) {
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return std::shared_ptr<TTF_Font>(font, TTF_CloseFont);
}

}  // namespace

// Works on its argument alone and touches no cache. When there is no face, or it does not open,
// `opened` stays null and `openedSize` 0.
TextCache::FoundFace TextCache::open(FontChoice choice) {
    FoundFace found{std::move(choice), nullptr, 0};
    if (found.choice.face && (found.opened = openFace(*found.choice.face, kOpenedSize)))
        found.openedSize = kOpenedSize;
    return found;
}

bool TextCache::haveFace() {
    if (findFace_) {
        // The exchange empties findFace_ before the finder is called, so it runs once even when it
        // finds nothing.
        FoundFace found = std::exchange(findFace_, nullptr)();
        face_ = std::move(found.choice.face);
        if (!face_) log_.warnOnce("font", found.choice.why + "; text is not drawn, the game runs on");
        // Opened there when it could be; otherwise font() opens it at the first size, or says why not.
        if (face_ && found.opened) {
            font_ = std::move(found.opened);
            fontSize_ = found.openedSize;
        }
    }
    return face_.has_value();
}

// Not a plain query: the first call may run the pending finder and log its failure.
bool TextCache::hasFont() {
    return haveFace();
}

// The textures belong to renderer_, so the cache must be destroyed before the renderer.
TextCache::~TextCache() {
    for (auto& [_, e] : entries_)
        if (e.rendered.texture) SDL_DestroyTexture(e.rendered.texture);
}

TTF_Font* TextCache::font(int pixelSize) {
    if (!font_) {
        font_ = openFace(*face_, pixelSize);
        if (!font_) {
            log_.warnOnce("font-open", "font " + face_->file + " could not be opened (" + TTF_GetError() +
                                           "); text is not drawn");
            face_.reset();
            return nullptr;
        }
        fontSize_ = pixelSize;
    }
    // fontSize_ changes only when the resize succeeds, so after a failure the comparison below
    // gives nullptr instead of a font at the wrong size.
    if (fontSize_ != pixelSize && TTF_SetFontSize(font_.get(), pixelSize) == 0) fontSize_ = pixelSize;
    return fontSize_ == pixelSize ? font_.get() : nullptr;
}

const TextCache::Rendered* TextCache::get(const std::string& text, int pixelSize, int wrapWidth,
                                          TextAlign align, int boxHeight, int minPixelSize) {
    // haveFace() is tested last, so empty text or a size below 1 does not set off the search for a
    // face.
    if (text.empty() || pixelSize < 1 || !haveFace()) return nullptr;
    pixelSize = std::min(pixelSize, 1024);
    // Without a usable minimum nothing shrinks: size 40 with minimum 0 gives 40 to 40, while
    // minimum 18 gives 18 to 40.
    minPixelSize = minPixelSize > 0 ? std::min(minPixelSize, pixelSize) : pixelSize;
    std::string key = text;
    // The separator keeps digits at the end of the text apart from the numbers. The sizes are the
    // clamped ones, so requests for 1500 and 1024 with no minimum share an entry.
    key += '\x1f';
    key += std::to_string(pixelSize) + ',' + std::to_string(minPixelSize) + ',' + std::to_string(wrapWidth) +
           ',' + std::to_string(boxHeight) + ',' + std::to_string(static_cast<int>(align));
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Rendered r = render(text, pixelSize, wrapWidth, align, boxHeight, minPixelSize);
        // A failed render is not stored, so the next call for this label tries again.
        if (!r.texture) return nullptr;
        it = entries_.emplace(std::move(key), Entry{r, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return &it->second.rendered;
}

namespace {
// The face's own measures at each size it is asked for.
class FontMeasure : public TextMeasure {
  public:
    // Keeps a reference, so the function must outlive the measure; in render() both are locals,
    // the function declared first.
    explicit FontMeasure(const std::function<TTF_Font*(int)>& sized) : sized_(sized) {}
    int width(const std::string& run, int size) override {
        int w = 0, h = 0;
        if (TTF_Font* f = sized_(size)) TTF_SizeUTF8(f, run.c_str(), &w, &h);
        return w;
    }
    int lineSkip(int size) override {
        TTF_Font* f = sized_(size);
        return f ? TTF_FontLineSkip(f) : size;
    }

  private:
    const std::function<TTF_Font*(int)>& sized_;
};
}  // namespace

TextCache::Rendered TextCache::render(const std::string& text, int pixelSize, int wrapWidth, TextAlign align,
                                      int boxHeight, int minPixelSize) {
    const std::function<TTF_Font*(int)> sized = [this](int size) { return font(size); };
    FontMeasure measure(sized);
    FittedText fitted = fitText(text, wrapWidth, boxHeight, pixelSize, minPixelSize, measure);
    // fitText may have left the shared font at another size it tried, so the chosen one is set
    // again before drawing.
    TTF_Font* f = font(fitted.size);
    if (!f) return {};
    const std::vector<std::string>& lines = fitted.lines;
    const int lineSkip = TTF_FontLineSkip(f);
    std::vector<SDL_Surface*> rendered;
    int width = 1;
    for (const std::string& line : lines) {
        // An empty line keeps a null slot, so the index still gives each later line its row.
        SDL_Surface* s =
            line.empty() ? nullptr : TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (s) width = std::max(width, s->w);
        rendered.push_back(s);
    }
    const int height = std::max(1, lineSkip * static_cast<int>(lines.size()));
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    Rendered out;
    if (target) {
        SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 255, 255, 255, 0));
        for (size_t i = 0; i < rendered.size(); ++i) {
            SDL_Surface* s = rendered[i];
            if (!s) continue;
            // Lines align within the widest line, not within wrapWidth: a line of 60 in a width of
            // 100 starts at 0, 40 or, centred, 20.
            int x = align == TextAlign::Left    ? 0
                    : align == TextAlign::Right ? width - s->w
                                                : (width - s->w) / 2;
            SDL_Rect dst{x, static_cast<int>(i) * lineSkip, s->w, s->h};
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, nullptr, target, &dst);
        }
        out.texture = SDL_CreateTextureFromSurface(renderer_, target);
        if (out.texture) {
            SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
            out.width = width;
            out.height = height;
        }
        SDL_FreeSurface(target);
    }
    for (SDL_Surface* s : rendered)
        if (s) SDL_FreeSurface(s);
    ++renders_;
    return out;
}

void TextCache::endFrame(int keepFrames) {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With keepFrames 120, an entry last used at frame 10 survives frame 130 and goes at 131.
        if (frame_ - it->second.lastUsed > keepFrames) {
            if (it->second.rendered.texture) SDL_DestroyTexture(it->second.rendered.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace zipai::sdl
