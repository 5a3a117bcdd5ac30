// The game's PNG reader and writer (png_file.h). The reader must give every picture the pixels SDL_image
// gave it when the game decoded with SDL_image (and converted to ARGB8888): each file of the content
// folder, and small files of the kinds the content lacks. SDL_image is linked by this test alone.
#include <gtest/gtest.h>

#include <SDL.h>
#include <png.h>
#if ZIPAI_HAVE_SDL_IMAGE
#include <SDL_image.h>
#endif

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "hosts/sdl/png_file.h"
#include "platform/picture_size.h"
#include "support/temp_dir.h"

namespace zipai::sdl {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = ZIPAI_CONTENT_DIR;

// A decoded picture: its size and its ARGB8888 words, row after row.
struct Argb {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * w + x)]; }
    bool operator==(const Argb&) const = default;
};

// Takes the surface's pixels and frees it; nullptr gives an empty picture.
Argb take(SDL_Surface* surface) {
    Argb out;
    if (!surface) return out;
    EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_ARGB8888);
    out.w = surface->w;
    out.h = surface->h;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(surface->pixels) +
                                                                 static_cast<size_t>(y) * surface->pitch);
        out.pixels.insert(out.pixels.end(), row, row + surface->w);
    }
    SDL_FreeSurface(surface);
    return out;
}

Argb ours(const std::string& path) {
    std::string problem;
    SDL_Surface* surface = readPng(path, kDefaultMaxPictureSide, problem);
    EXPECT_TRUE(surface) << path << ": " << problem;
    return take(surface);
}

#if ZIPAI_HAVE_SDL_IMAGE
// The way the game decoded pictures before it read them itself.
Argb sdlImage(const std::string& path) {
    SDL_Surface* loaded = IMG_LoadTyped_RW(SDL_RWFromFile(path.c_str(), "rb"), 1, "PNG");
    EXPECT_TRUE(loaded) << path << ": " << IMG_GetError();
    if (!loaded) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return take(argb);
}
#define NEEDS_SDL_IMAGE()
#else
Argb sdlImage(const std::string&) {
    return {};
}
#define NEEDS_SDL_IMAGE() \
    GTEST_SKIP() << "SDL_image (libsdl2-image-dev) is not installed: nothing to compare with"
#endif

// Where two pictures first differ, for a failure message.
std::string firstDifference(const Argb& a, const Argb& b) {
    if (a.w != b.w || a.h != b.h)
        return std::to_string(a.w) + "x" + std::to_string(a.h) + " against " + std::to_string(b.w) + "x" +
               std::to_string(b.h);
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            if (a.at(x, y) != b.at(x, y)) {
                char text[80];
                std::snprintf(text, sizeof text, "at %d,%d: %08x against %08x", x, y, a.at(x, y), b.at(x, y));
                return text;
            }
    return "none";
}

constexpr std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

constexpr int kWidth = 13, kHeight = 11;  // odd: the interlace passes and packed rows end mid-way
constexpr int kPaletteSize = 12;

// A small PNG of one kind, written with libpng from samples at the file's own bit depth.
struct Kind {
    const char* name;
    int colourType;
    int bitDepth;
    bool interlaced = false;
    std::vector<png_byte> paletteAlpha = {};  // a palette's tRNS
    bool transparentColour = false;           // grey or RGB: the colour of the pixel at 2,1 is clear
    bool colourChunks = false;                // gAMA, cHRM and sRGB
    int paletteEntries = kPaletteSize;        // fewer: some pixels index past the palette's end
};

int channels(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        default:
            return 1;
    }
}

// Every value of the depth turns up, high and low bytes of 16-bit samples differ, and entry 7 of the
// palette has the colour of entry 2.
unsigned sample(const Kind& k, int x, int y, int channel) {
    if (k.colourType == PNG_COLOR_TYPE_PALETTE)
        return static_cast<unsigned>(x + 3 * y) % std::min(kPaletteSize, 1 << k.bitDepth);
    const unsigned value = static_cast<unsigned>(x * 7 + y * 13 + channel * 29) * 2473u;
    return value % (1u << k.bitDepth);
}

