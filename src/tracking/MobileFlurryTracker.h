#pragma once

#include <memory>
#include <string>

#include "tracking/ITracker.h"

namespace qx {

class IFlurryBridge;

// The legacy tracker over the outside analytics SDK: starts it with the platform's API key and
// the app version, and passes the player's id, age and gender on. It sends no events.
class MobileFlurryTracker final : public ITracker {
public:
    // The SDK's API keys by platform (build settings).
    struct ApiKeys {
        std::string ios;
        std::string android;
        std::string amazon;
    };

    // A tracker over the SDK (the desktop stand-in when none) for that app version.
    MobileFlurryTracker(std::shared_ptr<IFlurryBridge> bridge, ApiKeys apiKeys, std::string appVersion);

    // Starts the SDK: on Android with the Android key (the Amazon key when the device model
    // contains "Amazon"), on iOS with the iOS key, elsewhere not at all; the version cut to its
    // first three parts. Background sessions are turned on in every case.
    void init() override;
    // Nothing.
    void logError(const std::string& errorId, const std::string& message) override;
    void logEvent(const std::string& type, const Value& properties = Value()) override;
    void startTimedEvent(const std::string& type) override;
    void stopTimedEvent(const std::string& type) override;
    // The SDK's user id.
    void setUserId(const std::string& userId) override;
    // The SDK's user age, and its gender: female for "female", male for any other text.
    void setUserInfo(std::int32_t age, const std::string& gender) override;

    // The first three dot-separated parts of a version ("2.13.05.705" gives "2.13.05").
    static std::string shortVersion(const std::string& version);

private:
    std::shared_ptr<IFlurryBridge> _bridge;
    ApiKeys _apiKeys;
    std::string _appVersion;
};

}  // namespace qx
