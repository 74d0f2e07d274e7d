#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/Object.h"
#include "platform/tween/Tween.h"
#include "ui/navigation/IShopPopupController.h"

namespace qx {

class CoinShopPopUp;
class PowerUpShopPopUp;
class PromoCoinShopPopUp;
class TicketShopPopUp;

// The one owner of the shop popups, made by the screen manager by name: it builds each popup,
// keeps the last coin, power-up and ticket lists that the shop economy pushed and feeds them to
// the open popup of their currency (asking the shop economy for them when it has none), and
// slides between the power-up popup and a coin popup.
class ShopPopupController : public Object, public IShopPopupController {
public:
    static constexpr double SLIDE_SECONDS = 0.2;

    ShopPopupController() = default;
    ~ShopPopupController() override;

    // A null list is a delivery without a list: nothing changes and nothing is asked.
    void refreshCoins(const Value& cashList) override;
    void refreshPowerups(const Value& powerUpsList) override;
    void refreshTickets(const Value& ticketsList) override;

    DisplayObjectPtr getCoinPopup(const FuturePtr& future, const Value& purchase, const std::string& source) override;
    DisplayObjectPtr getPromoCoinPopup(const FuturePtr& future, const Value& playlist, const Value& coinPack,
                                       const std::string& source, std::function<void()> purchaseCallback) override;
    DisplayObjectPtr getPowerupPopup(const FuturePtr& future, const std::string& source) override;
    DisplayObjectPtr getTicketPopup(const FuturePtr& future, const std::string& source) override;

    // Slides a coin popup for purchase in over the open power-up popup; nothing without one.
    void transitionFromPowerupsToCoins(const Value& purchase, const std::string& source);
    // Slides the coin popup back out to the power-up popup, or closes it alone.
    void dismissCoinsPopup();

    // Each popup tells its own when it goes; another popup of the kind is not forgotten.
    void promoCoinsPopupDestroyed(const PromoCoinShopPopUp* popup);
    void coinsPopupDestroyed(const CoinShopPopUp* popup);
    void powerupsPopupDestroyed(const PowerUpShopPopUp* popup);
    void ticketsPopupDestroyed(const TicketShopPopUp* popup);

    // The last lists; null before the first.
    const Value& coins() const { return _coinOffers; }
    const Value& powerups() const { return _powerupOffers; }
    const Value& tickets() const { return _ticketOffers; }
    // The open popups.
    std::shared_ptr<CoinShopPopUp> coinsPopup() const { return _coinsPopup.lock(); }
    std::shared_ptr<PromoCoinShopPopUp> promoCoinsPopup() const { return _promoCoinsPopup.lock(); }
    std::shared_ptr<PowerUpShopPopUp> powerupsPopup() const { return _powerupsPopup.lock(); }
    std::shared_ptr<TicketShopPopUp> ticketsPopup() const { return _ticketsPopup.lock(); }

private:
    // The shop economy's lists, without pushing cached ones first.
    static void askForLists();
    std::weak_ptr<ShopPopupController> weakSelf();

    std::weak_ptr<PromoCoinShopPopUp> _promoCoinsPopup;
    std::weak_ptr<CoinShopPopUp> _coinsPopup;
    std::weak_ptr<PowerUpShopPopUp> _powerupsPopup;
    std::weak_ptr<TicketShopPopUp> _ticketsPopup;
    Value _coinOffers;
    Value _powerupOffers;
    Value _ticketOffers;
    Tween _coinSlide;
    Tween _powerupSlide;
    Lifetime _life;
};

}  // namespace qx
