// The picture files the asset scripts write (tools/assets/png_writer.py, quantize.py), read back by the
// decoder the game itself uses (png_file.h): RGBA and palette files hold the pixels they were given, a
// palette cut down to 256 colours keeps flat colours and clear pixels exact, and the shipped picture
// cards are the small palette files the picture levels show.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "hosts/sdl/png_file.h"
#include "platform/picture_size.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = ZIPAI_CONTENT_DIR;
const fs::path kTests = ZIPAI_TEST_DIR;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Pixels {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[4 * (y * w + x)]; }
};

// The rows as the fixture script wrote them: width and height as big-endian 16-bit numbers, then RGBA.
Pixels rawPixels(const fs::path& path) {
    std::string data = readFile(path);
    Pixels p;
    p.w = (static_cast<unsigned char>(data[0]) << 8) | static_cast<unsigned char>(data[1]);
    p.h = (static_cast<unsigned char>(data[2]) << 8) | static_cast<unsigned char>(data[3]);
    p.rgba.assign(data.begin() + 4, data.end());
    return p;
}

Pixels decoded(const fs::path& path) {
    Pixels p;
    std::string problem;
    SDL_Surface* loaded = zipai::sdl::readPng(path.string(), zipai::kDefaultMaxPictureSide, problem);
    if (!loaded) {
        ADD_FAILURE() << path << ": " << problem;
        return p;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    p.w = rgba->w;
    p.h = rgba->h;
    for (int y = 0; y < p.h; ++y) {
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch;
        p.rgba.insert(p.rgba.end(), row, row + 4 * p.w);
    }
    SDL_FreeSurface(rgba);
    return p;
}

// The PNG colour type: 3 for a palette, 6 for RGBA.
int colourType(const fs::path& path) {
    std::string data = readFile(path);
    return data.size() > 25 ? static_cast<unsigned char>(data[25]) : -1;
}

// The largest and the mean difference of a pixel's channels, premultiplied by alpha (a clear pixel's
// colour does not show).
struct Difference {
    int worst = 0;
    double mean = 0;
};

Difference difference(const Pixels& a, const Pixels& b) {
    Difference d;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int pixel = 0;
        for (int ch = 0; ch < 4; ++ch) {
            int va = ch == 3 ? a.rgba[i + 3] : a.rgba[i + ch] * a.rgba[i + 3] / 255;
            int vb = ch == 3 ? b.rgba[i + 3] : b.rgba[i + ch] * b.rgba[i + 3] / 255;
            pixel = std::max(pixel, std::abs(va - vb));
        }
        d.worst = std::max(d.worst, pixel);
        d.mean += pixel;
    }
    d.mean /= static_cast<double>(a.rgba.size() / 4);
    return d;
}

class PictureFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("zipai_picture_files_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::string command =
            "python3 '" + (kTests / "sdl" / "png_fixtures.py").string() + "' '" + dir.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }
    static fs::path dir;
};

fs::path PictureFiles::dir;

struct Case {
    const char* name;
    bool paletteIsExact;  // at most 256 colours: the palette file is lossless too
    int worst = 0;        // else how far a pixel's channel may move (of 255, premultiplied) ...
    double mean = 0;      // ... and how far on average
};

// The shipped cards, cut the same way, move by at most 23 and by less than 1 on average. The
// gradient is the hard case: 1,200 colours spread evenly, each used once, with nothing flat to keep.
const Case kCases[] = {
    {"few_colours", true},
    {"exactly_256", true},
    {"one_pixel", true},
    // one colour too many: two neighbours 1 apart share an entry
    {"colours_257", false, 1, 0.01},
    {"gradient", false, 32, 8.0},
    {"card_cut", false, 8, 1.0},
};

