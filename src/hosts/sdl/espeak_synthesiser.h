#pragma once

#include <string>

#include "hosts/kit/speech_queue.h"

namespace zipai::sdl {

struct EspeakLibrary;
using kit::Pcm;
using kit::Synthesiser;

// espeak-ng synthesising into memory (no audio device of its own). espeak-ng keeps global state: make one
// and use it from one thread.
class EspeakSynthesiser : public Synthesiser {
  public:
    std::string prepare() override;
    std::string synthesise(const std::string& text, const std::string& voice, Pcm& out,
                           const std::function<bool()>& cancelled) override;

  private:
    const EspeakLibrary* espeak_ = nullptr;
    int sampleRate_ = 0;
    std::string voice_;
    std::string failedVoice_;
};

}  // namespace zipai::sdl
