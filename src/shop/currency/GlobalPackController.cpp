/*
 * Holds one bundle, times its removal and keeps the carousel slide in step with it. Player data
 * arrives through updatePack, which takes or drops the bundle and then refreshes the slide; the
 * expiry timer ends in clearCurrentOffer.
 */
#include "shop/currency/GlobalPackController.h"

#include <cmath>
#include <memory>

#include "app/GameServiceFactories.h"
#include "core/log/Logger.h"
#include "core/util/TimeUtil.h"
#include "server/ICarouselController.h"

namespace qx {

namespace {

// The game object makes the controller at start-up; it is installed while the game keeps it.
const bool globalPackControllerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("globalPackController", [](Game&) {
    GameServiceFactories::Made made;
    made.object = std::make_shared<GlobalPackController>();
    return made;
});

}  // namespace

GlobalPackController* GlobalPackController::instance() {
    // Null too when the installed controller is of another class.
    return dynamic_cast<GlobalPackController*>(IGlobalPackController::installed());
}

GlobalPackController::GlobalPackController() { IGlobalPackController::install(this); }

GlobalPackController::~GlobalPackController() {
    // The timer's callback holds a bare this, so it must not outlive the controller.
    _clearing.cancel();
    _life.end();
    // A controller installed after this one stays in place.
    if (IGlobalPackController::installed() == this) IGlobalPackController::install(nullptr);
}

void GlobalPackController::updatePack(const Value& currentPack) {
    if (currentPack.isObject()) {
        // While a bundle is held, new data neither replaces it nor restarts its timer.
        if (!_currentPack) {
            _currentPack = GlobalPack::create(currentPack);
            _currentPack->updateLocalEquivalentPrice()->onError([](const Value& error) {
                Logger::warn("GlobalPackController: " + error.toText());
            });
            // Whole seconds, cut toward zero: 90.7 seconds left give a delay of 90000 ms.
            const double left = std::trunc(_currentPack->offerExpiration - TimeUtil::serverTime());
            if (left != 0) {
                // A past expiry clears on the next frame.
                const TimeMs delay = left < 0 ? 0 : static_cast<TimeMs>(left) * 1000;
                _clearing = Loop::current().setTimeout(delay, [this] { clearCurrentOffer(); });
            }
        }
    } else {
        _clearing.cancel();
        _currentPack.reset();
    }
    updateCarousel();
}

void GlobalPackController::updateCarousel() {
    ICarouselController* carousel = ICarouselController::installed();
    if (!carousel) return;
    // hasOfferEnded() is also true without a bundle, which is what lets the other branch use
    // _currentPack unchecked.
    if (hasOfferEnded())
        carousel->removeBundleFromCarousel();
    else
        carousel->updateCarouselForBundle(_currentPack->globalId, _currentPack->source());
}

bool GlobalPackController::hasOfferEnded() const {
    return !_currentPack || _currentPack->offerExpiration < TimeUtil::serverTime();
}

void GlobalPackController::clearCurrentOffer() {
    _clearing.cancel();
    _currentPack.reset();
    if (ICarouselController* carousel = ICarouselController::installed()) carousel->removeBundleFromCarousel();
}

}  // namespace qx
