#pragma once

#include <string>

#include <SDL.h>

namespace zipai::sdl {

// PNG files as SDL surfaces, through libpng (FreeType loads it anyway, so pictures cost no library of
// their own at start-up).

// The picture at `path` as an ARGB8888 surface the caller frees, every kind of PNG alike: palette, grey,
// grey with alpha, RGB and RGBA, at any bit depth (16-bit channels keep their high byte), interlaced or
// not. A transparent colour (tRNS) gives alpha 0 and keeps its RGB. Gamma and colour-space chunks are
// not applied: the file's numbers are the pixels. nullptr, with `problem` saying why in a few words, for
// a file that cannot be read, that is cut short or damaged, or that is wider or taller than `maxSide`.
SDL_Surface* readPng(const std::string& path, int maxSide, std::string& problem);

// Writes `surface` as an 8-bit RGBA PNG with libpng's default compression. "" or why it failed (a file
// half written is removed).
std::string writePng(SDL_Surface* surface, const std::string& path);

}  // namespace zipai::sdl
