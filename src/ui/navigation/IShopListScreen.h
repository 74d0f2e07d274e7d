#pragma once

#include "core/value/Value.h"

namespace qx {

// A shop tab that shows an offer list; each tab overrides the list it shows.
class IShopListScreen {
public:
    virtual ~IShopListScreen() = default;

    virtual void updateCashList(const Value&) {}
    virtual void updateTicketsList(const Value&) {}
    virtual void updatePowerupsList(const Value&) {}
};

}  // namespace qx
