#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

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
        dir = fs::temp_directory_path() / ("zipai_texture_cache_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_TRUE(renderer) << SDL_GetError();
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        fs::remove_all(dir);
    }
    std::string picture(const std::string& name, int side) const {
        std::string path = (dir / name).string();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        writePng(s, path);
        SDL_FreeSurface(s);
        return path;
    }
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
    smaller.setMaxPictureSide(4);
    EXPECT_EQ(smaller.get(path, 8, 8), nullptr);
    EXPECT_TRUE(said("claims 8 x 8 pixels")) << ::testing::PrintToString(log.messages());
}

// A file cut short after a sound header: one line says so, the rest of the screen is drawn.
TEST_F(TextureCacheTest, APictureCutShortIsSaidInOneLineAndNotDrawn) {
    const std::string path = picture("cut.png", 16);
    fs::resize_file(path, fs::file_size(path) - 20);
    TextureCache cache(renderer, log);
    EXPECT_EQ(cache.get(path, 16, 16), nullptr);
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
    cache.decodeAhead({eight, sixteen, four, eight, missing, huge, ""});
    const struct {
        const std::string& path;
        int side;
    } drawn[] = {{eight, 8}, {sixteen, 16}, {four, 4}};
    for (const auto& d : drawn) {
        SDL_Texture* texture = cache.get(d.path, d.side, d.side);
        ASSERT_NE(texture, nullptr) << d.path;
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, d.side);
        EXPECT_EQ(h, d.side);
    }
    EXPECT_EQ(cache.get(missing, 8, 8), nullptr);
    EXPECT_EQ(cache.get(huge, 8, 8), nullptr);
    EXPECT_EQ(cache.get("", 8, 8), nullptr);
    EXPECT_EQ(cache.size(), 6) << "each file once, the missing ones too";
    cache.decodeAhead({missing, huge});
    ASSERT_EQ(log.messages().size(), 3u) << ::testing::PrintToString(log.messages());
    EXPECT_TRUE(said(missing)) << ::testing::PrintToString(log.messages());
    EXPECT_TRUE(said("claims 20000 x 20000 pixels"));
    EXPECT_TRUE(said("a sprite made without a picture file"));
}

}  // namespace
}  // namespace zipai::sdl
