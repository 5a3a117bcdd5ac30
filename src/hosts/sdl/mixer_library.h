#pragma once

#include <string>

#include <SDL_mixer.h>

#ifdef ZIPAI_LATE_SOUND_LIBRARIES
#include "hosts/sdl/late_library.h"
#endif

namespace zipai::sdl {

// The SDL_mixer functions the game's sound uses. The desktop loads the library the first time the sound
// device is opened (after the first frame): with its codecs it is thirty-odd libraries the program would
// otherwise load before it shows anything. A build that links the mixer (the browser's) points at it.
#define ZIPAI_MIXER_FUNCTIONS(X) \
    X(Mix_OpenAudio)             \
    X(Mix_QuerySpec)             \
    X(Mix_CloseAudio)            \
    X(Mix_AllocateChannels)      \
    X(Mix_ReserveChannels)       \
    X(Mix_GroupChannels)         \
    X(Mix_GroupAvailable)        \
    X(Mix_GroupOldest)           \
    X(Mix_LoadWAV)               \
    X(Mix_QuickLoad_RAW)         \
    X(Mix_FreeChunk)             \
    X(Mix_PlayChannel)           \
    X(Mix_HaltChannel)           \
    X(Mix_Playing)               \
    X(Mix_Volume)

struct MixerLibrary {
#define ZIPAI_MIXER_POINTER(name) decltype(&::name) name = nullptr;
    ZIPAI_MIXER_FUNCTIONS(ZIPAI_MIXER_POINTER)
#undef ZIPAI_MIXER_POINTER
};

// The mixer, loaded on the first call (from any thread); nullptr and `why` when it cannot be.
inline const MixerLibrary* mixerLibrary(std::string& why) {
#ifdef ZIPAI_LATE_SOUND_LIBRARIES
    struct Loaded {
        LateLibrary library{"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", "libSDL2_mixer-2.0.0.dylib",
                            "SDL2_mixer.dll"};
        MixerLibrary functions;
        bool complete = findAll();

        bool findAll() {
            bool found = library.loaded();
#define ZIPAI_MIXER_FIND(name) found = found && library.find(functions.name, #name);
            ZIPAI_MIXER_FUNCTIONS(ZIPAI_MIXER_FIND)
#undef ZIPAI_MIXER_FIND
            return found;
        }
    };
    static Loaded loaded;
    if (!loaded.complete) {
        why = "SDL_mixer could not be loaded: " + loaded.library.why();
        return nullptr;
    }
    return &loaded.functions;
#else
    (void)why;
    static const MixerLibrary linked{
#define ZIPAI_MIXER_LINKED(name) &::name,
        ZIPAI_MIXER_FUNCTIONS(ZIPAI_MIXER_LINKED)
#undef ZIPAI_MIXER_LINKED
    };
    return &linked;
#endif
}

}  // namespace zipai::sdl
