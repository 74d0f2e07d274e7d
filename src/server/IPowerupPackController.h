#pragma once

#include <memory>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/Signal.h"
#include "shop/currency/PowerupOffer.h"
#include "platform/InstalledSlot.h"

namespace qx {

// What server code asks of the power-up offer. The higher class implements it and installs itself when it
// is created; until then these calls go nowhere.
class IPowerupPackController {
public:
    virtual ~IPowerupPackController() = default;

    // An offer object updates the power-up offer; null ends it.
    virtual void updatePack(const Value& data) = 0;
    // The offer once its time has come, for a player with fewer power-ups than needed; else null.
    virtual PowerupOfferPtr getPackToShow(int neededPowerups = 1) const {
        (void)neededPowerups;
        return nullptr;
    }
    // Dispatched after the offer changed or was removed; null when it never changes.
    virtual Signal<>* packChangedSignal() { return nullptr; }
    // Tells the server the player passed on the offer.
    virtual FuturePtr pingPowerupOffer() { return Future::failed(Value("no offer")); }

    // The installed one; null while the higher class does not exist.
    static IPowerupPackController* installed() { return InstalledSlot<IPowerupPackController>::get(); }
    // Installs it (nullptr removes it).
    static void install(IPowerupPackController* value) { InstalledSlot<IPowerupPackController>::set(value); }
};

}  // namespace qx
