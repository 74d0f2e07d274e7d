/*
 * Runs one mediated interstitial at a time: load() creates a view for a zone and connects its load
 * signals, and show() connects the click and close signals. Outcomes are reported through
 * _handleEvent, and a failed load or a close then cleans up for the next load. The ad manager
 * decides whether loading may start and is told when it begins and ends.
 */
#include "interstitials/ads/MPInterstitial.h"

#include "core/log/Logger.h"
#include "core/native/AdEvent.h"
#include "core/native/IAdManager.h"
#include "core/native/IKeyboardManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "ui/MobileUIUtils.h"

namespace qx {

namespace {
void resetFullScreen() {
    if (auto registry = NativeServiceRegistry::instance())
        if (const auto& keyboard = registry->keyboardManager()) keyboard->resetFullScreen(MobileUIUtils::isExtraTallScreen());
}
}  // namespace

MPInterstitial::MPInterstitial(std::shared_ptr<IAdMediationBridge> bridge, IAdManager& adManager)
    : BaseAd("mopub", TYPE_INTERSTITIAL, *this), _bridge(std::move(bridge)), _adManager(adManager) {}

// Disconnecting comes first so that disposing the view cannot call back into a half-destroyed
// object.
MPInterstitial::~MPInterstitial() {
    disconnect();
    if (_interstitialView) _interstitialView->dispose();
}

void MPInterstitial::load(const std::string& zoneId) {
    if (!_adManager.getAdShouldLoad()) return;
    // A repeated request for the same zone is ignored while its view exists, whether that is still
    // loading or ready.
    if (_interstitialView && _currentAdZone == zoneId) return;
    if (_currentAdZone) Logger::warn("MPInterstitial", "loading a new interstitial over an existing one");
    _cleanup();
    _currentAdZone = zoneId;
    _interstitialView = _bridge->createInterstitial(zoneId);
    // The zone stays set here, but a retry is not skipped, as the test above also needs a view.
    if (!_interstitialView) return;
    _loaded = _interstitialView->loaded.add([this] {
        _adManager.setAdIsLoading(false);
        _adEventData = _interstitialView->data();
        _handleEvent(AdEvent::LOAD_SUCCESS);
    });
    _loadFailed = _interstitialView->loadFailed.add([this] {
        _adManager.setAdIsLoading(false);
        _adEventData = _interstitialView->data();
        // The report precedes the clean-up, which would erase the zone, id and data it sends.
        _handleEvent(AdEvent::LOAD_FAILURE);
        _cleanup();
    });
    _interstitialView->setKeywords(_userInfo);
    _adManager.setAdIsLoading(true);
    // This sets the new ad id and start time, so it must come before load(), whose result may be
    // signalled at once.
    _handleEvent(AdEvent::WILL_LOAD);
    _interstitialView->load();
}

void MPInterstitial::show() {
    if (!_interstitialView) return _handleEvent(AdEvent::CANNOT_SHOW);
    if (!_interstitialView->isReady()) return _handleEvent(AdEvent::NOT_READY);
    _clicked = _interstitialView->clicked.add([this] { _handleEvent(AdEvent::WAS_CLICKED); });
    _closed = _interstitialView->closed.add([this] {
        _handleEvent(AdEvent::WAS_CLOSED);
        _cleanup();
    });
    _handleEvent(AdEvent::WILL_SHOW);
    _interstitialView->show();
    resetFullScreen();
}

bool MPInterstitial::ready() { return _interstitialView && _interstitialView->isReady(); }

// The keywords are remembered even without a view, and load() applies them to the next one.
void MPInterstitial::setupUserInfo(const std::string& keywords) {
    if (keywords == _userInfo) return;
    _userInfo = keywords;
    if (_interstitialView) _interstitialView->setKeywords(_userInfo);
}

void MPInterstitial::disconnect() {
    _loaded.disconnect();
    _loadFailed.disconnect();
    _clicked.disconnect();
    _closed.disconnect();
}

// Moving the view out leaves the pointer null, so ready() turns false and load() accepts the same
// zone again.
void MPInterstitial::_cleanup() {
    disconnect();
    if (_interstitialView) {
        // Kept until the next clean-up: the report that runs this may still be on its signal.
        _retired = std::move(_interstitialView);
        _retired->dispose();
    }
    BaseAd::_cleanup();
}

}  // namespace qx
