/*
 * Declares the state and schema that both families' sound toggles share. currentState is the value
 * in force: it is loaded from the preference under playerPref, flipped by ToggleSound and pushed
 * out by SetSound. The subclasses add only a type of their own for registration.
 */
#pragma once

#include <string>

#include "platform/component_registry.h"
#include "play/prefs_keys.h"

namespace zipai::shell {

// A button that switches a tagged audio node between two volumes, keeps the choice in the preferences
// and shows it by its opacity (full when on).
class SoundToggleCore : public Component {
  public:
    std::string soundObjectTag = "Sound";
    // A node set by content wins; the tag is used only while this is empty.
    SceneNode soundObject;
    // Toggles with the same key read the same stored volume when they are created.
    std::string playerPref = std::string(prefs::kSoundVolume);
    // Replaced in onCreate. The 1 here counts only when there is neither a stored value nor an
    // audio source to take one from.
    float currentState = 1.0f;
    // Also the mark for "on": the image is fully opaque only when currentState equals it exactly.
    float volumeOn = 1.0f;
    float volumeOff = 0.0f;

    void onCreate() override;

    void SetSound();
    void ToggleSound();
    void StartSound();

  protected:
    SoundToggleCore() = default;
    template <class T>
    static void describeCommon(SchemaBuilder<T>& s) {
        s.template field<std::string>("soundObjectTag", &T::soundObjectTag)
            .template field<SceneNode>("soundObject", &T::soundObject)
            .template field<std::string>("playerPref", &T::playerPref)
            .template state<float>("currentState", &T::currentState)
            .template field<float>("volumeOn", &T::volumeOn)
            .template field<float>("volumeOff", &T::volumeOff)
            .op("SetSound", &T::SetSound)
            .op("ToggleSound", &T::ToggleSound)
            .op("StartSound", &T::StartSound)
            .check([](const T& c, std::vector<ContentProblem>& out) {
                if (c.playerPref.empty())
                    out.push_back({true, "playerPref is empty: the setting is stored under \"\""});
            });
    }

  private:
    // Does nothing once the node is found, so SetSound can call it each time and still pick up a
    // node that was missing earlier.
    void resolveSoundObject();
};

}  // namespace zipai::shell

namespace Tilemix::Types {
class TMXToggleSound : public zipai::shell::SoundToggleCore {
  public:
    static void describe(zipai::SchemaBuilder<TMXToggleSound>& s) { describeCommon(s); }
};
}  // namespace Tilemix::Types

namespace Pairboard::Types {
class PBDToggleSound : public zipai::shell::SoundToggleCore {
  public:
    static void describe(zipai::SchemaBuilder<PBDToggleSound>& s) { describeCommon(s); }
};
}  // namespace Pairboard::Types
