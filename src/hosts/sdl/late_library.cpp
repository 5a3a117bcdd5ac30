#include "hosts/sdl/late_library.h"

#include <SDL.h>

namespace zipai::sdl {

LateLibrary::LateLibrary(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if ((handle_ = SDL_LoadObject(name))) {
            name_ = name;
            return;
        }
        // The first name's failure says the most (the later ones are only there for unusual installs).
        if (why_.empty()) why_ = SDL_GetError();
    }
}

void* LateLibrary::address(const char* name) {
    if (!handle_) return nullptr;
    void* found = SDL_LoadFunction(handle_, name);
    if (!found) why_ = name_ + " has no " + name;
    return found;
}

}  // namespace zipai::sdl
