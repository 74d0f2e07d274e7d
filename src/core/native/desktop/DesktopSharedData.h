#pragma once

#include "core/native/ISharedData.h"

namespace qx {

// Shared login data without an app group: unsupported; nothing is stored and reads give an
// empty text.
class DesktopSharedData final : public ISharedData {
public:
    // False.
    bool isSupported() override { return false; }
    // Does nothing.
    void setLoginCredentials(const std::string&) override {}
    // Passes an empty text.
    void getLoginCredentials(std::function<void(const std::string&)> callback) override { if (callback) callback({}); }
    // Does nothing.
    void removeLoginCredentials() override {}
};

}  // namespace qx
