#pragma once

#include <cstdint>
#include <string>

#include "core/value/Value.h"

namespace qx {

// A coin or ticket offer of the shop's lists, read once; the offer object itself is kept and handed
// on unchanged.
class CurrencyPack {
public:
    explicit CurrencyPack(Value offer);

    std::int32_t amount = 0;
    std::string globalId;
    // The price in dollars now (the sale price during a sale).
    double price = 0;
    std::string storeType;
    std::string productId;
    // "basePrice" when present and not 0, else "price".
    double originalPrice = 0;
    bool isHot = false;
    bool isVipOnly = false;
    bool isBestValue = false;
    bool isThankYou = false;
    // When the crate can be bought again, in seconds since the epoch.
    std::int64_t availableTimestamp = 0;

    bool isOnSale() const { return originalPrice != price; }
    const Value& toObject() const { return _object; }

private:
    Value _object;
};

}  // namespace qx
