#pragma once

#include "party/badges/PurchaseFlyInAnimation.h"

namespace qx {

// The fly-in after a coin purchase: 20 coins burst out, settle and fly into the counter.
class PurchaseCoinsAnimation : public PurchaseFlyInAnimation {
public:
    static constexpr int ITEM_COUNT = 20;

    PurchaseCoinsAnimation();
    ~PurchaseCoinsAnimation() override;
};

}  // namespace qx