std::vector<png_color> palette() {
    std::vector<png_color> colours;
    for (int i = 0; i < kPaletteSize; ++i)
        colours.push_back({static_cast<png_byte>(20 * i + 5), static_cast<png_byte>(250 - 17 * i),
                           static_cast<png_byte>(i * i)});
    colours[7] = colours[2];
    return colours;
}

void writeKind(const Kind& k, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file) << path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    ASSERT_EQ(setjmp(png_jmpbuf(png)), 0) << "libpng refused to write " << k.name;
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, k.bitDepth, k.colourType,
                 k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours = palette();
    if (k.colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, colours.data(), std::min(k.paletteEntries, 1 << k.bitDepth));
    png_set_check_for_invalid_index(png, 0);
    png_color_16 clear{};
    if (k.transparentColour) {
        clear.gray = static_cast<png_uint_16>(sample(k, 2, 1, 0));
        clear.red = clear.gray;
        clear.green = static_cast<png_uint_16>(sample(k, 2, 1, 1));
        clear.blue = static_cast<png_uint_16>(sample(k, 2, 1, 2));
    }
    if (!k.paletteAlpha.empty() || k.transparentColour)
        png_set_tRNS(png, info, k.paletteAlpha.data(), static_cast<int>(k.paletteAlpha.size()), &clear);
    if (k.colourChunks) png_set_sRGB_gAMA_and_cHRM(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_write_info(png, info);
    const int n = channels(k.colourType);
    const int bitsPerRow = kWidth * n * k.bitDepth;
    std::vector<std::vector<png_byte>> rows(kHeight, std::vector<png_byte>((bitsPerRow + 7) / 8));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < n; ++c) {
                const unsigned v = sample(k, x, y, c);
                const int bit = (x * n + c) * k.bitDepth;
                if (k.bitDepth == 16) {
                    rows[y][bit / 8] = static_cast<png_byte>(v >> 8);
                    rows[y][bit / 8 + 1] = static_cast<png_byte>(v);
                } else {
                    rows[y][bit / 8] |= static_cast<png_byte>(v << (8 - k.bitDepth - bit % 8));
                }
            }
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// The kinds of PNG a picture may come as. The content's own are palette pictures with a tRNS of many
// clear or part-clear entries and 8-bit RGBA.
const std::vector<Kind> kKinds = {
    {"palette", PNG_COLOR_TYPE_PALETTE, 8},
    {"palette_one_clear_entry", PNG_COLOR_TYPE_PALETTE, 8, false, {255, 255, 0, 255}},
    {"palette_two_clear_entries", PNG_COLOR_TYPE_PALETTE, 8, false, {0, 255, 0}},
    {"palette_part_clear", PNG_COLOR_TYPE_PALETTE, 8, false, {0, 128, 255, 30}},
    {"palette_trns_all_opaque", PNG_COLOR_TYPE_PALETTE, 8, false, {255, 255}},
    {"palette_4_bit_one_clear", PNG_COLOR_TYPE_PALETTE, 4, false, {255, 0}},
    {"palette_2_bit", PNG_COLOR_TYPE_PALETTE, 2},
    {"palette_1_bit_one_clear", PNG_COLOR_TYPE_PALETTE, 1, false, {0}},
    {"palette_interlaced_one_clear", PNG_COLOR_TYPE_PALETTE, 8, true, {255, 255, 0}},
    {"grey_1_bit", PNG_COLOR_TYPE_GRAY, 1},
    {"grey_2_bit", PNG_COLOR_TYPE_GRAY, 2},
    {"grey_4_bit", PNG_COLOR_TYPE_GRAY, 4},
    {"grey_8_bit", PNG_COLOR_TYPE_GRAY, 8},
    {"grey_16_bit", PNG_COLOR_TYPE_GRAY, 16},
    {"grey_interlaced", PNG_COLOR_TYPE_GRAY, 2, true},
    {"grey_alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
    {"grey_alpha_16_bit", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
    {"rgb", PNG_COLOR_TYPE_RGB, 8},
    {"rgb_16_bit", PNG_COLOR_TYPE_RGB, 16},
    {"rgb_clear_colour", PNG_COLOR_TYPE_RGB, 8, false, {}, true},
    {"rgb_interlaced_16_bit", PNG_COLOR_TYPE_RGB, 16, true},
    {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8},
    {"rgba_16_bit", PNG_COLOR_TYPE_RGB_ALPHA, 16},
    {"rgba_interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
    {"rgba_colour_chunks", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}, false, true},
    {"palette_colour_chunks", PNG_COLOR_TYPE_PALETTE, 8, false, {0, 255}, false, true},
};

// Kinds SDL_image got wrong: a grey picture with a clear grey came out as 16-bit RGB (grey and alpha bytes
// read as 5-6-5 colours), and a 16-bit RGB one keyed the low bytes of its clear colour against the pixels'
// high bytes, so nothing was clear. No picture of the content is of these kinds.
const std::vector<Kind> kKindsSdlImageGotWrong = {
    {"grey_clear_colour", PNG_COLOR_TYPE_GRAY, 8, false, {}, true},
    {"grey_2_bit_clear_colour", PNG_COLOR_TYPE_GRAY, 2, false, {}, true},
    {"grey_16_bit_clear_colour", PNG_COLOR_TYPE_GRAY, 16, false, {}, true},
    {"rgb_16_bit_clear_colour", PNG_COLOR_TYPE_RGB, 16, false, {}, true},
    // A pixel whose index is past the end of the palette (a broken file) has no colour. SDL_image made
    // it clear when it kept the palette (no tRNS, or one clear entry) and opaque black when it expanded
    // the palette (the content's kind); the reader makes it opaque black always.
    {"palette_indices_past_its_end", PNG_COLOR_TYPE_PALETTE, 8, false, {255, 0}, false, false, 5},
};

class PngFileTest : public ::testing::Test {
  protected:
    std::string write(const Kind& k) {
        std::string path = (folder.path() / (std::string(k.name) + ".png")).string();
        writeKind(k, path);
        return path;
    }
    std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    const zipai::testing::TempDir folder;
};

TEST_F(PngFileTest, EveryPictureOfTheContentDecodesAsSdlImageDecodedIt) {
    NEEDS_SDL_IMAGE();
    int pictures = 0, palettes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().string());
        const std::string path = entry.path().string();
        Argb mine = ours(path), theirs = sdlImage(path);
        ASSERT_GT(mine.w, 0);
        EXPECT_TRUE(mine == theirs) << firstDifference(mine, theirs);
        ++pictures;
        palettes += bytesOf(path)[25] == PNG_COLOR_TYPE_PALETTE;
    }
    EXPECT_GE(pictures, 143);
    EXPECT_GE(palettes, 126);
}

