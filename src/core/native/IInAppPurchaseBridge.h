#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace qx {

// One product of the platform store as the store prices it for the player.
struct InAppProduct {
    std::string productId;
    // The store's display text of the price, its currency symbol included ("4,99 €").
    std::string priceText;
    // The same price as a number; NaN when the store gave none.
    double price = std::numeric_limits<double>::quiet_NaN();
    // The ISO 4217 code of the player's store currency ("EUR"); empty when unknown.
    std::string currencyCode;
    // The store's symbol of that currency ("€"); empty when unknown.
    std::string currencySymbol;
};

// The outcome of a product lookup: the products the store knows (ids it does not know are left
// out), or a failure with its code and message.
struct InAppProductLookup {
    std::vector<InAppProduct> products;
    // Set when the lookup failed.
    std::optional<std::string> errorCode;
    std::string errorMessage;

    bool failed() const { return errorCode.has_value(); }
    static InAppProductLookup failure(std::string code, std::string message) {
        InAppProductLookup lookup;
        lookup.errorCode = std::move(code);
        lookup.errorMessage = std::move(message);
        return lookup;
    }
};

// The platform store's in-app purchases: every real-money purchase of the game goes through it.
class IInAppPurchaseBridge {
public:
    // The code of a platform without a store.
    static constexpr const char* NOT_SUPPORTED = "NOT_SUPPORTED";

    using LookupCallback = std::function<void(const InAppProductLookup& lookup)>;

    virtual ~IInAppPurchaseBridge() = default;

    // Asks the store for the local prices of in-app products and subscriptions; done runs once
    // with the outcome (possibly at once, possibly never when the store does not answer).
    virtual void lookupProducts(const std::vector<std::string>& productIds,
                                const std::vector<std::string>& subscriptionIds, LookupCallback done) = 0;
};

}  // namespace qx
