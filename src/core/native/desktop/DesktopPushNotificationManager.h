#pragma once

#include "core/native/IPushNotificationManager.h"

namespace qx {

// No push side: no token, and the badge and tracking have no effect.
class DesktopPushNotificationManager final : public IPushNotificationManager {
public:
    // Nothing to listen to.
    void init() override {}
    // Nothing.
    std::optional<std::string> token() override { return std::nullopt; }
    // Does nothing.
    void setBadgeNumberValue(int) override {}
    // Does nothing.
    void updateTrackingInfoForPushNotif() override {}
    // No channels to turn off.
    bool isNativeChannelEnabled(const std::string&) override { return true; }
    // No push side to ask: true.
    FuturePtr canGetPartyNotifications() override { return Future::completed(Value(true)); }
    // No device settings to open.
    void openDeviceNotificationSettings(const std::optional<std::string>&) override {}
    // No local notifications on the desktop: schedules nothing.
    void sendLocalNotification(const std::string&, std::int64_t, const std::string&, int,
                               const std::optional<std::string>&, const std::optional<std::string>&,
                               const std::string&, const std::string&, const std::string&, bool) override {}
};

}  // namespace qx
