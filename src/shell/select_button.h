#pragma once

#include "platform/component_registry.h"

namespace zipai::shell {

// Keeps the keyboard and gamepad focus of a menu or panel: gives it to the panel's button when the panel
// is shown, remembers where it was, gives it back on request, and refills an empty focus if asked to.
class SelectionKeeperCore : public Component {
  public:
    SceneNode selectedButton;
    SceneNode previousButton;
    bool forceSelect = false;

    void onEnable() override;
    void onFrame() override;

    void RevertSelection();

  protected:
    SelectionKeeperCore() = default;
    template <class T>
    static void describeCommon(SchemaBuilder<T>& s) {
        s.template field<SceneNode>("selectedButton", &T::selectedButton)
            .template state<SceneNode>("previousButton", &T::previousButton)
            .template field<bool>("forceSelect", &T::forceSelect)
            .op("RevertSelection", &T::RevertSelection);
    }
};

}  // namespace zipai::shell

namespace Tilemix {
class TMXSelectButton : public zipai::shell::SelectionKeeperCore {
  public:
    static void describe(zipai::SchemaBuilder<TMXSelectButton>& s) { describeCommon(s); }
};
}  // namespace Tilemix

namespace Pairboard {
class PBDSelectButton : public zipai::shell::SelectionKeeperCore {
  public:
    static void describe(zipai::SchemaBuilder<PBDSelectButton>& s) { describeCommon(s); }
};
}  // namespace Pairboard
