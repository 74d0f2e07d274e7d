/*
 * Reads keys and values out of a Value; getKeys decides what counts as a key, and getSimpleKeys
 * and countKeys both build on its result.
 */
#include "core/reflect/ObjectUtil.h"

#include "core/reflect/TypeUtility.h"

namespace qx {

// Null and plain values such as numbers match none of the branches and give an empty list.
Value ObjectUtil::getKeys(const Value& obj) {
    Value keys = Value::list();
    if (obj.isObject()) {
        for (const auto& key : obj.keys()) keys.push(key);
    } else if (obj.isList()) {
        for (std::size_t i = 0; i < obj.size(); ++i) keys.push(i);
    } else if (obj.isRef()) {
        for (const auto& key : TypeUtility::getTypeDescription(*obj.ref())->keys()) keys.push(key);
    }
    return keys;
}

std::vector<std::string> ObjectUtil::getSimpleKeys(const Value& obj) {
    std::vector<std::string> out;
    const Value keys = getKeys(obj);
    for (const auto& key : *keys.asList()) out.push_back(key.toText());
    return out;
}

std::size_t ObjectUtil::countKeys(const Value& obj) { return getKeys(obj).size(); }

Value ObjectUtil::objectWithKeys(const std::vector<std::string>& keys) {
    Value o = Value::object();
    for (const auto& key : keys) o.set(key, true);
    return o;
}

// An object reference gives an empty list here, although getKeys would name its described
// properties.
Value ObjectUtil::toArray(const Value& iterable) {
    Value out = Value::list();
    if (iterable.isList()) {
        for (const auto& item : *iterable.asList()) out.push(item);
    } else if (iterable.isObject()) {
        for (const auto& [key, value] : *iterable.asObject()) out.push(value);
    }
    return out;
}

}  // namespace qx
