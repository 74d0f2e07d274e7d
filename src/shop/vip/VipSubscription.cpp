/*
 * Merges a stored subscription record into optional fields and writes them back under the same
 * keys. The constructor and later updates both go through update, so a key absent from the data
 * leaves its field as it was. Bill dates are seconds in the record and milliseconds in memory,
 * converted on the way in and out.
 */
#include "shop/vip/VipSubscription.h"

#include <cmath>

namespace qx {

namespace {

void readText(const Value& data, const char* key, std::optional<std::string>& field) {
    if (!data.has(key)) return;
    const Value& value = data.get(key);
    // A null clears the field, while an empty string is stored and dropped only when writeText
    // runs.
    if (value.isNull())
        field.reset();
    else
        field = value.toText();
}

void writeText(Value& out, const char* key, const std::optional<std::string>& field) {
    if (field && !field->empty()) out.set(key, *field);
}

}  // namespace

void VipSubscription::update(const Value& data) {
    if (!data.isObject()) return;
    if (data.has("isTrial")) _isTrial = data.get("isTrial").toBool();
    if (data.has("nextBillDate")) {
        const Value& next = data.get("nextBillDate");
        if (next.isNull())
            _nextBillDate.reset();
        else
            _nextBillDate = next.toNumber() * 1000.0;
    }
    readText(data, "productId", _productId);
    if (data.has("quantity")) _quantity = static_cast<std::int32_t>(data.get("quantity").toInt(0));
    readText(data, "state", _state);
    readText(data, "store", _store);
    readText(data, "storeUrl", _storeUrl);
    readText(data, "token", _token);
}

Value VipSubscription::toObject() const {
    Value out = Value::object({{"isTrial", _isTrial}});
    // Casting NaN or infinity to an integer is undefined, so such a date is left out;
    // 1700000000999 ms is written as 1700000000.
    if (_nextBillDate && std::isfinite(*_nextBillDate))
        out.set("nextBillDate", static_cast<std::int64_t>(std::floor(*_nextBillDate / 1000.0)));
    writeText(out, "productId", _productId);
    if (_quantity != 0) out.set("quantity", _quantity);
    writeText(out, "state", _state);
    writeText(out, "store", _store);
    writeText(out, "storeUrl", _storeUrl);
    writeText(out, "token", _token);
    return out;
}

}  // namespace qx
