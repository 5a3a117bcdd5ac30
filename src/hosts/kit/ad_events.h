#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/services.h"

namespace zipai::kit {

// The fields of the ad events every host's network traces, written in one place so that a trace reads
// the same whichever host (the headless recorder, the placeholder network) ran the game.
nlohmann::json bannerCreatedFields(const std::string& adUnit, BannerSize size, AdPosition position);
nlohmann::json interstitialLoadFields(InterstitialHandle interstitial, const AdRequest& request);

}  // namespace zipai::kit
