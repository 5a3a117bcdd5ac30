#pragma once

#include <string>
#include <string_view>

#include "platform/engine.h"

// The puzzle screen's interstitial advertisement: made and loaded when the screen starts, offered when
// the game ends.
namespace zipai::play {

// Fields used: `interstitial` (InterstitialHandle), `request` (AdRequest). The ad unit is a game-wide
// setting named `unitSettingKey`; `placeholderUnit` serves until content configures one.
template <class C>
void createInterstitial(C& c, std::string_view unitSettingKey, const std::string& placeholderUnit) {
    AdService& ads = c.engine().ads();
    c.interstitial = ads.createInterstitial(c.engine().setting(unitSettingKey, placeholderUnit));
    c.request = ads.buildRequest({{"max_ad_content_rating", "T"}});
    ads.loadInterstitial(c.interstitial, c.request);
}

// Shows the interstitial when it has loaded; otherwise asks for it again with the kept request.
template <class C>
void offerInterstitial(C& c) {
    AdService& ads = c.engine().ads();
    if (ads.isInterstitialLoaded(c.interstitial))
        ads.showInterstitial(c.interstitial);
    else
        ads.loadInterstitial(c.interstitial, c.request);
}

}  // namespace zipai::play
