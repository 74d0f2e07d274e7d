/*
 * Caches the last list of each currency and holds each popup only weakly, so lists and popups may
 * arrive in either order. A refresh method stores its list and passes it to a live popup of that
 * currency; a getter registers its new popup and then draws on the cache or asks the shop. The
 * slide methods place a coin popup next to the power-up popup under the same parent and move both
 * together, swapping which of the two takes input. Popups get a weak pointer back and report their
 * own end, so neither side keeps the other alive.
 */
#include "shop/currency/ShopPopupController.h"

#include "core/log/Logger.h"
#include "core/value/ClassName.h"
#include "shop/ShopController.h"
#include "shop/currency/CoinShopPopUp.h"
#include "shop/currency/PowerUpShopPopUp.h"
#include "shop/currency/PromoCoinShopPopUp.h"
#include "shop/currency/TicketShopPopUp.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS(ShopPopupController, "shop.currency");

namespace qx {

// Both slide tweens are owned through this lifetime's guard, so it ends before the members are
// destroyed.
ShopPopupController::~ShopPopupController() { _life.end(); }

// Works only while a shared_ptr owns the controller, so not from the constructor or destructor.
std::weak_ptr<ShopPopupController> ShopPopupController::weakSelf() {
    return std::static_pointer_cast<ShopPopupController>(shared_from_this());
}

// Without a ShopController nothing is asked, and a waiting popup stays unfilled until a refresh
// method brings a list.
void ShopPopupController::askForLists() {
    if (ShopController* shop = ShopController::instance()) shop->refreshOffersListsIfNecessary(false);
}

// --- Offer lists

void ShopPopupController::refreshCoins(const Value& cashList) {
    if (!cashList.isList()) return;
    // Stored before the popup is looked up, so a list that comes while no coin popup is open still
    // serves the next one.
    _coinOffers = cashList;
    if (auto popup = coinsPopup()) popup->refreshCoins(_coinOffers);
}

void ShopPopupController::refreshPowerups(const Value& powerUpsList) {
    if (!powerUpsList.isList()) return;
    _powerupOffers = powerUpsList;
    auto popup = powerupsPopup();
    if (!popup) return;
    // An empty list replaces the cached one, but an open popup is left untouched; the coin and
    // ticket lists are passed on even when empty.
    if (_powerupOffers.asList()->empty()) {
        Logger::debug("No powerups in shop");
        return;
    }
    popup->refreshPowerups(_powerupOffers);
}

void ShopPopupController::refreshTickets(const Value& ticketsList) {
    if (!ticketsList.isList()) return;
    _ticketOffers = ticketsList;
    if (auto popup = ticketsPopup()) popup->refreshPack(_ticketOffers);
}

// --- The popups

DisplayObjectPtr ShopPopupController::getCoinPopup(const FuturePtr& future, const Value& purchase,
                                                   const std::string& source) {
    auto popup = std::make_shared<CoinShopPopUp>(future, purchase, weakSelf(), source, true);
    // Registered before the list is asked for, so that a delivery during that call already finds
    // this popup.
    _coinsPopup = popup;
    if (_coinOffers.isList()) popup->refreshCoins(_coinOffers);
    else askForLists();
    return popup;
}

DisplayObjectPtr ShopPopupController::getPromoCoinPopup(const FuturePtr& future, const Value& playlist,
                                                        const Value& coinPack, const std::string& source,
                                                        std::function<void()> purchaseCallback) {
    auto popup = std::make_shared<PromoCoinShopPopUp>(future, playlist, coinPack, weakSelf(), source, true,
                                                      std::move(purchaseCallback));
    _promoCoinsPopup = popup;
    // The coin list serves a registered coin popup only; this one shows its own pack.
    if (!_coinOffers.isList()) askForLists();
    return popup;
}

DisplayObjectPtr ShopPopupController::getPowerupPopup(const FuturePtr& future, const std::string& source) {
    auto popup = std::make_shared<PowerUpShopPopUp>(future, weakSelf(), source);
    _powerupsPopup = popup;
    // Null means no list has come yet and is worth asking for; an empty list is an answer already,
    // so it is only logged.
    if (!_powerupOffers.isList()) askForLists();
    else if (_powerupOffers.asList()->empty()) Logger::debug("No powerups in shop");
    else popup->refreshPowerups(_powerupOffers);
    return popup;
}

DisplayObjectPtr ShopPopupController::getTicketPopup(const FuturePtr& future, const std::string& source) {
    auto popup = std::make_shared<TicketShopPopUp>(future, weakSelf(), source);
    _ticketsPopup = popup;
    if (_ticketOffers.isList()) popup->refreshPack(_ticketOffers);
    else askForLists();
    return popup;
}

// --- The slide between the power-up and the coin popup

void ShopPopupController::transitionFromPowerupsToCoins(const Value& purchase, const std::string& source) {
    auto powerups = powerupsPopup();
    // The coin popup becomes a sibling of the power-up popup, so without a parent there is no
    // place to slide it in.
    auto parent = powerups ? powerups->parent() : nullptr;
    if (!powerups || !parent) return;
    auto declined = std::make_shared<TriggerFuture>();
    const std::weak_ptr<ShopPopupController> weak = weakSelf();
    // When the coin popup's future fails, the slide runs backwards. The weak capture keeps the
    // handler from holding the controller alive.
    declined->onError([weak] {
        if (auto self = weak.lock()) self->dismissCoinsPopup();
    });
    auto coins = std::make_shared<CoinShopPopUp>(declined, purchase, weak, source, false);
    _coinsPopup = coins;
    // Starts just past the right edge: on a stage 800 wide, coins go from 800 to 0 while the
    // power-ups go to -800.
    coins->setX(UIUtils::stageWidth());
    parent->addChild(coins);
    // The back key stays with the power-up popup: both go.
    powerups->claimBackKey();
    if (_coinOffers.isList()) coins->refreshCoins(_coinOffers);
    else askForLists();
    // The popup stays in the display tree while it is covered, so its input is switched off here;
    // dismissCoinsPopup() switches it on again.
    powerups->setMouseEnabled(false);
    powerups->setMouseChildren(false);
    _coinSlide = Tween::to(coins, SLIDE_SECONDS, {{"x", 0}}, {.ease = "quartOut", .owner = _life.guard()});
    _powerupSlide = Tween::to(powerups, SLIDE_SECONDS, {{"x", -UIUtils::stageWidth()}},
                              {.ease = "quartOut", .owner = _life.guard()});
}

void ShopPopupController::dismissCoinsPopup() {
    auto coins = coinsPopup();
    if (!coins) return;
    auto powerups = powerupsPopup();
    // With no power-up popup left to slide back to, the coin popup is closed in the ordinary way.
    if (!powerups) {
        coins->close();
        return;
    }
    // Input changes hands before the slide, so taps during its 0.2 seconds go to the returning
    // popup and not to the leaving one.
    coins->setMouseEnabled(false);
    coins->setMouseChildren(false);
    powerups->setMouseEnabled(true);
    powerups->setMouseChildren(true);
    powerups->restoreScrolling();
    const std::weak_ptr<CoinShopPopUp> weakCoins = coins;
    TweenOptions out{.ease = "quartInOut", .owner = _life.guard()};
    // The coin popup leaves its parent only once it is off the stage; the weak pointer keeps the
    // tween's callback from owning it.
    out.onComplete = [weakCoins] {
        if (auto popup = weakCoins.lock()) UIUtils::removeFromParent(popup);
    };
    _coinSlide = Tween::to(coins, SLIDE_SECONDS, {{"x", UIUtils::stageWidth()}}, out);
    _powerupSlide = Tween::to(powerups, SLIDE_SECONDS, {{"x", 0}}, {.ease = "quartInOut", .owner = _life.guard()});
}

// --- Forgetting the popups

void ShopPopupController::promoCoinsPopupDestroyed(const PromoCoinShopPopUp* popup) {
    // Compared by address: if popup B has replaced A and A then reports its end, the pointer holds
    // B, does not match and stays.
    if (_promoCoinsPopup.lock().get() == popup) _promoCoinsPopup.reset();
}

void ShopPopupController::coinsPopupDestroyed(const CoinShopPopUp* popup) {
    if (_coinsPopup.lock().get() == popup) _coinsPopup.reset();
}

void ShopPopupController::powerupsPopupDestroyed(const PowerUpShopPopUp* popup) {
    if (_powerupsPopup.lock().get() == popup) _powerupsPopup.reset();
}

void ShopPopupController::ticketsPopupDestroyed(const TicketShopPopUp* popup) {
    if (_ticketsPopup.lock().get() == popup) _ticketsPopup.reset();
}

}  // namespace qx
