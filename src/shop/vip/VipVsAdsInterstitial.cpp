/*
 * Runs the ad card through its checks in order: consent, VIP status, then whether an ad is ready.
 * With no ad ready it enters a waiting state made of the close timer, the loading overlay and the
 * load connection, which stopWaiting and removeCloseButton help take down. Endings meet in
 * onClose, which completes finish, except that an ad shown after a wait leads to the main screen
 * instead. The _ads lifetime keeps late ad and load results from reaching a destroyed screen.
 */
#include "shop/vip/VipVsAdsInterstitial.h"

#include "core/native/IAdManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"
#include "platform/display/Stage.h"
#include "server/IDeviceConsentManager.h"
#include "server/IGameHost.h"
#include "server/UserStatusService.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(VipVsAdsInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::VipVsAdsInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(VipVsAdsInterstitial);
QX_REGISTER_INTERFACE(VipVsAdsInterstitial, IVipUpsellScreen);

namespace qx {

namespace {

IAdManager* ads() {
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->adManager().get() : nullptr;
}

bool isVip() {
    IGameHost* host = IGameHost::installed();
    return host && host->isCurrentUserVip();
}

// Without an installed consent manager this is false, so the ad card goes ahead with no popup.
bool needsAdConsent() {
    IDeviceConsentManager* consent = IDeviceConsentManager::installed();
    return consent && consent->isDeviceLocationInEU() && !UserStatusService::getDidAcceptGDPRAds();
}

// The ad consent popup over this screen; what follows is the popup's.
void askForAdConsent() {
    if (auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed())) screens->showGDPRAdConsentPopUp(isVip());
}

}  // namespace

VipVsAdsInterstitial::VipVsAdsInterstitial(Value interstitial)
    : VipVsAdsInterstitialBase(std::move(interstitial), CARD_CLIP, "CHOICES_TITLE", "SEE_ADS_CHOICE", "TRIAL_VIP_CHOICE") {}

VipVsAdsInterstitial::~VipVsAdsInterstitial() {
    // Ended first, so a late ad result finds its guard expired. The close button needs its own
    // removal because showClose puts it on the stage, not in this screen.
    _ads.end();
    removeCloseButton();
}

void VipVsAdsInterstitial::prepareForTransitionIn() {
    VipVsAdsInterstitialBase::prepareForTransitionIn();
    auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
    if (!screens) return;
    const auto& previous = screens->getPreviousScreenPageTrackingName();
    if (previous && *previous == PAGE_NAME && needsAdConsent()) askForAdConsent();
}

void VipVsAdsInterstitial::onVipClick() {
    UIUtils::playClick();
    VipVsAdsInterstitialBase::onVipClick();
}

void VipVsAdsInterstitial::onAdsClick() {
    UIUtils::playClick();
    trackAction(PROMO_REF, "Ads");
    // The base version is not called, so _chosen stays false and the card can be tapped again
    // after the popup.
    if (needsAdConsent()) {
        askForAdConsent();
        return;
    }
    if (isVip()) {
        onClose();
        return;
    }
    IAdManager* manager = ads();
    const Guard alive = _ads.guard();
    if (manager && manager->isInterstitialReady()) {
        // The outcome is not inspected: a failed show runs the close step just as a finished ad
        // does.
        manager->showInterstitial()->onResult([this, alive](const Either&) {
            if (!alive.expired()) onInterstitialClosed();
        });
        return;
    }
    // The timer and overlay start before the manager check: with no ad manager no load result
    // comes, and the close button is the way out.
    _showClose = Loop::current().setTimeout(SHOW_CLOSE_MS, [this] { showClose(); });
    if (IGameHost* host = IGameHost::installed()) host->showLoadingScreen();
    _showsLoading = true;
    if (!manager) return;
    // Connected before the load starts, so a result reported during that call is not missed.
    _loadResult = manager->onInterstitialLoadResult().addOnce([this](bool loaded) { onLoadInterstitialResult(loaded); }, _ads);
    manager->loadInterstitials();
}

void VipVsAdsInterstitial::onInterstitialClosed() { onClose(); }

void VipVsAdsInterstitial::onLoadInterstitialResult(bool wasLoaded) {
    stopWaiting();
    // Also cancels the timer: a load answered after 1.2 s must not be followed by a close button
    // at 2 s.
    removeCloseButton();
    _loadResult.disconnect();
    if (!wasLoaded) {
        onClose();
        return;
    }
    IAdManager* manager = ads();
    if (!manager) return;
    // The ad was a detour: the game flow is not told, the player goes home.
    const Guard alive = _ads.guard();
    manager->showInterstitial()->onResult([alive](const Either&) {
        if (alive.expired()) return;
        if (IGameHost* host = IGameHost::installed()) host->showMainScreen();
    });
}

void VipVsAdsInterstitial::showClose() {
    _showClose.cancel();
    displayTheCloseButton();
    if (const auto stage = UIUtils::stage(); stage && _closeButton) stage->addChild(_closeButton);
}

void VipVsAdsInterstitial::stopWaiting() {
    // The flag lets onClose call this again after a load result has already taken the overlay
    // down.
    if (!_showsLoading) return;
    _showsLoading = false;
    if (IGameHost* host = IGameHost::installed()) host->removeLoadingScreen();
}

void VipVsAdsInterstitial::removeCloseButton() {
    _showClose.cancel();
    if (_closeButton && _closeButton->parent()) _closeButton->parent()->removeChild(_closeButton.get());
}

void VipVsAdsInterstitial::onClose() {
    // Read before the clean-up, as it decides whether the main screen is shown. Finish completes
    // last, once the overlay, timer and connection are gone.
    const bool fromCloseButton = closeSource() == CloseSource::CloseButton;
    NativeApplicationBackButtonUtil::enableBackButtonForAndroid();
    dropBackKey();
    signalCloseToGameFlow();
    UserStatusService::setUserWasAskedVipVsAds();
    _loadResult.disconnect();
    removeCloseButton();
    stopWaiting();
    if (fromCloseButton)
        if (IGameHost* host = IGameHost::installed()) host->showMainScreen();
    _finish->complete();
}

void VipVsAdsInterstitial::removedFromStage() {
    removeCloseButton();
    VipVsAdsInterstitialBase::removedFromStage();
}

}  // namespace qx
