#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/InstalledSlot.h"
#include "platform/Signal.h"

namespace qx {

class Genre;

// What lower code and the result screens ask of the playlist purchase manager (the game
// object's "playlistPurchaseManager"), which implements it and installs itself when it is
// created; until then no purchase starts. One purchase runs at a time, whatever its form.
class IPlaylistPurchaseManager {
public:
    // The results of a purchase.
    static constexpr const char* SUCCESS = "SUCCESS";
    static constexpr const char* CANCELED = "CANCELED";
    static constexpr const char* PURCHASE_IN_PROGRESS = "PURCHASE_IN_PROGRESS";
    static constexpr const char* NOT_ENOUGH_CASH = "NOT_ENOUGH_CASH";
    static constexpr const char* PURCHASE_FAILED = "PURCHASE_FAILED";
    // The scenarios; only the discounted one changes the purchase (the trial price). Callers
    // may pass other texts ("playlistSuggestion"), which buy at the normal price.
    static constexpr const char* DEFAULT_PURCHASE_SCENARIO = "DefaultPurchaseScenario";
    static constexpr const char* TRIED_FOR_FREE_PURCHASE_SCENARIO = "PurchaseWithDiscountScenario";
    static constexpr const char* PURCHASE_AND_START_CHALLENGE_SCENARIO = "PurchaseAndStartChallengeScenario";

    virtual ~IPlaylistPurchaseManager() = default;

    // Buys the playlist with coins (confirmation, coin check, server purchase, thank-you
    // popup); completes with "SUCCESS" once the thank-you popup has closed, fails with
    // "CANCELED", "NOT_ENOUGH_CASH", "PURCHASE_FAILED", or at once with "PURCHASE_IN_PROGRESS"
    // while another purchase runs.
    virtual FuturePtr makePlaylistPurchaseWithFuture(const std::shared_ptr<Genre>& genre, const std::string& referenceScreen,
                                                     const std::string& purchaseScenario, const std::string& source) = 0;
    // The same purchase reported through callbacks, each run at most once: purchaseCallback
    // after an accepted purchase, cancelCallback when it was declined, short of coins or could
    // not be sent. Nothing at all while another purchase runs.
    virtual void makePlaylistPurchase(const std::shared_ptr<Genre>& genre, const std::string& referenceScreen,
                                      const std::string& purchaseScenario, const std::string& source,
                                      std::function<void()> purchaseCallback = nullptr,
                                      std::function<void()> cancelCallback = nullptr) {
        (void)genre, (void)referenceScreen, (void)purchaseScenario, (void)source, (void)purchaseCallback,
            (void)cancelCallback;
    }
    // The callback form that checks the coins first: when short, cancels and hands over to the
    // promotional coin popup of coinPack (an entry of the coin offer list).
    virtual void makePromoPlaylistPurchase(const std::shared_ptr<Genre>& genre, const Value& coinPack,
                                           const std::string& referenceScreen, const std::string& purchaseScenario,
                                           const std::string& source, std::function<void()> purchaseCallback = nullptr,
                                           std::function<void()> cancelCallback = nullptr) {
        (void)genre, (void)coinPack, (void)referenceScreen, (void)purchaseScenario, (void)source,
            (void)purchaseCallback, (void)cancelCallback;
    }

    // Dispatched with the playlist after each accepted purchase; null by default.
    virtual Signal<const std::shared_ptr<Genre>&>* playlistPurchasedSignal() { return nullptr; }
    // The installed one; null while the higher class does not exist.
    static IPlaylistPurchaseManager* installed() { return InstalledSlot<IPlaylistPurchaseManager>::get(); }
    // Installs it (nullptr removes it).
    static void install(IPlaylistPurchaseManager* value) { InstalledSlot<IPlaylistPurchaseManager>::set(value); }
};

}  // namespace qx
