#pragma once

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/InstalledSlot.h"

namespace qx {

// The price book of the store prices in the player's local currency, as the Facebook player
// data reaches it. The price book implements it and installs itself when it is made; until then
// nobody is told.
class ICurrencyManager {
public:
    virtual ~ICurrencyManager() = default;

    // Merges the currency object's keys into the currency data and fetches the display prices
    // it names; completes with the same object.
    virtual FuturePtr setupCurrency(const Value& offers) = 0;

    // The installed one; null while the price book does not exist.
    static ICurrencyManager* installed() { return InstalledSlot<ICurrencyManager>::get(); }
    // Installs it (nullptr removes it).
    static void install(ICurrencyManager* value) { InstalledSlot<ICurrencyManager>::set(value); }
};

}  // namespace qx
