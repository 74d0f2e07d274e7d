// The coin spending of the shop controller: the balance checks, the coin purchase of a
// playlist and of a power-up pack.
#include <cctype>
#include <memory>
#include <utility>

#include "core/log/Logger.h"
#include "core/util/Balance.h"
#include "core/value/Json.h"
#include "platform/Connection.h"
#include "platform/Loop.h"
#include "quiz/Genre.h"
#include "server/IGameHost.h"
#include "server/IPackSaleController.h"
#include "server/IPowerupPackController.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/OffersProxy.h"
#include "shop/ShopController.h"
#include "tracking/ITrackedGenre.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/IProfileController.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/ScreenManagerEvent.h"
#include "ui/popups/BasePopup.h"

namespace qx {

namespace {

// Decides whether the player can pay with coins, offers the coin shop when not, and carries out
// the playlist and power-up purchases against the server. A playlist goes through separate steps
// that the caller chains: an affordability check, an optional confirmation, the server call, the
// parsing of its reply and the thank-you popup. A power-up purchase does all of its steps in one
// method and hands back a future. Balances are taken from the server's replies and not computed
// here. Callbacks that may run after the controller is gone test its lifetime guard before they
// touch it.
constexpr const char* SHOP_CONTROLLER_SPENDING_PURCHASE_ERROR_POPUP_TITLE = "PURCHASE_ERROR_POPUP_TITLE";
constexpr const char* PURCHASE_ERROR_POPUP_BODY = "PURCHASE_ERROR_POPUP_BODY";
constexpr const char* NOT_ENOUGH_CASH = "NotEnoughtCash";
constexpr const char* GENRE_ALREADY_OWNED = "GenreAlreadyOwned";
// The failure of a coin shop popup that left without settling its result.
constexpr const char* COIN_POPUP_LEFT = "NOT_ENOUGH_CASH";

std::shared_ptr<User> shopControllerSpendingCurrentUser() { return SessionProxy::instance().currentUser(); }

// The reply text as JSON; null when empty or not JSON.
Value parseReply(const ServerCallEventPtr& event) {
    // A null event gives an empty text, so it ends in the same null value as a reply that is not
    // JSON.
    const std::string text = event ? event->target.data : std::string();
    const Either parsed = Json::parse(text);
    return parsed.isRight() ? parsed.getRight() : Value();
}

// A text error is shown bare, because stringifying it as JSON would put quotes around it in the
// log.
std::string shopControllerSpendingDescribeError(const Value& error) { return error.isText() ? error.text() : Json::stringify(error); }

// A genre as the tracking facade reads it.
class ShopControllerSpendingTrackedGenre final : public ITrackedGenre {
public:
    explicit ShopControllerSpendingTrackedGenre(const Genre& genre) : _genre(genre) {}
    std::string getId() const override { return _genre.getId(); }
    std::string getName() const override { return _genre.getName(); }
    std::int32_t getPrice() const override { return _genre.getPrice(); }

private:
    const Genre& _genre;
};

}  // namespace

// Coins count only against a price above 0, while one free playlist covers any price. With 100
// coins a price of 100 passes and 101 does not; a genre priced 0 passes only with a free playlist
// left, however many coins there are. Nobody signed in means not affordable.
bool ShopController::isAffordable(const Genre& genre) {
    const std::shared_ptr<User> user = shopControllerSpendingCurrentUser();
    if (!user) return false;
    const int price = genre.getPrice();
    return (price > 0 && user->cash() >= price) || user->getNumberOfFreePlaylistsAvailable() >= 1;
}

// Calls exactly one of the two callbacks, before it returns, and a null genre counts as not
// affordable. After a failure one popup at most follows: the promotion when a coin pack is given,
// even if the caller asked to wait, otherwise the plain coin shop, at once or after the next popup
// removal.
void ShopController::checkEnoughCash(const std::shared_ptr<Genre>& genre, std::function<void()> onSuccess,
                                     std::function<void()> onFail, const Value& coinPack,
                                     std::function<void()> purchaseCallback, bool waitForPreviousPopupToBeRemoved) {
    if (genre && isAffordable(*genre)) {
        if (onSuccess) onSuccess();
        return;
    }
    // Runs before the screen manager is looked up, so the caller hears of the failure even when no
    // popup can be shown.
    if (onFail) onFail();
    ScreenManager* manager = screens();
    if (!manager) return;
    if (coinPack.isSet()) {
        // The purchase callback is used on this path only; the plain coin shop popups below are
        // opened without it.
        manager->showPromoBuyCoinsPopUp(Value(genre), coinPack, std::move(purchaseCallback));
        if (TrackerController* tracker = TrackerController::instance())
            tracker->promoDisplay(PromoTypeTracking::OFFER, "coinoffer" + coinPack.get("globalId").toText());
        return;
    }
    if (waitForPreviousPopupToBeRemoved) {
        // Waits for the next removal of a popup, whichever one it is. The manager is fetched again
        // inside the callback, since the one found now may be gone by then.
        Future::nextEvent(*manager, ScreenManagerEvent::POPUP_REMOVED)->onSuccess([genre, guard = _lifetime.guard()] {
            if (guard.expired()) return;
            if (ScreenManager* later = screens()) later->showBuyCoinsPopUp(Value(genre));
        });
        return;
    }
    manager->showBuyCoinsPopUp(Value(genre));
}

// The future form of the balance check: it completes at once when the genre is affordable and
// otherwise follows the coin shop popup. Without a screen manager it fails at once, as there would
// be no popup to settle it.
FuturePtr ShopController::checkEnoughCashWithPopup(const std::shared_ptr<Genre>& genre) {
    if (genre && isAffordable(*genre)) return Future::completed();
    ScreenManager* manager = screens();
    if (!manager) return Future::failed(Value("no screen manager"));
    const FuturePtr popupResult = manager->showBuyCoinsPopUp(Value(genre));
    // A future of its own, bound to the popup's result, so that it can also be failed from here
    // when the popup closes without an answer.
    auto result = std::make_shared<TriggerFuture>();
    result->bind(popupResult);
    // The popup can leave by itself (the overlay, the back key) without settling its result: once
    // its own callbacks have run, the purchase ends as not enough coins.
    if (auto* popup = dynamic_cast<BasePopup*>(manager->getCurrentPopUp().get()); popup && !result->isComplete()) {
        popup->removed.addOnce(
            [result, guard = _lifetime.guard()] {
                Loop::current().callLater(
                    0,
                    [result] {
                        if (!result->isComplete()) result->fail(Value(COIN_POPUP_LEFT));
                    },
                    guard);
            },
            _lifetime);
    }
    return result;
}

void ShopController::askConfirmationForPlaylistPurchase(const std::shared_ptr<Genre>& genre,
                                                        std::function<void()> onSuccess, std::function<void()> onFail) {
    if (ScreenManager* manager = screens())
        manager->showBuyPlaylistConfirmationPopup(Value(genre), std::move(onSuccess), std::move(onFail));
}

// Only sends the request; the reply goes to the caller's callbacks untouched, and
// parsePurchasedPlaylistInfo is what turns it into balances and an owned genre. A null genre is
// sent as an empty genreId.
void ShopController::purchasePlaylistOnServer(const std::shared_ptr<Genre>& genre, bool isDiscounted,
                                              const std::string& /*refScreen*/, LoadCallback onComplete,
                                              LoadCallback onError) {
    Value data = Value::object();
    if (const std::optional<std::string> userId = SessionProxy::instance().getUserId()) data.set("userId", *userId);
    data.set("genreId", genre ? genre->getId() : std::string());
    data.set("deviceType", OffersProxy::getDeviceTypeForOffers());
    const std::shared_ptr<User> user = shopControllerSpendingCurrentUser();
    // The flag depends on the free playlists alone, not on the coins: a player with 1 free
    // playlist and enough coins still sends it.
    if (user && user->getNumberOfFreePlaylistsAvailable() >= 1) data.set("purchasedWithFreeOffer", "true");
    if (isDiscounted) data.set("purchaseWithTrialPrice", "true");
    ServerCall::FailureCallback failure;
    // With no error callback the failure stays an empty function, instead of a wrapper that would
    // call an empty onError.
    if (onError) failure = [onError = std::move(onError)](const ServerCallEventPtr& event) { onError(event); };
    ServerCallManager::instance().purchaseGenre(std::move(data), std::move(onComplete), std::move(failure));
    // Sent once the request has been handed over, without waiting for the answer; playlistsUpdated
    // follows only from a parsed success.
    playlistsPendingUpdate.dispatch();
}

// Checks the reply from worst to best: unreadable, refused by the server, without a balance,
// nobody signed in, bought. An unreadable reply returns an empty info, the other failures return
// the reply with false, and only the last case returns true. It changes the user and notifies the
// screens, so it should run once for each reply.
ShopController::PurchasedPlaylistInfo ShopController::parsePurchasedPlaylistInfo(const ServerCallEventPtr& loadEvent) {
    const Value reply = parseReply(loadEvent);
    if (!reply.isObject()) {
        Logger::deprecatedError("Purchase Playlist Error", "wrong data sent");
        Logger::deprecatedError("Purchase Playlist Error", "No body");
        showErrorPopup(SHOP_CONTROLLER_SPENDING_PURCHASE_ERROR_POPUP_TITLE, PURCHASE_ERROR_POPUP_BODY);
        return {};
    }
    if (reply.has("error")) {
        const Value& error = reply.get("error");
        // The two known error codes get their own popup text and no log entry; any other error,
        // text or not, is logged and shown with the general text.
        if (error.isText() && error.text() == NOT_ENOUGH_CASH) {
            showErrorPopup(SHOP_CONTROLLER_SPENDING_PURCHASE_ERROR_POPUP_TITLE, "PURCHASE_PLAYLIST_TOO_EXPENSIVE_POPUP_BODY");
        } else if (error.isText() && error.text() == GENRE_ALREADY_OWNED) {
            showErrorPopup(SHOP_CONTROLLER_SPENDING_PURCHASE_ERROR_POPUP_TITLE, "PURCHASE_PLAYLIST_ALREADY_OWNED_POPUP_BODY");
        } else {
            Logger::deprecatedError("Purchase Playlist Error", shopControllerSpendingDescribeError(error));
            showErrorPopup(SHOP_CONTROLLER_SPENDING_PURCHASE_ERROR_POPUP_TITLE, PURCHASE_ERROR_POPUP_BODY);
        }
        return {reply, false};
    }
    if (!reply.has("cash")) {
        Logger::deprecatedError("Purchase Playlist Error", "Wrong data");
        showErrorPopup(SHOP_CONTROLLER_SPENDING_PURCHASE_ERROR_POPUP_TITLE, PURCHASE_ERROR_POPUP_BODY);
        return {reply, false};
    }
    const std::shared_ptr<User> user = shopControllerSpendingCurrentUser();
    if (!user) {
        Logger::warn("cannot increase cash", "no user found");
        return {reply, false};
    }
    if (const auto cash = Balance::read(reply, "cash")) user->updateAndCacheCoins(*cash);
    // The genre is built from the reply object itself, which therefore holds the genre's fields
    // next to cash.
    const GenrePtr genre = Genre::createFromObject(reply);
    user->addGenre(*genre);
    if (ScreenManager* manager = screens()) manager->hasBoughtPlaylist(Value(genre));
    if (IProfileController* profiles = IProfileController::installed()) profiles->resetUserProfile();
    // Comes last, so that listeners find the new coins and the genre already in the user.
    onPlaylistsUpdated();
    return {reply, true};
}

void ShopController::showPlaylistBoughtThankYouPopup(const std::shared_ptr<Genre>& genre, const std::string& tracking,
                                                     std::function<void()> onClickCallback) {
    // The callback runs once: from the popup's button, or when the popup goes in any other way
    // (the overlay, the back key, another popup), so that no caller waits for ever.
    auto pending = std::make_shared<std::function<void()>>(std::move(onClickCallback));
    auto once = [pending] {
        // The callback is taken out before it is called, so a second trigger, even one raised from
        // inside the callback, finds nothing to run. All copies of this lambda share the one
        // pending function.
        if (auto callback = std::exchange(*pending, nullptr)) callback();
    };
    ScreenManager* manager = screens();
    if (!manager) {
        once();
        return;
    }
    // The popup on screen before the call is kept for comparison, since it is the only way here to
    // tell whether a new one has appeared.
    const DisplayObjectPtr before = manager->getCurrentPopUp();
    manager->showPlaylistBoughtThankYouPopup(Value(genre), Value(tracking), _proposeToPlayWithTheBoughtPlaylist, once);
    const DisplayObjectPtr shown = manager->getCurrentPopUp();
    // With no new popup there is no removal to wait for, so the callback is run from the loop,
    // after this method has returned.
    if (!shown || shown == before) {
        Loop::current().callLater(0, once, _lifetime);
        return;
    }
    // The listener holds its own connection through this shared pointer, so that it can disconnect
    // itself after this method has returned.
    auto listener = std::make_shared<ScopedConnection>();
    *listener = manager->addEventListener(
        ScreenManagerEvent::POPUP_REMOVED,
        [listener, once, weakShown = std::weak_ptr<DisplayObject>(shown), guard = _lifetime.guard()](Event&) {
            ScreenManager* current = screens();
            const DisplayObjectPtr popup = weakShown.lock();
            // A removal event can concern another popup. While ours is still the current one the
            // listener stays connected; once it is not, the listener ends itself and schedules the
            // callback.
            if (current && popup && current->getCurrentPopUp() == popup) return;
            listener->disconnect();
            if (!guard.expired()) Loop::current().callLater(0, once, guard);
        },
        _lifetime);
}

void ShopController::onPlaylistsUpdated() { playlistsUpdated.dispatch(); }

// Returns 0 both for an empty balance and when nobody is signed in; only the log tells the two
// apart.
int ShopController::getUserCash() const {
    const std::shared_ptr<User> user = shopControllerSpendingCurrentUser();
    if (!user) {
        Logger::deprecatedError("getUserCash", "no user");
        return 0;
    }
    return user->cash();
}

// Works with two futures: reply takes the server's answer, and result, held by the caller, settles
// after the answer has been applied. The refusals before the request leave the running flag as it
// was, so a second attempt cannot release the first one's lock.
FuturePtr ShopController::makePowerUpPurchase(const Value& pack, const std::string& pageName, const std::string& source) {
    // One at a time: a second purchase before the first is answered would spend the coins twice.
    if (_powerUpPurchaseRunning) return Future::failed(Value(std::string(PURCHASE_IN_PROGRESS)));
    const std::shared_ptr<User> user = shopControllerSpendingCurrentUser();
    const int price = static_cast<int>(pack.get("price").toInt());
    if (!user || user->cash() < price) {
        if (ScreenManager* manager = screens()) manager->showBuyCoinsPopUp(pack);
        return Future::failed();
    }
    auto reply = std::make_shared<TriggerFuture>();
    auto result = std::make_shared<TriggerFuture>();
    _powerUpPurchaseRunning = true;
    // The flag is released by the settling of result, so each way out below that completes or
    // fails it also frees the next purchase. It is attached before the request is sent, so that
    // even an immediate answer clears the flag.
    result->onResult([this, guard = _lifetime.guard()] {
        if (!guard.expired()) _powerUpPurchaseRunning = false;
    });
    Value data = Value::object({{"productId", pack.get("productId")}});
    if (const std::optional<std::string> userId = SessionProxy::instance().getUserId()) data.set("userId", *userId);
    ServerCallManager::instance().purchasePowerUp(std::move(data), ServerCallManager::futureToCallback(reply),
                                                  [result](const ServerCallEventPtr& event) { result->fail(Value(event)); });
    reply->onResult([this, result, pack, pageName, source, guard = _lifetime.guard()](const Either& outcome) {
        // Here the controller may no longer be used, but result is still failed so that its holder
        // does not wait for ever.
        if (guard.expired()) {
            result->fail(Value("shop controller gone"));
            return;
        }
        if (outcome.isLeft()) {
            Logger::deprecatedError("Purchase Error", "no body");
            showErrorPopup(SHOP_CONTROLLER_SPENDING_PURCHASE_ERROR_POPUP_TITLE, PURCHASE_ERROR_POPUP_BODY);
            result->fail(outcome.getLeft());
            return;
        }
        const Value& data = outcome.getRight();
        // A reply without cash is treated as a failed purchase, and the whole reply becomes the
        // error value for the caller to inspect.
        if (!data.has("cash")) {
            Logger::deprecatedError("Purchase Error", "wrong data");
            showErrorPopup(SHOP_CONTROLLER_SPENDING_PURCHASE_ERROR_POPUP_TITLE, PURCHASE_ERROR_POPUP_BODY);
            result->fail(data);
            return;
        }
        const std::shared_ptr<User> player = shopControllerSpendingCurrentUser();
        if (!player) {
            Logger::deprecatedError("Purchase Error", "cannot decrease cash");
            result->fail(data);
            return;
        }
        // Each balance is written only when the reply yields one. The values are new totals: a
        // player with 500 coins and a reply of cash 380 ends with 380, with no price subtracted
        // here.
        if (const auto cash = Balance::read(data, "cash")) player->updateAndCacheCoins(*cash);
        if (const auto powerups = Balance::read(data, "powerup")) player->updateAndCachePowerups(*powerups);
        if (IPowerupPackController* packs = IPowerupPackController::installed()) packs->updatePack(data.get("powerupPack"));
        if (data.has("status"))
            if (IPackSaleController* sales = IPackSaleController::installed()) sales->updateSaleStatus(data.get("status"));
        if (TrackerController* tracker = TrackerController::instance())
            tracker->buyPowerUpsTransaction(pageName, static_cast<std::int32_t>(pack.get("price").toInt()),
                                            static_cast<std::int32_t>(pack.get("amount").toInt()),
                                            pack.get("productId").toText(), source);
        // Completes after the user, the offers and the sale status are updated, so code waiting on
        // the future reads the new balances.
        result->complete(data);
    });
    return result;
}

}  // namespace qx
