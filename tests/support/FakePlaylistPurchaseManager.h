#pragma once

#include <functional>

#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "quiz/Genre.h"
#include "server/IPlaylistPurchaseManager.h"

namespace qx::test {

// Records each purchase as "PlaylistPurchaseManager.makePlaylistPurchaseWithFuture:<playlist id>,<reference
// screen>,<scenario>,<source>" and answers with a pending future that the test completes or
// fails (pending); while one is pending a second purchase fails at once with
// "PURCHASE_IN_PROGRESS", as the real manager does. Installed while it lives.
class FakePlaylistPurchaseManager : public IPlaylistPurchaseManager {
public:
    FakePlaylistPurchaseManager() { IPlaylistPurchaseManager::install(this); }
    ~FakePlaylistPurchaseManager() override;
    FakePlaylistPurchaseManager(const FakePlaylistPurchaseManager&) = delete;
    FakePlaylistPurchaseManager& operator=(const FakePlaylistPurchaseManager&) = delete;

    FuturePtr makePlaylistPurchaseWithFuture(const std::shared_ptr<Genre>& genre, const std::string& referenceScreen,
                                             const std::string& purchaseScenario, const std::string& source) override {
        calls.push_back("PlaylistPurchaseManager.makePlaylistPurchaseWithFuture:" + (genre ? genre->getId() : std::string("null")) +
                        "," + referenceScreen + "," + purchaseScenario + "," + source);
        if (pending && !pending->isComplete()) return Future::failed(Value(PURCHASE_IN_PROGRESS));
        pending = std::make_shared<TriggerFuture>();
        return pending;
    }

    // The callback form: recorded as "PlaylistPurchaseManager.makePlaylistPurchase:..." with its
    // callbacks kept for the test to run.
    void makePlaylistPurchase(const std::shared_ptr<Genre>& genre, const std::string& referenceScreen,
                              const std::string& purchaseScenario, const std::string& source,
                              std::function<void()> purchaseCallback = nullptr,
                              std::function<void()> cancelCallback = nullptr) override {
        calls.push_back("PlaylistPurchaseManager.makePlaylistPurchase:" + (genre ? genre->getId() : std::string("null")) + "," +
                        referenceScreen + "," + purchaseScenario + "," + source);
        purchased = std::move(purchaseCallback);
        cancelled = std::move(cancelCallback);
    }

    // The promotional form: recorded as "PlaylistPurchaseManager.makePromoPlaylistPurchase:..." with its
    // callbacks kept for the test to run, and the coin pack kept.
    void makePromoPlaylistPurchase(const std::shared_ptr<Genre>& genre, const Value& coinPack, const std::string& referenceScreen,
                                   const std::string& purchaseScenario, const std::string& source,
                                   std::function<void()> purchaseCallback = nullptr,
                                   std::function<void()> cancelCallback = nullptr) override {
        calls.push_back("PlaylistPurchaseManager.makePromoPlaylistPurchase:" + (genre ? genre->getId() : std::string("null")) + "," +
                        referenceScreen + "," + purchaseScenario + "," + source);
        promoCoinPack = coinPack;
        purchased = std::move(purchaseCallback);
        cancelled = std::move(cancelCallback);
    }

    std::vector<std::string> calls;
    Value promoCoinPack;
    TriggerFuturePtr pending;
    std::function<void()> purchased;
    std::function<void()> cancelled;
};

}  // namespace qx::test
