#pragma once

#include <string>

#include "core/value/Either.h"

namespace qx {

// The native side of the data shared by the apps of one app group: texts by key. Each
// operation answers Right on success and Left with the native error's text on failure.
class ISharedDataBridge {
public:
    virtual ~ISharedDataBridge() = default;

    // Whether the app group's shared data can be reached on this device.
    virtual bool isSupported() = 0;
    // Stores the text under key, replacing what was there.
    virtual Either setText(const std::string& key, const std::string& text) = 0;
    // The text under key; Right(null) when none is stored.
    virtual Either getText(const std::string& key) = 0;
    // Deletes the text under key.
    virtual Either removeText(const std::string& key) = 0;
};

}  // namespace qx
