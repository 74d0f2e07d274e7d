#pragma once

#include <string>

#include "core/value/Value.h"

namespace qx::test {

// Values and JSON texts nested a given number of levels deep, built in a loop.
class NestedValues {
public:
    // levels lists, one in the other, around innermost: lists(2) is [[1]].
    static Value lists(int levels, Value innermost = 1) {
        Value v = std::move(innermost);
        for (int i = 0; i < levels; ++i) v = Value::list({v});
        return v;
    }
    // levels lists and objects by turns, the outermost a list: mixed(2) is [{"k":1}].
    static Value mixed(int levels, Value innermost = 1) {
        Value v = std::move(innermost);
        for (int i = levels - 1; i >= 0; --i) v = i % 2 ? Value::object({{"k", v}}) : Value::list({v});
        return v;
    }
    // The JSON text of lists(levels).
    static std::string listsText(int levels) {
        return std::string(static_cast<std::size_t>(levels), '[') + "1" + std::string(static_cast<std::size_t>(levels), ']');
    }
    // The JSON text of mixed(levels).
    static std::string mixedText(int levels) {
        std::string open;
        std::string close;
        for (int i = 0; i < levels; ++i) {
            open += i % 2 ? "{\"k\":" : "[";
            close += i % 2 ? '}' : ']';
        }
        return open + "1" + std::string(close.rbegin(), close.rend());
    }
};

}  // namespace qx::test
