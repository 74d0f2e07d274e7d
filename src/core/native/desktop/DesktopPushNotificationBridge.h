#pragma once

#include <map>
#include <memory>

#include "core/native/IPushNotificationBridge.h"
#include "platform/Lifetime.h"

namespace qx {

// The desktop's stand-in for the device's push service. No push server reaches the desktop, so
// no token ever comes and no remote notification arrives, but the permission works as on a
// phone: off until the app registers, when the system's question is answered by allowing
// notifications (announced once), with every channel on. The stand-in's system settings are
// those of a device that allows them: opening them grants the permission too. Local
// notifications are kept on the loop and logged when they are due; recurring ones come again
// after their period (a month counted as 30 days, a year as 365).
class DesktopPushNotificationBridge final : public IPushNotificationBridge {
public:
    DesktopPushNotificationBridge();
    ~DesktopPushNotificationBridge() override;

    bool isSupported() const override { return true; }
    // Asks for the permission, which the stand-in grants.
    void registerForNotifications(const std::string&, const std::vector<Category>&) override { grant(); }
    void createChannels(const std::vector<Channel>&) override {}
    // The permission now.
    FuturePtr areNotificationsEnabled() override;
    bool isChannelEnabled(const std::string&) const override { return true; }
    bool canOpenSettings() const override { return true; }
    // The player turns the app's notifications on there.
    void openSettings(const std::optional<std::string>&) override { grant(); }
    void checkPendingAppSettingsRequest() override {}
    std::optional<std::string> setBadgeNumber(int) override { return std::nullopt; }
    void setIsAppInForeground(bool, const std::string&) override {}
    void storeDeliveryReportUrl(const std::string&, const std::string&) override {}
    void scheduleLocalNotification(const LocalNotification& notification) override;
    void cancelLocalNotification(int id) override;

    // Whether the app's notifications are allowed.
    bool permissionGranted() const { return _granted; }
    // The number of local notifications waiting.
    std::size_t pendingCount() const { return _pending.size(); }

private:
    void arm(const LocalNotification& notification, double delayMs);
    // Allows the app's notifications; a change is announced.
    void grant();

    bool _granted = false;

    // One lifetime per pending id: ending it drops the notification's timer.
    std::map<int, std::unique_ptr<Lifetime>> _pending;
};

}  // namespace qx