TEST_F(PngFileTest, EveryKindOfPngDecodesAsSdlImageDecodedIt) {
    NEEDS_SDL_IMAGE();
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const std::string path = write(k);
        Argb mine = ours(path), theirs = sdlImage(path);
        ASSERT_EQ(mine.w, kWidth);
        ASSERT_EQ(mine.h, kHeight);
        EXPECT_TRUE(mine == theirs) << firstDifference(mine, theirs);
    }
}

// What the pixels are, whatever SDL_image made of them: the samples of writeKind at eight bits.
TEST_F(PngFileTest, PixelsAreTheFilesSamplesAtEightBits) {
    const std::vector<png_color> colours = palette();
    const auto entry = [&](int i, std::uint32_t alpha = 255) {
        return argb(alpha, colours[i].red, colours[i].green, colours[i].blue);
    };
    struct Expect {
        const char* kind;
        int x, y;
        std::uint32_t pixel;
    };
    const Expect expected[] = {
        // Pixel x,y of a palette picture shows entry x + 3y; entry 7 has entry 2's colour.
        {"palette", 2, 1, entry(5)},
        {"palette_one_clear_entry", 2, 0, entry(2, 0)},  // clear, its colour kept
        {"palette_one_clear_entry", 7, 0, entry(7)},     // of the same colour, but not the clear entry
        {"palette_two_clear_entries", 0, 0, entry(0, 0)},
        {"palette_part_clear", 1, 0, entry(1, 128)},
        {"palette_part_clear", 4, 0, entry(4)},  // past the end of the tRNS: opaque
        {"palette_indices_past_its_end", 1, 0, entry(1, 0)},
        {"palette_indices_past_its_end", 4, 0, entry(4)},
        {"palette_indices_past_its_end", 6, 0, argb(255, 0, 0, 0)},
        {"palette_1_bit_one_clear", 0, 0, entry(0, 0)},
        {"palette_1_bit_one_clear", 1, 0, entry(1)},
        // Fewer bits stretch to 0..255; 16 bits keep the high byte.
        {"grey_1_bit", 1, 0, argb(255, 255, 255, 255)},
        {"grey_2_bit", 0, 1, argb(255, 85, 85, 85)},
        {"grey_2_bit", 2, 0, argb(255, 170, 170, 170)},
        {"grey_16_bit", 1, 0, argb(255, 0x43, 0x43, 0x43)},  // 0x439f
        {"rgba_16_bit", 1, 0, argb(0x8c, 0x43, 0x5b, 0x73)},
        {"rgba_interlaced", 2, 1, argb(0x42, 0xd3, 0xf8, 0x1d)},
        // The clear colour is the pixel at 2,1; every pixel of that colour is clear, the others opaque.
        {"grey_clear_colour", 2, 1, argb(0, 211, 211, 211)},
        {"grey_clear_colour", 0, 0, argb(255, 0, 0, 0)},
        {"grey_2_bit_clear_colour", 2, 1, argb(0, 255, 255, 255)},
        {"grey_2_bit_clear_colour", 1, 0, argb(0, 255, 255, 255)},
        {"grey_2_bit_clear_colour", 0, 1, argb(255, 85, 85, 85)},
        {"grey_16_bit_clear_colour", 2, 1, argb(0, 0x04, 0x04, 0x04)},
        {"grey_16_bit_clear_colour", 1, 0, argb(255, 0x43, 0x43, 0x43)},
        {"rgb_clear_colour", 2, 1, argb(0, 211, 248, 29)},
        {"rgb_16_bit_clear_colour", 2, 1, argb(0, 0x04, 0x1c, 0x35)},  // 0x04d3, 0x1cf8, 0x351d
        {"rgb_16_bit_clear_colour", 0, 0, argb(255, 0, 0x18, 0x30)},
    };
    std::vector<Kind> kinds = kKinds;
    kinds.insert(kinds.end(), kKindsSdlImageGotWrong.begin(), kKindsSdlImageGotWrong.end());
    for (const Expect& e : expected) {
        SCOPED_TRACE(std::string(e.kind) + " at " + std::to_string(e.x) + "," + std::to_string(e.y));
        auto kind = std::find_if(kinds.begin(), kinds.end(),
                                 [&](const Kind& k) { return k.name == std::string(e.kind); });
        ASSERT_NE(kind, kinds.end());
        Argb picture = ours(write(*kind));
        ASSERT_EQ(picture.w, kWidth);
        char text[40];
        std::snprintf(text, sizeof text, "%08x", picture.at(e.x, e.y));
        EXPECT_EQ(picture.at(e.x, e.y), e.pixel) << text;
    }
}

