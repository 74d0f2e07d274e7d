#pragma once

#include <typeindex>
#include <typeinfo>

#include "core/Value.h"
#include "platform/Object.h"

namespace qx {

// Class identity, interface checks and the loose comparison of values; static only.
class ReflectionUtils {
public:
    ReflectionUtils() = delete;

    // The exact class of obj (the model store keys its models by it).
    static std::type_index getClassFromObj(const Object& obj);
    // Whether the class is recorded as implementing the interface (QX_REGISTER_INTERFACE).
    static bool isImplementing(const std::type_info& type, const std::type_info& interfaceType);
    // Equal after the conversions between texts, numbers and booleans; otherwise of the same kind
    // and matching, key by key, on every key that a has (keys only in b are not looked at).
    static bool valueCompare(const Value& a, const Value& b);
};

}  // namespace qx
