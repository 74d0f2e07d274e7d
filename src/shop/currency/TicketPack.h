#pragma once

#include "shop/currency/CurrencyPack.h"

namespace qx {

// A ticket offer of the shop's ticket list; `amount` counts tickets.
class TicketPack : public CurrencyPack {
public:
    using CurrencyPack::CurrencyPack;
};

}  // namespace qx
