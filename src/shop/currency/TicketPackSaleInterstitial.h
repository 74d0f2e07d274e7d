#pragma once

#include "shop/currency/PackSaleInterstitial.h"

namespace qx {

// The sale announcement of ticket packs ("ticketPackSale"), leading to the ticket packs shop.
class TicketPackSaleInterstitial : public PackSaleInterstitial {
public:
    static const Kind TICKETS;

    explicit TicketPackSaleInterstitial(Value interstitial = {});

};

}  // namespace qx
