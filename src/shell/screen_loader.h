/*
 * Takes the player off a screen in two steps. LoadLevel, RestartLevel and LoadURL set the time
 * scale to 1, play soundLoad and schedule the matching Execute method by name after loadDelay;
 * that method then does the work. StartGame has no delay and sends its message to gameController
 * at once. The subclasses pass their own type to describeCommon, which registers the shared
 * members for each.
 */
#pragma once

#include <string>
#include <string_view>

#include "platform/component_registry.h"

namespace zipai::shell {

// What both families' screen loaders share: the buttons of a screen call it to leave the screen, reload
// it, open a web address or start the game. Each family's class adds its name (and TMX its ExitGame).
class ScreenLoaderCore : public Component {
  public:
    float loadDelay = 1.0f;
    std::string urlName;
    // Read when the delay is over, not at the click. A restart ignores it and reloads the active
    // screen.
    std::string levelName;
    SoundClip soundLoad;
    std::string soundSourceTag = "Sound";
    SceneNode soundSource;
    // Looked up again at each onSetup, replacing what it held; soundSource is searched for only
    // while it is empty.
    SceneNode gameController;

    void onSetup() override;

    void LoadLevel();
    void RestartLevel();
    void LoadURL();
    void StartGame();
    void ExecuteLoadLevel();
    void ExecuteRestartLevel();
    void ExecuteLoadURL();

  protected:
    ScreenLoaderCore() = default;
    // The Execute names below are the strings request() is given, so rename them in both places.
    template <class T>
    static void describeCommon(SchemaBuilder<T>& s) {
        s.template field<float>("loadDelay", &T::loadDelay)
            .template field<std::string>("urlName", &T::urlName)
            .template field<std::string>("levelName", &T::levelName)
            .template field<SoundClip>("soundLoad", &T::soundLoad)
            .template field<std::string>("soundSourceTag", &T::soundSourceTag)
            .template field<SceneNode>("soundSource", &T::soundSource)
            .template state<SceneNode>("gameController", &T::gameController)
            .op("LoadLevel", &T::LoadLevel)
            .op("RestartLevel", &T::RestartLevel)
            .op("LoadURL", &T::LoadURL)
            .op("StartGame", &T::StartGame)
            .op("ExecuteLoadLevel", &T::ExecuteLoadLevel)
            .op("ExecuteRestartLevel", &T::ExecuteRestartLevel)
            .op("ExecuteLoadURL", &T::ExecuteLoadURL)
            .check([](const T& c, std::vector<ContentProblem>& out) { c.checkContent(out); });
    }
    // An empty urlName or levelName is not reported. A bad delay or address is pushed with false,
    // an unknown screen with true.
    void checkContent(std::vector<ContentProblem>& out) const;

  private:
    void request(std::string_view executeOperation);
    bool sendingStartGame_ = false;
};

}  // namespace zipai::shell

namespace Tilemix {

class TMXLoadLevel : public zipai::shell::ScreenLoaderCore {
  public:
    static void describe(zipai::SchemaBuilder<TMXLoadLevel>& s) {
        describeCommon(s);
        s.op("ExitGame", &TMXLoadLevel::ExitGame);
    }
    void ExitGame();
};

}  // namespace Tilemix

namespace Pairboard {

class PBDLoadLevel : public zipai::shell::ScreenLoaderCore {
  public:
    static void describe(zipai::SchemaBuilder<PBDLoadLevel>& s) { describeCommon(s); }
};

}  // namespace Pairboard
