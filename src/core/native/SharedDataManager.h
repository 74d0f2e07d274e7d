#pragma once

#include <memory>
#include <string>

#include "core/native/ISharedData.h"
#include "core/native/ISharedDataBridge.h"

namespace qx {

// The shared login data: one text under "SSO" in the data of the app group, written at most
// once per run until it is removed. Native failures are logged (as a critical caught error and
// as client error 10005) without the login data. Without a supported bridge nothing is stored
// and reads give an empty text.
class SharedDataManager final : public ISharedData {
public:
    // The key of the login data in the shared data.
    static constexpr const char* SHARED_KEY = "SSO";

    explicit SharedDataManager(std::shared_ptr<ISharedDataBridge> bridge);

    // Whether the bridge exists and is supported.
    bool isSupported() override;
    // Stores the text unless this run has already stored one; a failed write is tried again
    // by the next call.
    void setLoginCredentials(const std::string& text) override;
    // Passes the stored text, or an empty one when none is stored, unsupported or unreadable.
    void getLoginCredentials(std::function<void(const std::string&)> callback) override;
    // Deletes the text and lets the next write store again; a failed removal changes nothing.
    void removeLoginCredentials() override;

private:
    void reportFailure(const std::string& what, const Either& failure, const std::string& secret) const;

    std::shared_ptr<ISharedDataBridge> _bridge;
    bool _saved = false;
};

}  // namespace qx
