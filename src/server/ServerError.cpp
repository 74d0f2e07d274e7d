/*
 * Converts failure values between their forms: any value into a ServerError, and a ServerError
 * back into text or a data value.
 */
#include "server/ServerError.h"

namespace qx {

ServerErrorPtr ServerError::from(const Value& error) {
    if (error.isText()) return std::make_shared<ServerError>(error.text(), Value());
    std::optional<std::string> type;
    if (error.has("error")) {
        type = error.get("error").toText();
        Value rest = error;
        rest.remove("error");
    }
    return std::make_shared<ServerError>(std::move(type), error);
}

ServerErrorPtr ServerError::of(const Value& error) {
    if (auto existing = error.as<ServerError>()) return existing;
    return from(error);
}

std::string ServerError::textOf(const Value& error) {
    if (auto e = error.as<ServerError>()) return e->toString();
    return error.toText();
}

// An error built from the text "UnknownUser" has null data, so this gives back "UnknownUser" as a
// text value.
Value ServerError::data() const {
    if (!_data.isNull()) return _data;
    if (_type) return Value(*_type);
    return Value();
}

}  // namespace qx
