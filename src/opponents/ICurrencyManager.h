#pragma once

#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/InstalledSlot.h"

namespace qx {

// The price book: the prices of the priced offers (coin, ticket, power-up, party and bundle
// packs, the daily-bonus revive, VIP offers) as texts and numbers in the player's currency. A
// product is a plain offer object of the server (`productId`, `price` in US dollars, `basePrice`
// on sale offers) or a reference to a shop item of the SDK's shop service (its store id and
// price). Without a local price every text falls back to "$" and the dollar price. The price
// book implements it and installs itself when it is made; until then the currency is "USD".
class ICurrencyManager {
public:
    static constexpr const char* DEFAULT_CURRENCY = "USD";

    virtual ~ICurrencyManager() = default;

    // The ISO 4217 code of the player's store currency; "USD" while it is unknown.
    virtual std::string localCurrency() const = 0;
    // The local currency's symbol; "$" while none is known.
    virtual std::string currencySymbol() = 0;
    // The product's price as a number in the local currency; NaN when nothing is known.
    virtual double getLocalPrice(const Value& product) = 0;
    // The display text of the product's price ("4,99 €", else "$4.99", else "?").
    virtual std::string getPriceForDisplay(const Value& product) = 0;
    // The display text of a sale product's price before the sale.
    virtual std::string getOriginalPriceFromSaleForDisplay(const Value& saleProduct) = 0;
    // The amount as money in the local currency, written as the store writes its prices (as the
    // current language's locale writes money before the store sent any), always with the
    // currency's symbol and never rounded.
    virtual std::string formatPriceForDisplay(double price) = 0;
    // Is told of a server reply that lists priced products; completes with the same object once
    // what it asked about the prices has ended, successfully or not.
    virtual FuturePtr setupCurrency(const Value& offers) = 0;
    // Fetches the local prices of the products and subscriptions from the platform store; succeeds
    // once they are stored (with the local currency), fails with the store's error code.
    virtual FuturePtr fetchProductPrices(const std::vector<std::string>& productIds,
                                         const std::vector<std::string>& subscriptionIds) = 0;

    // The installed price book's currency, else "USD".
    static std::string currentLocalCurrency() {
        const ICurrencyManager* book = installed();
        return book ? book->localCurrency() : std::string(DEFAULT_CURRENCY);
    }
    // The installed one; null while the price book does not exist.
    static ICurrencyManager* installed() { return InstalledSlot<ICurrencyManager>::get(); }
    // Installs it (nullptr removes it).
    static void install(ICurrencyManager* value) { InstalledSlot<ICurrencyManager>::set(value); }
};

}  // namespace qx
