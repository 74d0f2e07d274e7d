#pragma once

#include <string>

#include "platform/InstalledSlot.h"

namespace qx {

// The price book of the store prices in the player's local currency. The implementation
// installs itself when it is created; until then the currency is "USD".
class ICurrencyManager {
public:
    static constexpr const char* DEFAULT_CURRENCY = "USD";

    virtual ~ICurrencyManager() = default;

    // The local currency code; "USD" while none is known.
    virtual std::string localCurrency() const = 0;

    // The installed price book's currency, else "USD".
    static std::string currentLocalCurrency() {
        const ICurrencyManager* book = installed();
        return book ? book->localCurrency() : std::string(DEFAULT_CURRENCY);
    }
    // The installed one; null while none exists.
    static ICurrencyManager* installed() { return InstalledSlot<ICurrencyManager>::get(); }
    // Installs it (nullptr removes it).
    static void install(ICurrencyManager* value) { InstalledSlot<ICurrencyManager>::set(value); }
};

}  // namespace qx
