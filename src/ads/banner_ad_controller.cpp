/*
 * Keeps one bottom banner alive across screens and ties the speech service to the app's life.
 * Setup initialises the ad service the first time and then requests a banner, unless the shared
 * state already holds one. A failed load clears the handle, so the next setup asks again.
 */
#include "ads/banner_ad_controller.h"

#include <charconv>
#include <string>

#include "platform/engine.h"

namespace zipai::ads {

namespace {

int canvasWidth(Engine& engine) {
    // A copy: with the key absent, setting() returns the temporary fallback, gone after this line.
    const std::string text = engine.setting("canvas.width", "720");
    int width = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
    // The whole text must be a positive number: "720px" stops early, "0" and "-5" fail the range,
    // and an overflow sets error.
    if (error != std::errc{} || end != text.data() + text.size() || width <= 0) {
        engine.log().warnOnce("canvas.width",
                              "setting canvas.width \"" + text + "\" is not a width; using 720");
        return 720;
    }
    return width;
}

}  // namespace

BannerAdController::ClassWide BannerAdController::shared_;

void BannerAdController::resetForTests() {
    shared_ = ClassWide{};
}

void BannerAdController::describe(SchemaBuilder<BannerAdController>&) {}

void BannerAdController::onSetup() {
    engine().speech().initialize("en-US", "");
    AdService& ads = engine().ads();
    // Set before RequestBanner, which reads the service from here.
    shared_.service = &ads;
    if (shared_.init == 0) {
        ads.initialize([](const AdInitStatus&) {});
        shared_.init = 1;
        shared_.adaptiveSize = ads.adaptiveBannerSize(canvasWidth(engine()));
    }
    RequestBanner();
}

void BannerAdController::RequestBanner() {
    if (shared_.bannerView != 0) return;
    AdService& ads = *shared_.service;
    shared_.bannerView = ads.createBanner(engine().setting("ads.bannerUnit", kPlaceholderBannerUnit),
                                          shared_.adaptiveSize, AdPosition::Bottom);
    // Subscribed before the load starts, so that a failure reported at once is not missed.
    ads.subscribeLoadFailure(shared_.bannerView, &BannerAdController::HandleOnAdFailedToLoad);
    ads.loadBanner(shared_.bannerView, ads.buildRequest({}));
}

void BannerAdController::HandleOnAdFailedToLoad(const AdSender&, const AdError&) {
    if (!shared_.service) return;
    // Unsubscribing needs the handle, so it comes before the handle is cleared.
    shared_.service->unsubscribeLoadFailure(shared_.bannerView, &BannerAdController::HandleOnAdFailedToLoad);
    if (shared_.bannerView != 0) {
        shared_.service->destroyBanner(shared_.bannerView);
        shared_.bannerView = 0;
    }
}

void BannerAdController::onFrame() {
    if (engine().input().escapeReleased()) engine().quit();
}

void BannerAdController::onAppQuit() {
    engine().speech().shutdown();
}

}  // namespace zipai::ads
