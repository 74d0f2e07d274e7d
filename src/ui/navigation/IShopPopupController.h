#pragma once

#include <functional>
#include <string>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/display/DisplayObject.h"

namespace qx {

// The shop popups' owner as the screen manager feeds it: the last offer lists, kept for the
// coin, ticket and power-up popups.
class IShopPopupController {
public:
    virtual ~IShopPopupController() = default;

    virtual void refreshCoins(const Value& cashList) = 0;
    virtual void refreshTickets(const Value& ticketsList) = 0;
    virtual void refreshPowerups(const Value& powerUpsList) = 0;

    // The modal shop popups, fed with the last lists; each settles the Future it is given as the
    // purchase ends, and reports source in its tracking. Null when it cannot be made.
    virtual DisplayObjectPtr getCoinPopup(const FuturePtr&, const Value& /*purchase*/, const std::string& /*source*/) {
        return nullptr;
    }
    virtual DisplayObjectPtr getPromoCoinPopup(const FuturePtr&, const Value& /*purchase*/, const Value& /*coinPack*/,
                                               const std::string& /*source*/,
                                               std::function<void()> /*purchaseCallback*/) {
        return nullptr;
    }
    virtual DisplayObjectPtr getPowerupPopup(const FuturePtr&, const std::string& /*source*/) { return nullptr; }
    virtual DisplayObjectPtr getTicketPopup(const FuturePtr&, const std::string& /*source*/) { return nullptr; }
};

}  // namespace qx
