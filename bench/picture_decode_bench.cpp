// Decoding the content's pictures into the ARGB8888 surfaces the desktop's textures are made from: the
// game's own reader (png_file.h) and, where it is installed, SDL_image followed by the conversion to
// ARGB8888, the way the game decoded them before.
//   build/bench/picture_decode_bench --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <SDL.h>
#if ZIPAI_HAVE_SDL_IMAGE
#include <SDL_image.h>
#endif

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "hosts/sdl/png_file.h"
#include "platform/picture_size.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSprites = fs::path(ZIPAI_SOURCE_DIR) / "content" / "sprites";

// The background (360 x 640 RGBA) is the first frame's longest decoding; the cards are 126 small palette
// pictures.
std::vector<std::string> background() {
    return {(kSprites / "background.png").string()};
}

std::vector<std::string> everyPicture() {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(kSprites))
        if (entry.path().extension() == ".png") paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

SDL_Surface* readOurs(const std::string& path) {
    std::string problem;
    return zipai::sdl::readPng(path, zipai::kDefaultMaxPictureSide, problem);
}

#if ZIPAI_HAVE_SDL_IMAGE
SDL_Surface* readSdlImage(const std::string& path) {
    SDL_Surface* loaded = IMG_LoadTyped_RW(SDL_RWFromFile(path.c_str(), "rb"), 1, "PNG");
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}
#endif

template <SDL_Surface* (*read)(const std::string&), std::vector<std::string> (*pictures)()>
void decode(benchmark::State& state) {
    const std::vector<std::string> paths = pictures();
    for (auto _ : state)
        for (const std::string& path : paths) {
            SDL_Surface* surface = read(path);
            if (!surface) {
                state.SkipWithError(("could not decode " + path).c_str());
                return;
            }
            benchmark::DoNotOptimize(surface->pixels);
            SDL_FreeSurface(surface);
        }
    state.counters["pictures"] = static_cast<double>(paths.size());
}

BENCHMARK(decode<readOurs, background>)->Name("libpng/background")->Unit(benchmark::kMillisecond);
BENCHMARK(decode<readOurs, everyPicture>)->Name("libpng/every_sprite")->Unit(benchmark::kMillisecond);
#if ZIPAI_HAVE_SDL_IMAGE
BENCHMARK(decode<readSdlImage, background>)->Name("sdl_image/background")->Unit(benchmark::kMillisecond);
BENCHMARK(decode<readSdlImage, everyPicture>)->Name("sdl_image/every_sprite")->Unit(benchmark::kMillisecond);
#endif

}  // namespace
