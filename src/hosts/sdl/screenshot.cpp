/*
 * Renders a draw list with no window: renderCanvas paints a new surface through a software
 * renderer, and writeScreenshot passes that surface to writePng and then frees it.
 */
#include "hosts/sdl/screenshot.h"

#include "hosts/sdl/png_file.h"

namespace zipai::sdl {

SDL_Surface* renderCanvas(const DrawList& list, int canvasWidth, int canvasHeight, int width, int height,
                          Log& log, const FontChoice& font, int maxPictureSide) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    {
        // The inner block ends the canvas while the renderer it was built on still exists.
        CanvasRenderer canvas(renderer, log, font.face, font.why);
        canvas.textures().setMaxPictureSide(maxPictureSide);
        canvas.draw(list, kit::fitCanvas(canvasWidth, canvasHeight, width, height));
        // SDL queues draw calls; presenting makes sure they have reached the surface's pixels
        // before it is returned.
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    return surface;
}

std::string writeScreenshot(const DrawList& list, int canvasWidth, int canvasHeight, int width, int height,
                            const std::string& pngPath, Log& log, int maxPictureSide) {
    // No window: should anything start SDL's video, it must not look for a display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Surface* surface = renderCanvas(list, canvasWidth, canvasHeight, width, height, log,
                                        traditionalChineseFont(), maxPictureSide);
    if (!surface) return std::string("could not draw the picture (") + SDL_GetError() + ")";
    std::string problem = writePng(surface, pngPath);
    SDL_FreeSurface(surface);
    // Empty means written and is passed on as it is; "disk full" for a.png becomes "could not
    // write a.png (disk full)".
    return problem.empty() ? problem : "could not write " + pngPath + " (" + problem + ")";
}

}  // namespace zipai::sdl
