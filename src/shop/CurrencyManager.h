#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/native/IInAppPurchaseBridge.h"
#include "opponents/ICurrencyManager.h"
#include "platform/Lifetime.h"

namespace qx {

// The price book: the local price table (product id to the store's display text and, when
// known, its number), the local currency code and symbol learnt from the platform store, and the
// fallbacks to US dollars. Made by the game object, installed while it lives.
class CurrencyManager final : public ICurrencyManager {
public:
    // The symbol of a known currency code when the store gave none.
    static const std::vector<std::pair<std::string, std::string>> CURRENCY_SYMBOLS;
    // The reply keys whose offers setupCurrency prices.
    static constexpr const char* PRICED_KEYS[] = {"cashList", "liveEventItems", "dailyBonusRevive"};

    // Prices come from the store's bridge (none: no local price is ever known).
    explicit CurrencyManager(std::shared_ptr<IInAppPurchaseBridge> store);
    ~CurrencyManager() override;
    CurrencyManager(const CurrencyManager&) = delete;
    CurrencyManager& operator=(const CurrencyManager&) = delete;

    std::string localCurrency() const override;
    // The store's symbol of the local currency; else the listed one of its code (which then stays
    // the local one); else the code itself; "$" while no currency is known.
    std::string currencySymbol() override;
    // The entry's number; else the number in the display text (the first digits, with one "."
    // or "," and up to two more digits, the comma read as the decimal point); else the
    // product's own price; else NaN.
    double getLocalPrice(const Value& product) override;
    // The entry of the product id, else of the store id; else "$" and the dollar price written
    // shortest; else "?". No product: "$4.99", reported.
    std::string getPriceForDisplay(const Value& product) override;
    // The display price of the same pack at its regular price (the id's first "sale" made
    // "free"), else "$" and the regular price with two decimals; without a `basePrice` the
    // regular price is taken as twice the price plus 0.01, reported.
    std::string getOriginalPriceFromSaleForDisplay(const Value& saleProduct) override;
    // The amount written as the store writes its prices (its symbol, separators and decimals,
    // read from a price it sent), so a sum reads as the store's own prices beside it; before any
    // store price, as the language's locale writes the local currency.
    std::string formatPriceForDisplay(double price) override;
    // The amount in the way of sample, a store's text for the number sampleValue ("4,99 €" for
    // 4.99 writes 1234.5 as "1.234,50 €"); none when the text does not write that number.
    static std::optional<std::string> writeLike(const std::string& sample, double sampleValue, double amount);
    // Asks the store for the products of "cashList", "liveEventItems" and "dailyBonusRevive"
    // that have no entry yet; completes with offers when that ends, at once when nothing is
    // asked.
    FuturePtr setupCurrency(const Value& offers) override;
    FuturePtr fetchProductPrices(const std::vector<std::string>& productIds,
                                 const std::vector<std::string>& subscriptionIds) override;

private:
    struct Entry {
        // The store's display text.
        std::string price;
        std::optional<double> value;
    };
    const Entry* entryOf(const std::optional<std::string>& productId) const;
    void store(const InAppProductLookup& lookup);

    std::shared_ptr<IInAppPurchaseBridge> _store;
    std::map<std::string, Entry, std::less<>> _localPrices;
    std::optional<std::string> _currencyCode;
    std::optional<std::string> _currencySymbol;
    // The latest store text with its number: how the store writes money.
    std::optional<std::pair<std::string, double>> _storeSample;
    Lifetime _lifetime;
};

}  // namespace qx
