/*
 * Keeps one process-wide offer wall loaded: it forwards the bridge's callbacks as ad events and
 * starts a new load after a close or a failure. load() resets the failure count and enters
 * startLoad, which the callbacks and the pause timer enter again later. The bridge has to be
 * installed before instance() first builds the wall.
 */
#include "interstitials/ads/TJOfferWall.h"

#include "core/native/AdEvent.h"
#include "core/native/IKeyboardManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "platform/InstanceResets.h"
#include "server/SessionProxy.h"
#include "ui/MobileUIUtils.h"

namespace qx {

namespace {
std::shared_ptr<IAdMediationBridge>& installedBridge() {
    static std::shared_ptr<IAdMediationBridge> bridge;
    return bridge;
}
std::shared_ptr<TJOfferWall>& theWall() {
    static std::shared_ptr<TJOfferWall> wall;
    return wall;
}
const InstanceResets::Registration tjOfferWallResetRegistration(InstanceResets::Game, &TJOfferWall::resetInstance);
}  // namespace

std::shared_ptr<TJOfferWall> TJOfferWall::instance() {
    auto& wall = theWall();
    if (!wall) wall = std::make_shared<TJOfferWall>(installedBridge());
    return wall;
}

void TJOfferWall::setBridge(std::shared_ptr<IAdMediationBridge> bridge) { installedBridge() = std::move(bridge); }

void TJOfferWall::resetInstance() {
    // Drops the wall and its bridge together, so the next instance() needs setBridge again first.
    theWall().reset();
    installedBridge().reset();
}

TJOfferWall::TJOfferWall(std::shared_ptr<IAdMediationBridge> bridge)
    : BaseAd("tapjoy", TYPE_OFFERWALL, *this), _bridge(std::move(bridge)) {}

TJOfferWall::~TJOfferWall() = default;

// An explicit load starts with a clean count and cancels a running pause, so it does not wait
// behind earlier failures.
void TJOfferWall::load(const std::string&) {
    _failuresInARow = 0;
    _reloadPause.cancel();
    startLoad();
}

void TJOfferWall::startLoad() {
    if (!_offerwall) {
        _isReady = false;
        if (_bridge) _offerwall = _bridge->offerWall();
        // Without a bridge or wall this ends with no event at all.
        if (!_offerwall) return;
        // Loaded and ready are separate steps; _isReady waits for the second.
        _offerwall->didLoad.add([this] {
            _failuresInARow = 0;
            _handleEvent(AdEvent::LOAD_SUCCESS);
        }, _lifetime);
        _offerwall->didBecomeReady.add([this] {
            _isReady = true;
            _handleEvent(AdEvent::READY);
        }, _lifetime);
        _offerwall->didFailToLoad.add([this] {
            _handleEvent(AdEvent::LOAD_FAILURE);
            _cleanup();
            reloadAfterFailure();
        }, _lifetime);
        _offerwall->didDisappear.add([this] {
            _handleEvent(AdEvent::WAS_CLOSED);
            _cleanup();
            startLoad();
        }, _lifetime);
    }
    // The current player's id at every load, so that rewards go to whoever plays now.
    _offerwall->setUserId(SessionProxy::instance().getUserId().value_or(""));
    if (!_offerwall->isReady()) {
        _handleEvent(AdEvent::WILL_LOAD);
        _offerwall->load();
    }
}

// Retries at once until MAX_RELOADS failures in a row, then pauses for RELOAD_PAUSE_MS and counts
// from zero. With a limit of 3, the first two failures reload immediately and the third waits.
void TJOfferWall::reloadAfterFailure() {
    if (++_failuresInARow < MAX_RELOADS) return startLoad();
    _reloadPause = Loop::current().setTimeout(RELOAD_PAUSE_MS, [this] {
        _failuresInARow = 0;
        startLoad();
    });
}

void TJOfferWall::show() {
    // No wall and a wall that is not ready are reported as different events.
    if (!_offerwall) return _handleEvent(AdEvent::CANNOT_SHOW);
    if (!_offerwall->isReady()) return _handleEvent(AdEvent::NOT_READY);
    _handleEvent(AdEvent::WILL_SHOW);
    _offerwall->show();
    if (auto registry = NativeServiceRegistry::instance())
        if (const auto& keyboard = registry->keyboardManager()) keyboard->resetFullScreen(MobileUIUtils::isExtraTallScreen());
}

}  // namespace qx
