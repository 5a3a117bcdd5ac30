#include "hosts/sdl/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zipai::sdl {

namespace {

// What libpng's callbacks reach: plain data only, as a libpng error leaves through longjmp, which runs
// no destructor.
struct PngIo {
    std::FILE* file = nullptr;
    char problem[160] = "";
};

void say(PngIo& io, const char* problem) {
    std::snprintf(io.problem, sizeof io.problem, "%s", problem);
}

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    PngIo* io = static_cast<PngIo*>(png_get_error_ptr(png));
    if (!io->problem[0]) say(*io, message);
    png_longjmp(png, 1);
}

// A warning (a colour profile libpng finds odd, a damaged chunk it skips) changes no pixel.
void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep data, size_t length) {
    PngIo* io = static_cast<PngIo*>(png_get_io_ptr(png));
    if (std::fread(data, 1, length, io->file) != length)
        png_error(png, std::ferror(io->file) ? "the file could not be read" : "the file is cut short");
}

void writeBytes(png_structp png, png_bytep data, size_t length) {
    PngIo* io = static_cast<PngIo*>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, length, io->file) != length) png_error(png, std::strerror(errno));
}

void flushBytes(png_structp png) {
    std::fflush(static_cast<PngIo*>(png_get_io_ptr(png))->file);
}

// Asks libpng for B, G, R, A bytes of 8 bits whatever the file holds: the ARGB8888 words of a
// little-endian machine (A, R, G, B bytes on a big-endian one).
void askForArgb(png_structp png, png_infop info) {
    const int colour = png_get_color_type(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    png_set_bgr(png);
#else
    png_set_swap_alpha(png);
#endif
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// The whole decoding, between libpng's setjmp and its longjmp: nothing here has a destructor.
SDL_Surface* decode(PngIo& io, int maxSide) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        say(io, "out of memory");
        return nullptr;
    }
    SDL_Surface* volatile surface = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        SDL_FreeSurface(surface);
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    png_set_read_fn(png, &io, readBytes);
    png_read_info(png, info);
    // Checked again here: the file may have changed since its header was read.
    const png_uint_32 side = static_cast<png_uint_32>(maxSide);
    if (png_get_image_width(png, info) > side || png_get_image_height(png, info) > side)
        png_error(png, "larger than the bound on a picture's side");
    askForArgb(png, info);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * static_cast<size_t>(height)));
    if (!surface || !rows) png_error(png, "out of memory");
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4)
        png_error(png, "unexpected pixel layout");
    for (int y = 0; y < height; ++y)
        rows[y] = static_cast<png_bytep>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    // The rows are all there is to read: what follows the image data (its end chunk) is not needed.
    png_read_image(png, rows);
    SDL_Surface* done = surface;
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return done;
}

// Writes the rows of an 8-bit RGBA surface, or of a B, G, R, A one when `swapRedAndBlue`.
bool encode(PngIo& io, SDL_Surface* surface, bool swapRedAndBlue) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        say(io, "out of memory");
        return false;
    }
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &io, writeBytes, flushBytes);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface->w), static_cast<png_uint_32>(surface->h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (swapRedAndBlue) png_set_bgr(png);
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * static_cast<size_t>(surface->h)));
    if (!rows) png_error(png, "out of memory");
    for (int y = 0; y < surface->h; ++y)
        rows[y] = static_cast<png_bytep>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    std::free(rows);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

SDL_Surface* readPng(const std::string& path, int maxSide, std::string& problem) {
    PngIo io;
    io.file = std::fopen(path.c_str(), "rb");
    if (!io.file) {
        problem = std::strerror(errno);
        return nullptr;
    }
    SDL_Surface* surface = decode(io, maxSide);
    std::fclose(io.file);
    if (!surface) problem = io.problem;
    return surface;
}

std::string writePng(SDL_Surface* surface, const std::string& path) {
    // Written as they are when their bytes already run R, G, B, A or B, G, R, A; converted otherwise.
    SDL_Surface* rgba = surface;
    const bool swapRedAndBlue = surface->format->format == SDL_PIXELFORMAT_BGRA32;
    if (!swapRedAndBlue && surface->format->format != SDL_PIXELFORMAT_RGBA32)
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return SDL_GetError();
    PngIo io;
    io.file = std::fopen(path.c_str(), "wb");
    std::string problem;
    if (!io.file) {
        problem = std::strerror(errno);
    } else {
        bool written = encode(io, rgba, swapRedAndBlue);
        if (std::fclose(io.file) != 0 && written) {
            written = false;
            say(io, std::strerror(errno));
        }
        if (!written) {
            problem = io.problem;
            std::remove(path.c_str());
        }
    }
    if (rgba != surface) SDL_FreeSurface(rgba);
    return problem;
}

}  // namespace zipai::sdl
