#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/value/Either.h"
#include "core/value/Value.h"

namespace qx {

// JSON text to and from Values. Key order, the integer/real distinction and the exact text of
// reals read from JSON are kept.
class Json {
public:
    // Right(value) for valid JSON text; Left(message) otherwise.
    static Either parse(std::string_view text);
    // The value as compact JSON text. References and non-finite numbers are written as null.
    static std::string stringify(const Value& value);

    static nlohmann::ordered_json toOrderedJson(const Value& value);
    static Value fromOrderedJson(const nlohmann::ordered_json& json);
};

}  // namespace qx
