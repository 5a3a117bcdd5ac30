/*
 * Builds the JSON fields of banner and interstitial trace events from the arguments alone.
 */
#include "hosts/kit/ad_events.h"

namespace zipai::kit {

nlohmann::json bannerCreatedFields(const std::string& adUnit, BannerSize size, AdPosition position) {
    return {{"unit", adUnit},
            {"width", size.width},
            {"height", size.height},
            {"position", position == AdPosition::Bottom ? "bottom" : "top"}};
}

nlohmann::json interstitialLoadFields(InterstitialHandle interstitial, const AdRequest& request) {
    // Starts as an object, so a request without extras traces {} and not null.
    nlohmann::json extras = nlohmann::json::object();
    for (const auto& [k, v] : request.extras)
        extras[k] = v;
    return {{"interstitial", interstitial}, {"extras", extras}};
}

}  // namespace zipai::kit
