/*
 * Turns one resource movement into the object that is sent, writing null for each text or amount
 * that was left unset.
 */
#include "tracking/sdk/ExchangeFlow.h"

#include <cmath>

namespace qx {

namespace {
Value textOrNull(const std::optional<std::string>& text) { return text ? Value(*text) : Value(); }
}  // namespace

Value ExchangeFlow::toObject() const {
    // NaN marks an unset amount, so zero still goes out as a number.
    return Value::object({{"skuId", textOrNull(skuId)},
                          {"skuName", textOrNull(skuName)},
                          {"skuStore", textOrNull(skuStore)},
                          {"amount", std::isnan(amount) ? Value() : Value(amount)},
                          {"resource", textOrNull(resource)},
                          {"skuMeta", textOrNull(skuMeta)}});
}

}  // namespace qx
