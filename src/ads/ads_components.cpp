/*
 * Adds the banner controller to the component registry under a string name.
 */
#include "ads/ads_components.h"

#include "ads/banner_ad_controller.h"

namespace zipai {

void registerAdsComponents(ComponentRegistry& registry) {
    registry.add<ads::BannerAdController>("BannerAdController");
}

}  // namespace zipai
