/*
 * Checks how TextureCache turns PNG files into SDL textures and what it logs when it refuses one.
 * The fixture gives each test an off-screen software renderer, a scratch folder and a log kept in
 * memory. A test writes its pictures into the folder, asks a cache for them by path and size, and
 * compares the textures, pixels and log lines that come back. Caches made in one test share the
 * one log, so their messages add up. They live inside the test bodies and are gone before the
 * fixture destroys its renderer.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "hosts/sdl/png_file.h"
#include "hosts/sdl/texture_cache.h"

namespace zipai::sdl {
namespace {

namespace fs = std::filesystem;

// A valid 68-byte PNG whose header claims 20000 x 20000 pixels; `zipai shot` of a screen showing it once
// peaked at 1.58 GB while the decoder allocated the whole picture.
const std::string kClaimsHuge(
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x4E\x20\x00\x00\x4E\x20\x08\x06"
    "\x00\x00\x00\xE3\x70\x46\x39\x00\x00\x00\x0B\x49\x44\x41\x54\x78\x9C\x63\x60\x80\x01\x00\x00\x0A\x00\x01"
    "\x7F\x80\x74\x5E\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82",
    68);

class TextureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("zipai_texture_cache_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // A plain memory surface stands behind the renderer, so the fixture itself needs no window
        // and no video driver.
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_TRUE(renderer) << SDL_GetError();
    }
    void TearDown() override {
        // TearDown runs even when the assertion in SetUp fails, so either pointer may still be
        // null. The renderer goes first because it draws into the surface.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        fs::remove_all(dir);
    }
    // Writes an opaque white square of `side` pixels into the scratch folder and returns its path,
    // which is what a cache is then asked for.
    std::string picture(const std::string& name, int side) const {
        std::string path = (dir / name).string();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        writePng(s, path);
        SDL_FreeSurface(s);
        return path;
    }
    // Matches a part of a message, so a test can pin the words that matter to it and leave the
    // rest free.
    bool said(const std::string& part) const {
        for (const auto& m : log.messages())
            if (m.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path dir;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    MemoryLog log;
};

TEST_F(TextureCacheTest, APictureClaimingAHugeSizeIsNotDecodedAndSaysWhy) {
    std::string path = (dir / "huge.png").string();
    std::ofstream(path, std::ios::binary) << kClaimsHuge;
    TextureCache cache(renderer, log);
    // The refusal rests on the size the header claims, 20000 against a bound of 4096, and not on
    // the modest 32 x 32 asked for here.
    EXPECT_EQ(cache.get(path, 32, 32), nullptr);
    EXPECT_TRUE(said("picture " + path +
                     " claims 20000 x 20000 pixels; expected at least 1 x 1 and at most 4096 x "
                     "4096 (the setting sprites.maxSide); not drawn"))
        << ::testing::PrintToString(log.messages());
}

TEST_F(TextureCacheTest, TheBoundIsTheHostsSetting) {
    std::string path = picture("eight.png", 8);
    TextureCache within(renderer, log);
    EXPECT_NE(within.get(path, 8, 8), nullptr) << ::testing::PrintToString(log.messages());
    TextureCache smaller(renderer, log);
    // The same 8 x 8 file passes in the first cache and fails in this one, since 8 is more than 4.
    // Only the setting differs between them.
    smaller.setMaxPictureSide(4);
    EXPECT_EQ(smaller.get(path, 8, 8), nullptr);
    EXPECT_TRUE(said("claims 8 x 8 pixels")) << ::testing::PrintToString(log.messages());
}

// A file cut short after a sound header: one line says so, the rest of the screen is drawn.
TEST_F(TextureCacheTest, APictureCutShortIsSaidInOneLineAndNotDrawn) {
    const std::string path = picture("cut.png", 16);
    // The last 20 bytes are the 12-byte end chunk of a PNG and 8 bytes before it. The header at
    // the front stays whole, so the size is accepted and the fault shows only while the pixels are
    // read.
    fs::resize_file(path, fs::file_size(path) - 20);
    TextureCache cache(renderer, log);
    EXPECT_EQ(cache.get(path, 16, 16), nullptr);
    // The second request must give null again without a second log line; the check below compares
    // the whole log, so a repeat would fail it.
    EXPECT_EQ(cache.get(path, 16, 16), nullptr);
    EXPECT_EQ(log.messages(),
              std::vector<std::string>{"picture " + path +
                                       " could not be read (the file is cut short); not drawn"});
}

// The first frame's pictures are decoded side by side; what each says and draws is as if one by one.
TEST_F(TextureCacheTest, PicturesDecodedSideBySideAreDrawnAndSaidAsOneByOne) {
    const std::string eight = picture("eight.png", 8), sixteen = picture("sixteen.png", 16),
                      four = picture("four.png", 4), missing = (dir / "missing.png").string(),
                      huge = (dir / "huge.png").string();
    std::ofstream(huge, std::ios::binary) << kClaimsHuge;
    TextureCache cache(renderer, log);
    // Seven entries but six different paths, as `eight` comes twice. Three of the six can give no
    // texture: the missing file, the huge picture and the empty path.
    cache.decodeAhead({eight, sixteen, four, eight, missing, huge, ""});
    const struct {
        const std::string& path;
        int side;
    } drawn[] = {{eight, 8}, {sixteen, 16}, {four, 4}};
    for (const auto& d : drawn) {
        SDL_Texture* texture = cache.get(d.path, d.side, d.side);
        ASSERT_NE(texture, nullptr) << d.path;
        int w = 0, h = 0;
        // The three sizes differ, so reading them back shows that each path got its own picture
        // and not that of a neighbour decoded at the same time.
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, d.side);
        EXPECT_EQ(h, d.side);
    }
    EXPECT_EQ(cache.get(missing, 8, 8), nullptr);
    EXPECT_EQ(cache.get(huge, 8, 8), nullptr);
    EXPECT_EQ(cache.get("", 8, 8), nullptr);
    EXPECT_EQ(cache.size(), 6) << "each file once, the missing ones too";
    // Asking ahead for paths that have already failed must add nothing to the log, which stays at
    // one line for each of the three failures.
    cache.decodeAhead({missing, huge});
    ASSERT_EQ(log.messages().size(), 3u) << ::testing::PrintToString(log.messages());
    EXPECT_TRUE(said(missing)) << ::testing::PrintToString(log.messages());
    EXPECT_TRUE(said("claims 20000 x 20000 pixels"));
    EXPECT_TRUE(said("a sprite made without a picture file"));
}

// An opaque picture under the software renderer is copied or stretched into the window without
// blending, in the window's own format where that has no alpha: the pixels must be those that blending
// the picture would give, stretched, cut, shrunk or clipped, into the window and into a picture.
TEST_F(TextureCacheTest, AnOpaquePictureDrawnWithoutBlendingGivesThePixelsBlendingGives) {
    const std::string noisy = (dir / "noisy.png").string(), glass = (dir / "glass.png").string();
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 90, 160, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* px = static_cast<Uint32*>(s->pixels);
        // The product wraps at 32 bits and the shift leaves 24, so the noise fills red, green and
        // blue and never touches the alpha of 0xFF. For i = 1 the product is 0x9E3779B1 and the
        // pixel 0xFF9E3779. Neighbouring pixels differ strongly, so a sample taken one pixel off
        // would show.
        for (int i = 0; i < 90 * 160; ++i)
            px[i] = 0xFF000000u | ((static_cast<Uint32>(i) * 2654435761u) >> 8);
        ASSERT_EQ(writePng(s, noisy), "");
        px[77] = 0x80FFFFFFu;  // one pixel half seen through
        ASSERT_EQ(writePng(s, glass), "");
        SDL_FreeSurface(s);
    }
    // SDL reads this variable when the video subsystem starts, so it must be set before that call.
    // The dummy driver gives a window without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("opaque", 0, 0, 200, 300, 0);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_Renderer* windowRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_TRUE(windowRenderer) << SDL_GetError();
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 200, 300, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* pictureRenderer = SDL_CreateSoftwareRenderer(picture);

    // The first case takes 50 x 160 pixels to 200 x 300, which is 4 times across and 1.875 times
    // down. The last one starts 30 pixels left of the target, so it is cut by the target's edge as
    // well as by the clip.
    const struct {
        const char* what;
        SDL_Rect src, dst;
        bool clipped;
    } draws[] = {
        {"cut and stretched to cover", {20, 0, 50, 160}, {0, 0, 200, 300}, false},
        {"shrunk", {0, 0, 90, 160}, {10, 20, 45, 80}, false},
        {"at its own size", {0, 0, 90, 160}, {30, 40, 90, 160}, false},
        {"stretched past the clip", {0, 0, 90, 160}, {-30, 10, 230, 280}, true},
    };
    // Inside this loop `target` is a renderer and hides the fixture's surface of the same name.
    for (SDL_Renderer* target : {windowRenderer, pictureRenderer}) {
        TextureCache cache(target, log);
        SDL_Texture* drawn = cache.get(noisy, 90, 160);
        ASSERT_TRUE(drawn);
        EXPECT_TRUE(cache.opaque(noisy));
        Uint32 format = 0;
        SDL_QueryTexture(drawn, &format, nullptr, nullptr, nullptr);
        EXPECT_EQ(format, target == windowRenderer ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888)
            << "the window's format, which has no alpha; a picture's, which has";
        ASSERT_TRUE(cache.get(glass, 90, 160));
        EXPECT_FALSE(cache.opaque(glass));
        std::string problem;
        SDL_Surface* argb = readPng(noisy, 4096, problem);
        ASSERT_TRUE(argb) << problem;
        // The reference is made straight from the file, without the cache, and keeps its alpha
        // channel. It is drawn with blending and linear scaling, the cached texture with blending
        // off.
        SDL_Texture* blended = SDL_CreateTextureFromSurface(target, argb);
        SDL_FreeSurface(argb);
        SDL_SetTextureBlendMode(blended, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(blended, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_NONE);
        for (const auto& d : draws) {
            std::vector<Uint32> pixels[2];
            // Pass 0 draws the reference and pass 1 the cached texture. Both start from the same
            // cleared colour, so pixels the picture does not cover are equal and any difference
            // comes from the drawing.
            for (int k = 0; k < 2; ++k) {
                const SDL_Rect clip{15, 25, 150, 200};
                SDL_RenderSetClipRect(target, nullptr);
                SDL_SetRenderDrawColor(target, 23, 62, 76, 255);
                SDL_RenderClear(target);
                SDL_RenderSetClipRect(target, d.clipped ? &clip : nullptr);
                SDL_RenderCopy(target, k == 0 ? blended : drawn, &d.src, &d.dst);
                pixels[k].resize(200 * 300);
                ASSERT_EQ(
                    SDL_RenderReadPixels(target, nullptr, SDL_PIXELFORMAT_RGB888, pixels[k].data(), 200 * 4),
                    0)
                    << SDL_GetError();
            }
            EXPECT_EQ(pixels[0], pixels[1])
                << d.what << (target == windowRenderer ? ", in the window" : ", in a picture");
        }
        SDL_DestroyTexture(blended);
    }
    // Each renderer goes before the surface or window it draws into.
    SDL_DestroyRenderer(pictureRenderer);
    SDL_FreeSurface(picture);
    SDL_DestroyRenderer(windowRenderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The environment belongs to the whole process, so the variable is taken out again for the
    // tests that follow.
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace zipai::sdl
