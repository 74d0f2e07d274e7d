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
    // The store's name of the product ("10,000 coins"); empty when unknown.
    std::string title;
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

// A paid store transaction, kept by the store until the game finishes it (across starts).
struct InAppTransaction {
    std::string transactionId;
    std::string productId;
    // The store's proof of payment, which the game server checks.
    std::string receipt;
};

// The outcome of a purchase: the paid transaction, or a failure with its code and message.
struct InAppPurchaseOutcome {
    std::optional<InAppTransaction> transaction;
    std::string errorCode;
    std::string errorMessage;

    bool failed() const { return !transaction.has_value(); }
    static InAppPurchaseOutcome paid(InAppTransaction transaction) {
        InAppPurchaseOutcome outcome;
        outcome.transaction = std::move(transaction);
        return outcome;
    }
    static InAppPurchaseOutcome failure(std::string code, std::string message) {
        InAppPurchaseOutcome outcome;
        outcome.errorCode = std::move(code);
        outcome.errorMessage = std::move(message);
        return outcome;
    }
};

// What a purchase buys: a product paid once, or a subscription the store renews.
enum class InAppProductKind { Product, Subscription };

// The platform store's in-app purchases: every real-money purchase of the game goes through it.
class IInAppPurchaseBridge {
public:
    // The code of a platform without a store.
    static constexpr const char* NOT_SUPPORTED = "NOT_SUPPORTED";
    // The code of a purchase the player cancelled.
    static constexpr const char* CANCELLED = "CANCELLED";

    using LookupCallback = std::function<void(const InAppProductLookup& lookup)>;
    using PurchaseCallback = std::function<void(const InAppPurchaseOutcome& outcome)>;

    virtual ~IInAppPurchaseBridge() = default;

    // Asks the store for the local prices of in-app products and subscriptions; done runs once
    // with the outcome (possibly at once, possibly never when the store does not answer).
    virtual void lookupProducts(const std::vector<std::string>& productIds,
                                const std::vector<std::string>& subscriptionIds, LookupCallback done) = 0;

    // Buys one product, or subscribes to it; done runs once with the paid transaction or the
    // failure (CANCELLED when the player cancelled). Without a store it fails at once with
    // NOT_SUPPORTED.
    virtual void purchaseProduct(const std::string& productId, PurchaseCallback done,
                                 InAppProductKind kind = InAppProductKind::Product) {
        (void)productId;
        (void)kind;
        if (done) done(InAppPurchaseOutcome::failure(NOT_SUPPORTED, "no store"));
    }
    // The paid transactions not yet finished, oldest first.
    virtual std::vector<InAppTransaction> unfinishedTransactions() { return {}; }
    // Tells the store that a transaction was credited: it is no longer unfinished.
    virtual void finishTransaction(const std::string& transactionId) { (void)transactionId; }
};

}  // namespace qx
