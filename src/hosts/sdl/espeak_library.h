#pragma once

#include <string>

#include <espeak-ng/speak_lib.h>

namespace zipai::sdl {

// The espeak-ng functions speech uses, loaded the first time a voice is prepared (on the speech worker,
// after the first frame) instead of when the program starts.
struct EspeakLibrary {
    decltype(&::espeak_Initialize) initialize = nullptr;
    decltype(&::espeak_SetSynthCallback) setSynthCallback = nullptr;
    decltype(&::espeak_SetVoiceByName) setVoiceByName = nullptr;
    decltype(&::espeak_Synth) synth = nullptr;
};

// espeak-ng, loaded on the first call; nullptr and `why` when it cannot be.
const EspeakLibrary* espeakLibrary(std::string& why);

}  // namespace zipai::sdl
