/*
 * Holds the current refill offer and passes its changes on. Server data enters through updatePack,
 * whether called from outside or with the reply to pingPowerupOffer, and each applied change ends
 * in a packChanged dispatch. getPackToShow only reads, weighing the offer against the server clock
 * and the user's power-ups.
 */
#include "shop/currency/PowerupPackController.h"

#include <memory>

#include "app/Game.h"
#include "app/GameServiceFactories.h"
#include "core/async/TriggerFuture.h"
#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "server/CachedServerCallManager.h"
#include "server/MobileAuthController.h"
#include "server/ServerCallEvent.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx {

namespace {

// The game object makes the controller at start-up; it is installed while the game keeps it.
const bool powerupPackControllerRegistered [[maybe_unused]] = GameServiceFactories::registerFactory("powerupPackController", [](Game&) {
    GameServiceFactories::Made made;
    made.object = std::make_shared<PowerupPackController>();
    return made;
});

}  // namespace

PowerupPackController* PowerupPackController::instance() {
    // Also null when the installed controller is of another class.
    return dynamic_cast<PowerupPackController*>(IPowerupPackController::installed());
}

PowerupPackController::PowerupPackController() {
    IPowerupPackController::install(this);
    MobileAuthController::instance().loggedOut.add(
        [this](bool) {
            // Logout drops the offer without a dispatch, so listeners are not told and have to add
            // themselves again afterwards.
            _currentPack.reset();
            packChanged.removeAll();
        },
        _lifetime);
}

PowerupPackController::~PowerupPackController() {
    // Clears the slot only if this object still holds it, so a controller installed later stays in
    // place.
    if (IPowerupPackController::installed() == this) IPowerupPackController::install(nullptr);
}

PowerupOfferPtr PowerupPackController::getPackToShow(int neededPowerups) const {
    // An offer with nextTime 1000 is held back at server time 999 and may show from 1000 on.
    if (!_currentPack || _currentPack->nextTime > TimeUtil::serverTime()) return nullptr;
    const std::shared_ptr<User> user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    // With nobody signed in the count is 0. For neededPowerups = 1 the offer shows at 0 power-ups
    // and not at 1.
    const int powerups = user ? user->powerups() : 0;
    return powerups < neededPowerups ? _currentPack : nullptr;
}

void PowerupPackController::updatePack(const Value& data) {
    if (!data.isObject()) {
        // Listeners hear of a removal only if there was an offer to remove.
        if (_currentPack) {
            _currentPack.reset();
            packChanged.dispatch();
        }
        return;
    }
    if (!_currentPack) _currentPack = std::make_shared<PowerupOffer>();
    // Changed in place, so whoever already holds the pointer from getPackToShow sees the new
    // values too.
    _currentPack->update(data);
    // The next start shows the same offer.
    CachedServerCallManager::instance().updateClientCache([&data](Value& cached) { cached.set("powerupPack", data); });
    packChanged.dispatch();
}

FuturePtr PowerupPackController::pingPowerupOffer() {
    auto out = std::make_shared<TriggerFuture>();
    const Guard alive = _lifetime.guard();
    ServerCallManager::instance().pingPowerupOffer()->onResult([this, alive, out](const Either& result) {
        if (result.isLeft()) {
            out->fail(result.getLeft());
            return;
        }
        const std::shared_ptr<ServerCallEvent> event = result.getRight().as<ServerCallEvent>();
        const Either parsed = Json::parse(event ? event->target.data : std::string());
        if (parsed.isLeft() || !parsed.getRight().isObject()) {
            out->fail(Value(PARSE_ERROR));
            return;
        }
        // A "powerupPack" that is not an object removes the offer. If the controller is gone the
        // reply is not applied, yet the future still completes.
        if (!alive.expired()) updatePack(parsed.getRight().get("powerupPack"));
        out->complete();
    });
    return out;
}

}  // namespace qx
