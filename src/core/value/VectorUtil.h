#pragma once

#include <vector>

#include "core/value/Value.h"

namespace qx {

// Lists from typed vectors.
class VectorUtil {
public:
    VectorUtil() = delete;

    // A new list of the same elements in the same order.
    template <class T>
    static std::vector<T> arrayFromVector(const std::vector<T>& vector) { return vector; }
    // A new list value holding the same items in the same order.
    static Value arrayFromVector(const Value& vector) {
        return vector.isList() ? Value::list(*vector.asList()) : Value::list();
    }
};

}  // namespace qx
