#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/native/IInAppPurchaseBridge.h"

namespace qx::test {

// A platform store that answers product lookups with the scripted products (those asked for),
// with the scripted failure, or never (the test answers the pending lookups itself). Records the
// ids asked for.
class FakeInAppPurchaseBridge : public IInAppPurchaseBridge {
public:
    ~FakeInAppPurchaseBridge() override;
    enum class Answer { Products, Failure, Never };

    Answer answer = Answer::Products;
    // The store's catalogue.
    std::vector<InAppProduct> products;
    std::string failureCode = "STORE_ERROR";
    std::string failureMessage = "the store failed";

    struct Lookup {
        std::vector<std::string> productIds;
        std::vector<std::string> subscriptionIds;
        LookupCallback done;
    };
    // Every lookup asked for, in order; an unanswered one keeps its callback.
    std::vector<Lookup> lookups;

    void lookupProducts(const std::vector<std::string>& productIds, const std::vector<std::string>& subscriptionIds,
                        LookupCallback done) override {
        lookups.push_back({productIds, subscriptionIds, answer == Answer::Never ? done : LookupCallback()});
        if (answer == Answer::Never || !done) return;
        done(answer == Answer::Failure ? InAppProductLookup::failure(failureCode, failureMessage)
                                       : lookupResult(productIds, subscriptionIds));
    }

    // The scripted products among the ids.
    InAppProductLookup lookupResult(const std::vector<std::string>& productIds,
                                    const std::vector<std::string>& subscriptionIds) const {
        InAppProductLookup lookup;
        for (const InAppProduct& product : products) {
            const auto asked = [&](const std::vector<std::string>& ids) {
                for (const std::string& id : ids)
                    if (id == product.productId) return true;
                return false;
            };
            if (asked(productIds) || asked(subscriptionIds)) lookup.products.push_back(product);
        }
        return lookup;
    }

    // Purchases: "paid" (a transaction per purchase, kept unfinished until finished), "cancel",
    // "fail" (failureCode) or "pending" (the test answers with settlePurchase).
    std::string purchaseAnswer = "paid";
    std::vector<std::string> purchases;
    // The kind of each purchase, in the same order.
    std::vector<InAppProductKind> purchaseKinds;
    std::vector<PurchaseCallback> pendingPurchases;
    std::vector<InAppTransaction> unfinished;
    std::vector<std::string> finished;
    int nextTransaction = 1;

    void purchaseProduct(const std::string& productId, PurchaseCallback done,
                         InAppProductKind kind = InAppProductKind::Product) override {
        purchases.push_back(productId);
        purchaseKinds.push_back(kind);
        if (purchaseAnswer == "pending") {
            pendingPurchases.push_back(std::move(done));
            return;
        }
        settle(productId, done);
    }
    std::vector<InAppTransaction> unfinishedTransactions() override { return unfinished; }
    void finishTransaction(const std::string& transactionId) override {
        finished.push_back(transactionId);
        std::erase_if(unfinished, [&](const InAppTransaction& t) { return t.transactionId == transactionId; });
    }
    // Answers the oldest pending purchase as purchaseAnswer says (set it first).
    void settlePurchase() {
        if (pendingPurchases.empty()) return;
        PurchaseCallback done = std::move(pendingPurchases.front());
        pendingPurchases.erase(pendingPurchases.begin());
        settle(purchases.back(), done);
    }
    void settle(const std::string& productId, const PurchaseCallback& done) {
        InAppPurchaseOutcome outcome;
        if (purchaseAnswer == "cancel") outcome = InAppPurchaseOutcome::failure(CANCELLED, "cancelled");
        else if (purchaseAnswer == "fail") outcome = InAppPurchaseOutcome::failure(failureCode, failureMessage);
        else {
            InAppTransaction t{"t" + std::to_string(nextTransaction++), productId, "receipt-" + productId};
            unfinished.push_back(t);
            outcome = InAppPurchaseOutcome::paid(t);
        }
        if (done) done(outcome);
    }

    // Answers the oldest pending lookup with the scripted products.
    void answerPending() {
        for (Lookup& lookup : lookups)
            if (auto done = std::exchange(lookup.done, {})) {
                done(lookupResult(lookup.productIds, lookup.subscriptionIds));
                return;
            }
    }
};

}  // namespace qx::test
