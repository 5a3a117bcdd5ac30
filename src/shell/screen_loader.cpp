#include "shell/screen_loader.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/web_address.h"
#include "play/scene_helpers.h"

namespace zipai::shell {

void ScreenLoaderCore::onSetup() {
    gameController = engine().tree().findWithTag("GameController");
    if (!soundSource) soundSource = engine().tree().findWithTag(soundSourceTag);
}

void ScreenLoaderCore::request(std::string_view executeOperation) {
    engine().setTimeScale(1.0f);
    play::playOnce(soundSource, soundLoad);
    // A delay that is not a number would never come due; the request then runs at the next frame.
    float delay = std::isfinite(loadDelay) ? loadDelay : 0.0f;
    invoke(executeOperation, delay);
}

void ScreenLoaderCore::LoadLevel() {
    request("ExecuteLoadLevel");
}
void ScreenLoaderCore::RestartLevel() {
    request("ExecuteRestartLevel");
}
void ScreenLoaderCore::LoadURL() {
    request("ExecuteLoadURL");
}

void ScreenLoaderCore::StartGame() {
    // A loader on the controller's own node would receive its own message again: deliver it once.
    if (sendingStartGame_ || !gameController) return;
    sendingStartGame_ = true;
    engine().sendMessage(gameController, "StartGame");
    sendingStartGame_ = false;
}

// The screen loader refuses an empty name or one that matches no screen, and says so; the screen stays.
void ScreenLoaderCore::ExecuteLoadLevel() {
    engine().screens().load(levelName);
}

void ScreenLoaderCore::ExecuteRestartLevel() {
    std::string active = engine().screens().activeName();
    engine().screens().load(active);
}

void ScreenLoaderCore::ExecuteLoadURL() {
    WebAddress checked = checkWebAddress(urlName);
    if (!checked.ok()) {
        engine().log().warn("web address \"" + urlName.substr(0, 200) + "\" not opened (" + node().path() +
                            "): " + checked.refusal);
        return;
    }
    engine().openUrl(checked.address);
}

void ScreenLoaderCore::checkContent(std::vector<ContentProblem>& out) const {
    if (!std::isfinite(loadDelay) || loadDelay < 0.0f)
        out.push_back({false, "loadDelay must be a number of seconds, 0 or more"});
    if (!urlName.empty()) {
        if (WebAddress checked = checkWebAddress(urlName); !checked.ok())
            out.push_back({false, "urlName \"" + urlName.substr(0, 200) +
                                      "\" would not be opened: " + checked.refusal});
    }
    if (!levelName.empty()) {
        ScreenSource* screens = engine().screenSource();
        if (screens && !screens->has(levelName))
            out.push_back({true, "levelName \"" + levelName + "\" names no screen of the content"});
    }
}

}  // namespace zipai::shell

namespace Tilemix {

void TMXLoadLevel::ExitGame() {
    engine().quit();
}

}  // namespace Tilemix
