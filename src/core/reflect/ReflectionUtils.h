#pragma once

#include <typeindex>
#include <typeinfo>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class DisplayObjectContainer;

// Class identity, interface checks, the loose comparison of values and the stopping of nested
// animations; static only.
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
    // Stops the container when it is a clip, then the same for its mask when that is a
    // container, then for every child container, last child first, all the way down.
    static void stopChildren(DisplayObjectContainer& container);
};

}  // namespace qx
