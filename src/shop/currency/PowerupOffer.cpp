/*
 * Merges server data into the offer and writes it out again under the same five keys.
 */
#include "shop/currency/PowerupOffer.h"

namespace qx {

bool PowerupOffer::update(const Value& data) {
    // An absent member leaves its field alone and the present value is the conversion's fallback,
    // so a partial update keeps the rest.
    if (data.has("amount")) amount = static_cast<std::int32_t>(data.get("amount").toInt(amount));
    if (data.has("nextTime")) nextTime = data.get("nextTime").toNumber(nextTime);
    if (data.has("price")) price = data.get("price").toNumber(price);
    if (data.has("oldPrice")) oldPrice = static_cast<std::int32_t>(data.get("oldPrice").toInt(oldPrice));
    if (data.has("productId")) productId = data.get("productId").toText();
    return true;
}

Value PowerupOffer::toObject() const {
    return Value::object({{"productId", productId}, {"price", price}, {"amount", amount}, {"oldPrice", oldPrice},
                          {"nextTime", nextTime}});
}

}  // namespace qx
