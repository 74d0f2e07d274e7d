#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/value/Either.h"
#include "core/value/Value.h"

namespace qx {

// JSON text to and from Values. Key order, the integer/real distinction and the exact text of
// reals read from JSON are kept. Arrays and objects nest at most Value::MAX_DEPTH levels either
// way; writing a value that nests deeper (or holds itself) logs an error.
class Json {
public:
    // Right(value) for one valid JSON text, with nothing but blanks after it; Left(message)
    // otherwise, also for a NUL byte anywhere and for nesting past Value::MAX_DEPTH.
    static Either parse(std::string_view text);
    // The value as compact JSON text. References and non-finite numbers are written as null.
    // "" (which no reader accepts) when the value nests too deeply.
    static std::string stringify(const Value& value);

    // The same as nlohmann JSON; a discarded value when it nests too deeply.
    static nlohmann::ordered_json toOrderedJson(const Value& value);
    // The Value of nlohmann JSON; null (with an error logged) when it nests too deeply.
    static Value fromOrderedJson(const nlohmann::ordered_json& json);
};

}  // namespace qx
