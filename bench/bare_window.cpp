// The least a program can do to show the start menu's texts: an SDL window, the renderer the game would
// pick, each text rendered once with SDL_ttf, one frame presented. scripts/bench_startup.sh starts it in
// turn with the game and prints the game's time to its first frame as a ratio of this one's.
//   bare_window REPORT FONT_FILE FONT_INDEX SIZE TEXT [SIZE TEXT ...]
// SIZE is in canvas units of a 720 x 1280 canvas, scaled to the window as the game scales it. REPORT gets
// first_frame_ns=, the wall clock (ns since the epoch) when the frame was presented.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// As the game decides: a GPU renderer when the machine has a render node, else SDL's software one.
bool haveGpu() {
    if (const char* choice = std::getenv("ZIPAI_RENDERER"); choice && *choice)
        return std::string(choice) != "software";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6 || (argc - 4) % 2 != 0) {
        std::fprintf(stderr, "usage: bare_window REPORT FONT_FILE FONT_INDEX SIZE TEXT [SIZE TEXT ...]\n");
        return 2;
    }
    const bool gpu = haveGpu();
    if (!gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int h = std::max(320, static_cast<int>(usable.h * 0.92));
    const int w = h * 720 / 1280;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = nullptr;
    if (window && gpu)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    const float scale = static_cast<float>(h) / 1280.0f;
    SDL_SetRenderDrawColor(renderer, 23, 62, 76, 255);
    SDL_RenderClear(renderer);
    TTF_Font* font = nullptr;
    int y = h / 8;
    for (int i = 4; i + 1 < argc; i += 2) {
        const int px = std::max(1, static_cast<int>(std::atof(argv[i]) * scale + 0.5f));
        if (!font)
            font = TTF_OpenFontIndex(argv[2], px, std::atol(argv[3]));
        else
            TTF_SetFontSize(font, px);
        if (!font) {
            std::fprintf(stderr, "bare_window: %s\n", TTF_GetError());
            return 1;
        }
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, argv[i + 1], SDL_Color{255, 255, 255, 255});
        if (!text) continue;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
        SDL_Rect at{(w - text->w) / 2, y, text->w, text->h};
        SDL_RenderCopy(renderer, texture, nullptr, &at);
        y += text->h + h / 40;
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(text);
    }
    SDL_RenderPresent(renderer);
    using namespace std::chrono;
    const long long ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    if (FILE* report = std::fopen(argv[1], "w")) {
        std::fprintf(report, "first_frame_ns=%lld\n", ns);
        std::fclose(report);
    }
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