TEST_F(PictureFiles, RgbaAndPaletteFilesDecodeToThePixelsWritten) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Pixels raw = rawPixels(dir / (std::string(c.name) + ".rgba"));
        Pixels rgba = decoded(dir / (std::string(c.name) + ".rgba.png"));
        Pixels palette = decoded(dir / (std::string(c.name) + ".palette.png"));
        EXPECT_EQ(colourType(dir / (std::string(c.name) + ".rgba.png")), 6);
        EXPECT_EQ(colourType(dir / (std::string(c.name) + ".palette.png")), 3);
        ASSERT_EQ(rgba.w, raw.w);
        ASSERT_EQ(rgba.h, raw.h);
        EXPECT_EQ(rgba.rgba, raw.rgba);
        ASSERT_EQ(palette.rgba.size(), raw.rgba.size());
        if (c.paletteIsExact)
            EXPECT_EQ(palette.rgba, raw.rgba);
        else {
            Difference d = difference(palette, raw);
            EXPECT_LE(d.worst, c.worst) << "a palette of 256 stays close to the picture";
            EXPECT_LE(d.mean, c.mean);
        }
    }
}

TEST_F(PictureFiles, TheWriterKeepsTheSmallerOfTheTwoFiles) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto size = [&](const char* suffix) { return fs::file_size(dir / (std::string(c.name) + suffix)); };
        EXPECT_EQ(size(".png"), std::min(size(".rgba.png"), size(".palette.png")));
    }
}

TEST_F(PictureFiles, ACutPaletteKeepsFlatColoursAndClearPixelsExact) {
    Pixels raw = rawPixels(dir / "card_cut.rgba");
    Pixels cut = decoded(dir / "card_cut.palette.png");
    ASSERT_EQ(cut.rgba.size(), raw.rgba.size());
    // A colour is four bytes; held as an array, GCC 12 at -O3 no longer warns (falsely) of a memcmp past
    // the end, which it did when the set compared vectors of unknown length.
    std::set<std::array<unsigned char, 4>> colours;
    for (size_t i = 0; i + 4 <= raw.rgba.size(); i += 4)
        colours.insert({raw.rgba[i], raw.rgba[i + 1], raw.rgba[i + 2], raw.rgba[i + 3]});
    ASSERT_GT(colours.size(), 256u) << "the fixture must need cutting";
    struct Spot {
        int x, y;
    };
    // the clear rim, and the three flat patches (red, teal, ink) of the fixture
    for (Spot s : {Spot{0, 0}, Spot{63, 63}, Spot{1, 30}, Spot{15, 15}, Spot{35, 15}, Spot{15, 35}}) {
        SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
        const unsigned char* a = raw.at(s.x, s.y);
        const unsigned char* b = cut.at(s.x, s.y);
        EXPECT_EQ(b[3], a[3]);
        if (a[3]) {
            EXPECT_TRUE(std::equal(a, a + 3, b)) << int(b[0]) << " " << int(b[1]) << " " << int(b[2]);
        }
    }
}

std::vector<std::string> bankSprites(const std::string& bank) {
    std::ifstream in(kContent / "banks" / (bank + ".tsv"));
    std::vector<std::string> names;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        names.push_back(line);
    }
    return names;
}

TEST(PictureCards, EveryCardOfThePictureBanksIsASmallPaletteFileThatLoads) {
    for (const char* bank : {"pictures_level3", "pictures_level7", "pictures_colours"}) {
        std::vector<std::string> names = bankSprites(bank);
        EXPECT_FALSE(names.empty()) << bank;
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(bank) + ": " + name);
            fs::path path = kContent / "sprites" / (name + ".png");
            ASSERT_TRUE(fs::exists(path));
            EXPECT_EQ(colourType(path), 3);
            Pixels p = decoded(path);
            EXPECT_EQ(p.w, 144);
            EXPECT_EQ(p.h, 144);
        }
    }
}

TEST(PictureCards, NoCardPlaysOnBothPictureLevels) {
    std::vector<std::string> three = bankSprites("pictures_level3");
    std::set<std::string> seven;
    for (const std::string& n : bankSprites("pictures_level7"))
        seven.insert(n);
    for (const std::string& n : three)
        EXPECT_EQ(seven.count(n), 0u) << n;
}

// The web page downloads every sprite: the folder must not outgrow what it weighed before the picture
// levels had 54 cards each (69 files, 934,530 bytes, when the cards were 256-pixel RGBA files).
TEST(PictureCards, TheSpritesFolderWeighsNoMoreThanBeforeTheNewCards) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(kContent / "sprites"))
        if (entry.is_regular_file()) total += entry.file_size();
    EXPECT_LE(total, 934530u);
}

}  // namespace
