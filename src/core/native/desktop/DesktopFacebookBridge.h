#pragma once

#include "core/native/IFacebookBridge.h"

namespace qx {

// The social network's SDK does not run on the desktop: unavailable, never a token, a login
// answered at once with NOT_SUPPORTED, Graph requests answered null, dialogs and app events
// going nowhere.
class DesktopFacebookBridge final : public IFacebookBridge {
public:
    // The error text of logins and permission requests.
    static constexpr const char* NOT_SUPPORTED = "Facebook is not supported on this platform";

    bool isAvailable() override { return false; }
    void initialize(const std::string&, std::function<void()> completion) override {
        if (completion) completion();
    }
    std::optional<AccessToken> currentAccessToken() override { return std::nullopt; }
    void logInWithReadPermissions(const std::vector<std::string>&, LoginCallback callback) override {
        if (callback) callback(false, false, NOT_SUPPORTED);
    }
    void logOut() override {}
    void graphRequest(const std::string&, const Value&, const std::string&, ResultCallback callback) override {
        if (callback) callback(Value());
    }
    void showGameRequestDialog(const GameRequestContent&, bool, ResultCallback) override {}
    void showShareLinkDialog(const ShareLinkContent&, ResultCallback) override {}
    void logCompletedRegistrationEvent(const std::string&) override {}
    void logSpentCreditsEvent(double, const std::string&, const std::string&) override {}
    void logPushNotificationOpenEvent() override {}
    void logAppEvent(const std::string&, const Value&) override {}
};

}  // namespace qx
