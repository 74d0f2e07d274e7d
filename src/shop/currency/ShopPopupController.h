#pragma once

#include "core/value/Value.h"
#include "platform/Object.h"
#include "ui/navigation/IShopPopupController.h"

namespace qx {

// The one owner of the shop popups, made by the screen manager by name: it keeps the last coin,
// power-up and ticket lists that the shop economy pushed, for the popups it makes.
class ShopPopupController : public Object, public IShopPopupController {
public:
    ShopPopupController() = default;
    ~ShopPopupController() override;

    void refreshCoins(const Value& cashList) override { _coins = cashList; }
    void refreshPowerups(const Value& powerUpsList) override { _powerups = powerUpsList; }
    void refreshTickets(const Value& ticketsList) override { _tickets = ticketsList; }

    // The last lists; null before the first push.
    const Value& coins() const { return _coins; }
    const Value& powerups() const { return _powerups; }
    const Value& tickets() const { return _tickets; }

private:
    Value _coins;
    Value _powerups;
    Value _tickets;
};

}  // namespace qx
