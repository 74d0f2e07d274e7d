/*
 * Small helpers for finding the storage and for turning lists of texts into Values and back.
 * readTexts and listOf are counterparts: what one writes the other can read.
 */
#pragma once

// What the player model's source files share.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/native/NativeServiceRegistry.h"
#include "core/sdk/Vono.h"
#include "core/value/Value.h"

namespace qx::user_helpers {

inline std::shared_ptr<IStorageManager> storage() {
    // The SDK's storage comes first, then the native registry's; the result is null when neither
    // has one, so callers must check.
    if (const auto& s = Vono::storage()) return s;
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->storage() : nullptr;
}

// A list of texts; false unless the value is a list.
inline bool readTexts(const Value& data, std::string_view key, std::vector<std::string>& field) {
    const Value& v = data.get(key);
    if (!v.isList()) return false;
    // Built aside, so field keeps its old content when the value is no list. An empty list does
    // count and empties field.
    std::vector<std::string> out;
    for (const Value& item : *v.asList()) out.push_back(item.toText());
    field = std::move(out);
    return true;
}

inline Value listOf(const std::vector<std::string>& texts) {
    Value out = Value::list();
    for (const std::string& t : texts) out.push(t);
    return out;
}

inline bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace qx::user_helpers
