#pragma once

#include <cstdint>

#include "core/value/Value.h"

namespace qx {

// What a pack list keeps of each pack it shows, for the last-purchase popups.
struct PackSaleInfo {
    // The pack's index in its list.
    std::int32_t position = 0;
    // The pack's server object, as the offer list delivered it.
    Value offer;
    // The bonus beyond the pack's base rate.
    std::int32_t freeAmount = 0;

    // The offer has a non-zero `basePrice` that differs from its `price`.
    bool isOnSale() const {
        const Value& basePrice = offer.get("basePrice");
        return basePrice.toNumber(0) != 0 && basePrice.toNumber(0) != offer.get("price").toNumber(0);
    }
};

}  // namespace qx
