#pragma once

#include <cstdint>

#include "core/value/Value.h"

namespace qx {

// The packs of each kind the player bought at sale price during the current sale.
class SaleStatus {
public:
    // Copies `coins`, `tickets` and `powerups`; an absent member counts as 0.
    void update(const Value& data) {
        coinsPurchased = static_cast<std::int32_t>(data.get("coins").toInt(0));
        ticketsPurchased = static_cast<std::int32_t>(data.get("tickets").toInt(0));
        powerupsPurchased = static_cast<std::int32_t>(data.get("powerups").toInt(0));
    }

    std::int32_t coinsPurchased = 0;
    std::int32_t ticketsPurchased = 0;
    std::int32_t powerupsPurchased = 0;
};

}  // namespace qx
