/*
 * Declining this VIP offer leads to an interstitial ad and then to the main screen. onNoThanks
 * shows a ready ad at once, or puts up the loading screen and lets the ad manager's load result
 * race a timer. endWait closes that wait whichever side wins, and the ways out end in goHome. The
 * _ads lifetime ties the ad callbacks to this object, so they have no effect once it is destroyed.
 */
#include "shop/vip/VipVsAllAdsInterstitial.h"

#include "core/native/IAdManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"
#include "pvp/QuizController.h"
#include "server/IGameHost.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(VipVsAllAdsInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::VipVsAllAdsInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(VipVsAllAdsInterstitial);
QX_REGISTER_INTERFACE(VipVsAllAdsInterstitial, IVipUpsellScreen);

namespace qx {

namespace {

IAdManager* vipVsAllAdsInterstitialAds() {
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->adManager().get() : nullptr;
}

void goHome() {
    if (IGameHost* host = IGameHost::installed()) host->showMainScreen();
}

}  // namespace

VipVsAllAdsInterstitial::VipVsAllAdsInterstitial(Value interstitial)
    : VipOfferInterstitialBase(std::move(interstitial), CLIP, "VIP_VS_ALL_ADS_TITLE", "VIP_VS_ALL_ADS_DESCRIPTION") {}

VipVsAllAdsInterstitial::~VipVsAllAdsInterstitial() { _ads.end(); }

void VipVsAllAdsInterstitial::onNoThanks() {
    // The game flow must not go on: the ad and the home screen come next.
    if (QuizController* quiz = QuizController::instance()) quiz->userHasClosedInterstitial.removeAll();
    trackOffer("decline");
    onClose();
    IAdManager* manager = vipVsAllAdsInterstitialAds();
    if (manager && manager->isInterstitialReady()) {
        showAdThenGoHome();
    } else {
        if (IGameHost* host = IGameHost::installed()) host->showLoadingScreen();
        _showsLoading = true;
        // Where no load result ever comes, the player is not left behind the overlay.
        _loadWait = Loop::current().setTimeout(AD_LOAD_WAIT_MS, [this] {
            endWait();
            goHome();
        });
        // Without an ad manager nothing is requested, and the overlay stays until the timer fires
        // after 10000 ms.
        if (manager) {
            // Connected before loadInterstitials, so a result that arrives during that call is
            // still caught.
            _loadResult = manager->onInterstitialLoadResult().addOnce([this](bool loaded) { onLoadInterstitialResult(loaded); }, _ads);
            manager->loadInterstitials();
        }
    }
    // Fails as soon as the ad or the wait has started, not when it ends.
    _finish->fail(Value("declined"));
}

// Cancelling both sides means that the first to fire silences the other.
void VipVsAllAdsInterstitial::endWait() {
    _loadWait.cancel();
    _loadResult.disconnect();
    if (!_showsLoading) return;
    _showsLoading = false;
    if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
}

void VipVsAllAdsInterstitial::onLoadInterstitialResult(bool wasLoaded) {
    endWait();
    if (wasLoaded)
        showAdThenGoHome();
    else
        goHome();
}

void VipVsAllAdsInterstitial::showAdThenGoHome() {
    IAdManager* manager = vipVsAllAdsInterstitialAds();
    if (!manager) return goHome();
    const Guard alive = _ads.guard();
    // The result is ignored, so a failed ad goes home like a shown one.
    manager->showInterstitial()->onResult([alive](const Either&) {
        if (!alive.expired()) goHome();
    });
}

}  // namespace qx
