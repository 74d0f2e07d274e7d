#pragma once

#include <string>

#include "core/value/Value.h"

namespace qx {

// Visible texts by translation key (the translation tables implement it).
class ITextProvider {
public:
    virtual ~ITextProvider() = default;
    // The text of key with every "{name}" replaced by the text of values' entry name.
    virtual std::string getText(const std::string& key, const Value& values = {}) const = 0;
};

}  // namespace qx
