#pragma once

#include <map>
#include <memory>

#include "core/native/IPushNotificationBridge.h"
#include "platform/Lifetime.h"

namespace qx {

// No push service on the desktop: the permission is off at once and no token comes. Local
// notifications are kept on the loop and logged when they are due; recurring ones come again
// after their period (a month counted as 30 days, a year as 365).
class DesktopPushNotificationBridge final : public IPushNotificationBridge {
public:
    DesktopPushNotificationBridge();
    ~DesktopPushNotificationBridge() override;

    bool isSupported() const override { return false; }
    void registerForNotifications(const std::string&, const std::vector<Category>&) override {}
    void createChannels(const std::vector<Channel>&) override {}
    FuturePtr areNotificationsEnabled() override;
    bool isChannelEnabled(const std::string&) const override { return true; }
    bool canOpenSettings() const override { return false; }
    void openSettings(const std::optional<std::string>&) override {}
    void checkPendingAppSettingsRequest() override {}
    std::optional<std::string> setBadgeNumber(int) override { return std::nullopt; }
    void setIsAppInForeground(bool, const std::string&) override {}
    void storeDeliveryReportUrl(const std::string&, const std::string&) override {}
    void scheduleLocalNotification(const LocalNotification& notification) override;
    void cancelLocalNotification(int id) override;

    // The number of local notifications waiting.
    std::size_t pendingCount() const { return _pending.size(); }

private:
    void arm(const LocalNotification& notification, double delayMs);

    // One lifetime per pending id: ending it drops the notification's timer.
    std::map<int, std::unique_ptr<Lifetime>> _pending;
};

}  // namespace qx
