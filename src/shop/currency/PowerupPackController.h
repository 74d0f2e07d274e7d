#pragma once

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "server/IPowerupPackController.h"
#include "shop/currency/PowerupOffer.h"

namespace qx {

// The one holder of the power-up refill offer: whether to show it, the stored refresh reply
// kept in step with it, and the ping that tells the server the player passed on it. Logout
// drops the offer and every listener. Made by the game object and installed while it lives.
class PowerupPackController final : public IPowerupPackController {
public:
    static constexpr const char* PARSE_ERROR = "Couldn't parse JSON data.";

    // The installed controller; null while there is none.
    static PowerupPackController* instance();

    PowerupPackController();
    ~PowerupPackController() override;
    PowerupPackController(const PowerupPackController&) = delete;
    PowerupPackController& operator=(const PowerupPackController&) = delete;

    const PowerupOfferPtr& getCurrentPack() const { return _currentPack; }
    // The offer once its time has come by the server clock, for a player with fewer power-ups
    // than needed; else null.
    PowerupOfferPtr getPackToShow(int neededPowerups = 1) const override;
    // Fired after the offer changed or was removed.
    Signal<> packChanged;
    Signal<>* packChangedSignal() override { return &packChanged; }
    // Applies an offer object (anything else removes the offer) and patches it into the
    // stored refresh reply.
    void updatePack(const Value& data) override;
    // Tells the server the player passed on the offer and applies the reply's offer; fails with
    // the transport error, or with PARSE_ERROR for a reply that is not JSON (the offer stays).
    FuturePtr pingPowerupOffer() override;

private:
    PowerupOfferPtr _currentPack;
    Lifetime _lifetime;
};

}  // namespace qx
