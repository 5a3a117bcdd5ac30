#pragma once

#include "platform/component_registry.h"
#include "platform/services.h"

namespace zipai::ads {

// The one bottom banner of the app, shared by every screen that carries this component, and the life of
// the speech service: started with each such screen, shut down when the app quits. Escape quits here.
class BannerAdController : public Component {
  public:
    // Class-wide: one banner serves every screen and survives screen changes.
    struct ClassWide {
        BannerHandle bannerView = 0;   // none before the first request and after a failed load
        int init = 0;                  // 1 once the ad service has been initialised
        BannerSize adaptiveSize;       // computed once, at initialisation
        AdService* service = nullptr;  // the service the banner belongs to, for the failure handler
    };

    static void describe(SchemaBuilder<BannerAdController>& s);

    void onSetup() override;
    void onFrame() override;
    void onAppQuit() override;

    // The ad service calls this when the banner fails to load; it may run after its screen is gone.
    static void HandleOnAdFailedToLoad(const AdSender& sender, const AdError& args);

    static const ClassWide& classWide() { return shared_; }
    // Each test builds engines of its own in one process; a real run never resets.
    static void resetForTests();

  private:
    void RequestBanner();
    static ClassWide shared_;
};

// Until content/settings.json names the real unit.
inline constexpr const char* kPlaceholderBannerUnit = "zipai-test-banner";

}  // namespace zipai::ads
