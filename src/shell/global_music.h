#pragma once

#include <string>

#include "platform/component_registry.h"

namespace zipai::shell {

// The background music that carries over from screen to screen: the first music node stays for the
// rest of the run, and a later screen's own music node drops itself so the music plays on unbroken.
// The node's AudioSource plays the clip (content sets it to start when shown).
class CarriedMusic : public Component {
  public:
    std::string musicTag = "Music";
    float instanceTime = 0.0f;

    void onCreate() override;
    void onSetup() override;

  protected:
    CarriedMusic() = default;
    template <class T>
    static void describeCommon(SchemaBuilder<T>& s) {
        s.template field<std::string>("musicTag", &T::musicTag)
            .template state<float>("instanceTime", &T::instanceTime);
    }
};

}  // namespace zipai::shell

namespace Tilemix {
class TMXGlobalMusic : public zipai::shell::CarriedMusic {
  public:
    static void describe(zipai::SchemaBuilder<TMXGlobalMusic>& s) { describeCommon(s); }
};
}  // namespace Tilemix

namespace Pairboard {
class PBDGlobalMusic : public zipai::shell::CarriedMusic {
  public:
    static void describe(zipai::SchemaBuilder<PBDGlobalMusic>& s) { describeCommon(s); }
};
}  // namespace Pairboard
