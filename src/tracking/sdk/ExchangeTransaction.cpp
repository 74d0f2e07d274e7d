/*
 * Builds the sent form of a transaction header from its four optional texts; an empty text stays
 * text and only an unset one becomes null.
 */
#include "tracking/sdk/ExchangeTransaction.h"

namespace qx {

namespace {
Value textOrNull(const std::optional<std::string>& text) { return text ? Value(*text) : Value(); }
}  // namespace

Value ExchangeTransaction::toObject() const {
    return Value::object({{"name", textOrNull(name)},
                          {"type", textOrNull(type)},
                          {"location", textOrNull(location)},
                          {"source", textOrNull(source)}});
}

}  // namespace qx
