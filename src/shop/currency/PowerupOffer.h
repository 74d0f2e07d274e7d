#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class PowerupOffer;
using PowerupOfferPtr = std::shared_ptr<PowerupOffer>;

// The server's power-up refill offer ("powerupPack"): free when its price is 0, else at a
// reduced price in coins, shown from `nextTime` (server-clock seconds) on. An Object so that it
// travels as a Value to the popups.
class PowerupOffer : public Object {
public:
    PowerupOffer() = default;
    explicit PowerupOffer(const Value& data) { update(data); }

    // Copies each member named as a field (the integers without their fraction); others are
    // ignored. Every update counts as a change.
    bool update(const Value& data);
    // The offer as the shop economy reads it: `productId`, `price`, `amount`, `oldPrice`,
    // `nextTime`.
    Value toObject() const;

    std::int32_t amount = 0;
    double nextTime = 0;
    double price = 0;
    std::int32_t oldPrice = 0;
    std::string productId;
};

}  // namespace qx