// A file cut short or damaged anywhere is one short reason, never a crash nor a picture half made.
TEST_F(PngFileTest, ACutOrDamagedFileIsAReasonNotAPicture) {
    const std::string whole = bytesOf(write(kKinds.front()));
    const size_t idat = whole.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;  // a part of what is said
    };
    const size_t idatLength =
        static_cast<unsigned char>(whole[idat - 2]) << 8 | static_cast<unsigned char>(whole[idat - 1]);
    std::string data = whole, crc = whole;
    data[idat + 6] ^= 0x40;                  // a byte of the image data
    crc[idat + 4 + idatLength + 1] ^= 0x40;  // a byte of its chunk's CRC
    std::string length = whole;
    length[idat - 2] = '\x7f';  // the image data's chunk claims 32 KB more than the file holds
    const Case cases[] = {
        {"cut in the header", whole.substr(0, 20), "cut short"},
        {"cut after the header", whole.substr(0, idat - 4), "cut short"},
        {"cut in the image data", whole.substr(0, idat + 12), "cut short"},
        {"a damaged byte of the image", data, "IDAT"},
        {"a damaged checksum", crc, "IDAT: CRC error"},
        {"a chunk longer than the file", length, "cut short"},
        {"empty", "", "cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder.path() / "damaged.png").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        std::string problem;
        SDL_Surface* surface = readPng(path, kDefaultMaxPictureSide, problem);
        EXPECT_EQ(surface, nullptr);
        SDL_FreeSurface(surface);
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    }
    std::string problem;
    EXPECT_EQ(readPng((folder.path() / "missing.png").string(), kDefaultMaxPictureSide, problem), nullptr);
    EXPECT_EQ(problem, "No such file or directory");
    // The bound holds when the header changes after it was checked.
    EXPECT_EQ(readPng(write(kKinds.front()), kWidth - 1, problem), nullptr);
    EXPECT_EQ(problem, "larger than the bound on a picture's side");
}

