/*
 * Compares the player's coins with the price on entry and completes at once when they suffice.
 * Otherwise it opens the coin popup and waits for its future: success leads to a second look at
 * the balance, and an error cancels the game. Each outcome of the popup is tracked as purchased or
 * not.
 */
#include "practice/PracticeModeStateCheckPrice.h"

#include "core/async/Future.h"
#include "core/log/Logger.h"
#include "core/value/Json.h"
#include "practice/PracticeModeMachine.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/TrackerController.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

constexpr const char* COIN_POPUP_PAGE = "practice coin popup";
constexpr const char* SOURCE = "create game";

// Without a session or a user the balance counts as 0, which is below the price of 1.
int playerCoins() {
    const auto user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    return user ? user->cash() : 0;
}

void trackPurchased(bool enough) {
    if (TrackerController* tracker = TrackerController::instance())
        tracker->pageAction(COIN_POPUP_PAGE, "purchased", enough ? "true" : "false", SOURCE);
}

}  // namespace

void PracticeModeStateCheckPrice::onEnter(const Value&) {
    const int price = getMachine().practiceModePrice();
    // No coins are taken here: the quiz reply's balance already has the price taken off.
    if (playerCoins() >= price) {
        triggerComplete();
        return;
    }
    auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
    const FuturePtr purchase =
        screens ? screens->showBuyCoinsPopUp(Value::object({{"price", price}, {"productId", "practice_game"}})) : nullptr;
    if (TrackerController* tracker = TrackerController::instance()) tracker->pageView(COIN_POPUP_PAGE, SOURCE);
    // With no ScreenManager or no future there is nothing to wait for, so the game is cancelled.
    if (!purchase) {
        trackPurchased(false);
        triggerCancel();
        return;
    }
    const Guard alive = _popup.guard();
    purchase->onSuccess([this, alive, price] {
        if (alive.expired()) return;
        // A successful purchase alone is not enough; the new balance must also cover the price.
        if (playerCoins() < price) {
            Logger::warn("WTF?");
            trackPurchased(false);
            triggerCancel();
            return;
        }
        trackPurchased(true);
        triggerComplete();
    });
    purchase->onError([this, alive](const Value& failure) {
        if (alive.expired()) return;
        Logger::debug(Json::stringify(failure));
        trackPurchased(false);
        triggerCancel();
    });
}

// Expires the guard, so a purchase that ends after the state was left triggers nothing.
void PracticeModeStateCheckPrice::onExit(const Value&) { _popup.end(); }

}  // namespace qx
