#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/value/Value.h"

namespace qx {

// The keys and values of keyed objects, lists and described objects.
class ObjectUtil {
public:
    ObjectUtil() = delete;

    // A keyed object's keys, a list's indices, or for an object of a described class the names
    // of its read-write properties and then of its plain fields.
    static Value getKeys(const Value& obj);
    // The keys as texts.
    static std::vector<std::string> getSimpleKeys(const Value& obj);
    // The number of keys.
    static std::size_t countKeys(const Value& obj);
    // A keyed object with every text of keys set to true.
    static Value objectWithKeys(const std::vector<std::string>& keys);
    // A new list of the values of a keyed object or list, in enumeration order.
    static Value toArray(const Value& iterable);
};

}  // namespace qx
