/*
 * Loads espeak-ng at run time and hands out its functions as one table, complete or not at all.
 */
#include "hosts/sdl/espeak_library.h"

#include "hosts/sdl/late_library.h"

namespace zipai::sdl {

const EspeakLibrary* espeakLibrary(std::string& why) {
    struct Loaded {
        LateLibrary library{"libespeak-ng.so.1", "libespeak-ng.so", "libespeak-ng.1.dylib",
                            "libespeak-ng.dll"};
        EspeakLibrary functions;
        // Members initialise in order, so the library and table are ready here.
        bool complete = library.loaded() && library.find(functions.initialize, "espeak_Initialize") &&
                        library.find(functions.setSynthCallback, "espeak_SetSynthCallback") &&
                        library.find(functions.setVoiceByName, "espeak_SetVoiceByName") &&
                        library.find(functions.synth, "espeak_Synth");
    };
    // Built once, even with several threads calling; a failure is kept too and not tried again.
    static Loaded loaded;
    if (!loaded.complete) {
        why = "espeak-ng could not be loaded: " + loaded.library.why();
        return nullptr;
    }
    return &loaded.functions;
}

}  // namespace zipai::sdl
