#pragma once

#include "core/value/Value.h"

namespace qx {

// The shop popups' owner as the screen manager feeds it: the last offer lists, kept for the
// coin, ticket and power-up popups.
class IShopPopupController {
public:
    virtual ~IShopPopupController() = default;

    virtual void refreshCoins(const Value& cashList) = 0;
    virtual void refreshTickets(const Value& ticketsList) = 0;
    virtual void refreshPowerups(const Value& powerUpsList) = 0;
};

}  // namespace qx
