/*
 * Copies a shop offer's keys into typed members once, and keeps the object for code that passes it
 * on.
 */
#include "shop/currency/CurrencyPack.h"

#include <utility>

namespace qx {

CurrencyPack::CurrencyPack(Value offer) : _object(std::move(offer)) {
    // Reads go through _object because offer has just been moved from.
    amount = static_cast<std::int32_t>(_object.get("amount").toInt());
    globalId = _object.get("globalId").toText();
    price = _object.get("price").toNumber();
    storeType = _object.get("storeType").toText();
    productId = _object.get("productId").toText();
    const double basePrice = _object.get("basePrice").toNumber();
    // With price 4.99 and basePrice 9.99 this is 9.99, so isOnSale() is true.
    originalPrice = basePrice != 0 ? basePrice : price;
    isHot = _object.get("isHot").toBool();
    isVipOnly = _object.get("vipOnly").toBool();
    isBestValue = _object.get("bestValue").toBool();
    isThankYou = _object.get("isThankYou").toBool();
    availableTimestamp = _object.get("availableTimestamp").toInt();
}

}  // namespace qx
