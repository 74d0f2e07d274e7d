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

    // As a value to hand on through the screen manager: {position, offer, freeAmount}.
    Value toValue() const {
        return Value::object({{"position", position}, {"offer", offer}, {"freeAmount", freeAmount}});
    }
    // Back from toValue; missing or unreadable numbers are 0.
    static PackSaleInfo fromValue(const Value& value) {
        return {static_cast<std::int32_t>(value.get("position").toInt(0)), value.get("offer"),
                static_cast<std::int32_t>(value.get("freeAmount").toInt(0))};
    }
};

}  // namespace qx
