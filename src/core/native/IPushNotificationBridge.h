#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/Signal.h"

namespace qx {

// The device's push-notification service: registration with categories and channels, the
// permission, the token, remote notifications received or tapped, the badge number and local
// notifications addressed by integer id.
class IPushNotificationBridge {
public:
    // An iOS notification category with its two texts (each with its table, "" for none) and
    // its one action.
    struct Category {
        std::string id;
        std::string texts[2];
        std::string tableNames[2];
        std::string actionId;
        std::string actionTitleKey;
    };
    // An Android channel: id and visible name, high importance, its two further switches on.
    struct Channel {
        std::string id;
        std::string name;
    };
    // A local notification as the device shows it.
    struct LocalNotification {
        std::string message;
        std::int64_t timestamp = 0;  // epoch seconds
        std::string title;
        int recurrenceType = 0;
        int id = 0;
        std::optional<std::string> deepLinkPath;
        std::optional<std::string> iconPath;
        std::string groupId;
        std::string categoryId;
        bool makeSquare = false;
    };

    virtual ~IPushNotificationBridge() = default;

    // Whether the device has push notifications at all.
    virtual bool isSupported() const = 0;
    // Registers for remote notifications (the system asks the player the first time).
    virtual void registerForNotifications(const std::string& senderNumber, const std::vector<Category>& categories) = 0;
    virtual void createChannels(const std::vector<Channel>& channels) = 0;
    // A Boolean: whether the device lets the app's notifications through.
    virtual FuturePtr areNotificationsEnabled() = 0;
    virtual bool isChannelEnabled(const std::string& channelId) const = 0;
    // Whether the bridge can open the system's notification settings of the app.
    virtual bool canOpenSettings() const = 0;
    // Opens them; on Android those of the channel when one is given.
    virtual void openSettings(const std::optional<std::string>& channelId) = 0;
    // Asks the device whether the player asked to open the app's own notification settings.
    virtual void checkPendingAppSettingsRequest() = 0;
    // Sets the app icon's badge number; an error message when it failed.
    virtual std::optional<std::string> setBadgeNumber(int value) = 0;
    virtual void setIsAppInForeground(bool inForeground, const std::string& appGroupId) = 0;
    // Keeps the address that notification deliveries are reported to, for the app group.
    virtual void storeDeliveryReportUrl(const std::string& url, const std::string& appGroupId) = 0;
    // Schedules a local notification; one already pending under its id is replaced.
    virtual void scheduleLocalNotification(const LocalNotification& notification) = 0;
    virtual void cancelLocalNotification(int id) = 0;

    // The device's push token arrived.
    Signal<const std::string&> tokenReceived;
    // A notification arrived while the app was in the foreground (its payload).
    Signal<const Value&> notificationReceived;
    // A notification brought the app to the foreground (its payload).
    Signal<const Value&> launchedByNotification;
    // The notification that started the app (its payload).
    Signal<const Value&> starterNotification;
    // The player asked, from the system settings, for the app's own notification settings.
    Signal<> appSettingsRequested;
    // The bridge reports a problem (its message; "" when it has none).
    Signal<const std::string&> issueReported;
    // The permission changed (true: enabled).
    Signal<bool> permissionChanged;
};

}  // namespace qx
