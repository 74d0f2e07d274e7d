#pragma once

namespace qx {

// The bubbling display event by which a pack list announces a purchase.
struct PackSaleEvent {
    static constexpr const char* PACK_PURCHASED = "packPurchased";
};

}  // namespace qx
