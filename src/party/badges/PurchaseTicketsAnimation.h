#pragma once

#include "party/badges/PurchaseFlyInAnimation.h"

namespace qx {

// The fly-in after a ticket purchase: 14 tickets burst out, settle and fly into the counter.
class PurchaseTicketsAnimation : public PurchaseFlyInAnimation {
public:
    static constexpr int ITEM_COUNT = 14;

    PurchaseTicketsAnimation();
    ~PurchaseTicketsAnimation() override;
};

}  // namespace qx
