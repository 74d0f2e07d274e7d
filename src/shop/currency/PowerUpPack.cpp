/*
 * Reads a coin offer's fields once, at construction; an old price of 0 falls back to the price, so
 * isOnSale() is then false.
 */
#include "shop/currency/PowerUpPack.h"

#include <utility>

namespace qx {

PowerUpPack::PowerUpPack(Value powerups) : _object(std::move(powerups)) {
    productId = _object.get("productId").toText();
    price = static_cast<std::int32_t>(_object.get("price").toInt());
    amount = static_cast<std::int32_t>(_object.get("amount").toInt());
    const auto oldPrice = static_cast<std::int32_t>(_object.get("oldPrice").toInt());
    originalPrice = oldPrice != 0 ? oldPrice : price;
}

}  // namespace qx
