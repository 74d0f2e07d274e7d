#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/native/IAppsFlyerBridge.h"
#include "core/value/Json.h"

namespace qx::test {

// An attribution SDK that records its events as "kv_play {"kv_game_type":"pvp"}" and the app
// user ids it is given; the test sends the four notifications.
class FakeAppsFlyerBridge : public IAppsFlyerBridge {
public:
    ~FakeAppsFlyerBridge() override;
    std::vector<std::string> events;
    // Each app user id set, "" for none.
    std::vector<std::string> appUserIds;
    std::vector<std::string> starts;

    void start(const std::string& devKey) override { starts.push_back(devKey); }
    void trackEvent(const std::string& eventName, const Value& parameters) override {
        events.push_back(eventName + " " + Json::stringify(parameters));
    }
    void setAppUserId(const std::optional<std::string>& userId) override { appUserIds.push_back(userId.value_or("")); }
    Signal<const std::string&>& attributionDataReceived() override { return _attributionData; }
    Signal<const std::string&>& attributionRequestFailed() override { return _attributionFailed; }
    Signal<const std::string&>& conversionDataReceived() override { return _conversionData; }
    Signal<const std::string&>& conversionRequestFailed() override { return _conversionFailed; }

    // The SDK's notifications.
    void sendAttributionData(const std::string& text) { _attributionData.dispatch(text); }
    void failAttribution(const std::string& text) { _attributionFailed.dispatch(text); }
    void sendConversionData(const std::string& text) { _conversionData.dispatch(text); }
    void failConversion(const std::string& text) { _conversionFailed.dispatch(text); }

private:
    Signal<const std::string&> _attributionData;
    Signal<const std::string&> _attributionFailed;
    Signal<const std::string&> _conversionData;
    Signal<const std::string&> _conversionFailed;
};

}  // namespace qx::test
