#pragma once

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

    std::vector<std::string> calls;
    TriggerFuturePtr pending;
};

}  // namespace qx::test
