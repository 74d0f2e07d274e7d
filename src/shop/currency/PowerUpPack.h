#pragma once

#include <cstdint>
#include <string>

#include "core/value/Value.h"

namespace qx {

// A power-up offer, priced in coins; the offer object itself is kept and handed on unchanged.
class PowerUpPack {
public:
    explicit PowerUpPack(Value powerups);

    std::string productId;
    std::int32_t price = 0;
    std::int32_t amount = 0;
    // "oldPrice" when present and not 0, else "price".
    std::int32_t originalPrice = 0;

    bool isOnSale() const { return price != originalPrice; }
    const Value& toObject() const { return _object; }

private:
    Value _object;
};

}  // namespace qx
