#pragma once

#include <set>
#include <string>

#include "core/native/IPushNotificationManager.h"

namespace qx::test {

// A push service with a set token that records the badge number; the channels listed as off
// are disabled.
class FakePushNotificationManager : public IPushNotificationManager {
public:
    std::optional<std::string> pushToken;
    int badge = 0;
    int initCount = 0;
    int trackingUpdates = 0;
    std::set<std::string> channelsOff;

    void init() override { ++initCount; }
    std::optional<std::string> token() override { return pushToken; }
    void setBadgeNumberValue(int value) override { badge = value; }
    void updateTrackingInfoForPushNotif() override { ++trackingUpdates; }
    bool isNativeChannelEnabled(const std::string& channelId) override { return !channelsOff.count(channelId); }
};

}  // namespace qx::test
