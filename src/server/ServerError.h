#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class ServerError;
using ServerErrorPtr = std::shared_ptr<ServerError>;

// The failure of a server request: an error type (a transport error name such as
// "NOT_CONNECTED_ERROR", or the reply's `error` value) and the rest of the reply, or the cause
// of an unreadable reply. It travels in a Value as the error of the request's future.
class ServerError : public Object {
public:
    ServerError(std::optional<std::string> type, Value data) : _type(std::move(type)), _data(std::move(data)) {}

    // From a text: that type and no data. From a reply object: the type is its `error` entry as
    // text (none without one), the entry is taken out of the object, and the object is the data.
    static ServerErrorPtr from(const Value& error);
    // The failure as a ServerError: a ServerError in a Value is returned as it is.
    static ServerErrorPtr of(const Value& error);
    // The text form of any failure value: a ServerError's type ("" without one), a text as it
    // is, anything else as its text.
    static std::string textOf(const Value& error);

    const std::optional<std::string>& type() const { return _type; }
    // The data when there is any, else the type (null without either).
    Value data() const;
    // The type; "" without one.
    std::string toString() const { return _type.value_or(std::string()); }

private:
    std::optional<std::string> _type;
    Value _data;
};

}  // namespace qx
