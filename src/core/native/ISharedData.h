#pragma once

#include <functional>
#include <string>

namespace qx {

// One text shared between the apps of one group: the login data under the key "SSO".
class ISharedData {
public:
    virtual ~ISharedData() = default;

    // Whether the native shared-data side is available.
    virtual bool isSupported() = 0;
    // Stores the login data once per run (until removed).
    virtual void setLoginCredentials(const std::string& text) = 0;
    // Passes the stored login data to callback; an empty text when none is stored.
    virtual void getLoginCredentials(std::function<void(const std::string&)> callback) = 0;
    // Deletes the login data.
    virtual void removeLoginCredentials() = 0;
};

}  // namespace qx