// Whatever a damaged file holds, the reader gives a whole picture or a reason, and never reads or writes
// outside what it was given (run under AddressSanitizer in CI). Every length the file can be cut to, and
// every byte of it changed, of a small interlaced palette picture with a transparent entry.
TEST_F(PngFileTest, EveryCutAndEveryChangedByteGivesAPictureOrAReason) {
    const std::string whole = bytesOf(write(kKinds[8]));
    ASSERT_EQ(std::string(kKinds[8].name), "palette_interlaced_one_clear");
    const std::string path = (folder.path() / "changed.png").string();
    int pictures = 0, reasons = 0;
    const auto read = [&](const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        std::string problem;
        // A small bound: a changed header may claim any size up to it, and each is decoded.
        if (SDL_Surface* surface = readPng(path, 64, problem)) {
            EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_ARGB8888);
            EXPECT_TRUE(surface->w <= 64 && surface->h <= 64);
            SDL_FreeSurface(surface);
            ++pictures;
        } else {
            EXPECT_FALSE(problem.empty());
            ++reasons;
        }
    };
    for (size_t length = 0; length < whole.size(); ++length)
        read(whole.substr(0, length));
    for (size_t at = 0; at < whole.size(); ++at)
        for (unsigned char change : {0x01, 0x80, 0xff}) {
            std::string bytes = whole;
            bytes[at] = static_cast<char>(bytes[at] ^ change);
            read(bytes);
        }
    EXPECT_GT(reasons, 0);
    EXPECT_GT(pictures, 0)
        << "a changed byte in a chunk that is not needed, such as the end, leaves the picture";
}

// A picture with every value of every channel: what is written reads back, byte for byte the file
// SDL_image wrote of it.
TEST_F(PngFileTest, AWrittenPictureReadsBackAsItWasAndAsSdlImageWroteIt) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 33, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            reinterpret_cast<std::uint32_t*>(static_cast<char*>(surface->pixels) + y * surface->pitch)[x] =
                argb((x * 4 + y) & 0xff, (y * 8 + x) & 0xff, (x * y) & 0xff, (255 - x * 3) & 0xff);
    const std::string path = (folder.path() / "written.png").string();
    ASSERT_EQ(writePng(surface, path), "");
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_TRUE(ours(path) == take(copy));
#if ZIPAI_HAVE_SDL_IMAGE
    const std::string theirs = (folder.path() / "sdl_image.png").string();
    ASSERT_EQ(IMG_SavePNG(surface, theirs.c_str()), 0) << IMG_GetError();
    EXPECT_TRUE(bytesOf(path) == bytesOf(theirs));
#endif
    // A folder that is not there: said, and no file is left behind.
    const std::string nowhere = (folder.path() / "no_such_folder" / "shot.png").string();
    EXPECT_EQ(writePng(surface, nowhere), "No such file or directory");
    EXPECT_FALSE(fs::exists(nowhere));
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace zipai::sdl
