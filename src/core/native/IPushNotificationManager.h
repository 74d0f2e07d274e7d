#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/async/Future.h"

namespace qx {

// Push and local notifications and the badge number (the rest belongs to the notifications
// feature).
class IPushNotificationManager {
public:
    virtual ~IPushNotificationManager() = default;

    // Subscribes to the push side's notices and to the app going to the background.
    virtual void init() = 0;
    // The stored push token; nothing when none is stored.
    virtual std::optional<std::string> token() = 0;
    // Sets the app icon's badge number.
    virtual void setBadgeNumberValue(int value) = 0;
    // Refreshes the push-delivery tracking address.
    virtual void updateTrackingInfoForPushNotif() = 0;
    // Whether the device's notification channel of that id (a notification category) is on.
    virtual bool isNativeChannelEnabled(const std::string& channelId) = 0;
    // Completes with true when party notifications can reach the player: the player's category
    // "party" is enabled and the device allows notifications on the "party" channel, or the
    // device cannot tell.
    virtual FuturePtr canGetPartyNotifications() = 0;
    // A boolean: whether the device lets the app's notifications through; the device's answer is
    // kept until the app next returns to the foreground. False at once without push support.
    virtual FuturePtr nativeNotificationsEnabled() { return Future::completed(Value(false)); }
    // Succeeds once the device's setting is known, without waiting for the player's answer; with
    // the device's notifications off it also offers to open the device's notification settings
    // and arranges a new push registration. Succeeds at once without push support.
    virtual FuturePtr checkDeviceNotifSettingsWithPopup() { return Future::completed(); }
    // The last answer of nativeNotificationsEnabled; false before the first.
    virtual bool nativeNotificationsEnabledCached() const { return false; }
    // A boolean: whether the notification-settings dot is due (false when the device lets
    // notifications through and no legacy settings exist). With updateSettingsIfNotifsOff the
    // player's dot mark is set.
    virtual FuturePtr checkShouldShowNotifSettingsBadge(bool updateSettingsIfNotifsOff = false) {
        (void)updateSettingsIfNotifsOff;
        return Future::completed(Value(false));
    }
    // Opens the device's notification settings of the app; on Android those of that channel.
    virtual void openDeviceNotificationSettings(const std::optional<std::string>& channelId = std::nullopt) = 0;

    // Whether the app is in the foreground.
    virtual void setIsAppInForeground(bool /*inForeground*/) {}
    // Registers the device for push notifications.
    virtual void registerForPushNotifications() {}
    // Registers again when an earlier registration did not complete.
    virtual void retryRegisterForPushNotificationsIfNeeded() {}
    // Starts the local notifications.
    virtual void initForLocalNotifications() {}
    // Schedules a local notification at timestamp (epoch seconds) when no player is signed in or
    // the player's settings enable categoryId; each key keeps one notification id, so scheduling
    // a key again replaces its notification.
    virtual void sendLocalNotification(const std::string& message, std::int64_t timestamp,
                                       const std::string& notificationKey, int recurrenceType = 0,
                                       const std::optional<std::string>& deepLinkPath = std::nullopt,
                                       const std::optional<std::string>& iconPath = std::nullopt,
                                       const std::string& groupId = "specialEvent",
                                       const std::string& categoryId = "specialEvent",
                                       const std::string& title = "Quavix", bool makeSquare = false) {
        (void)message, (void)timestamp, (void)notificationKey, (void)recurrenceType, (void)deepLinkPath;
        (void)iconPath, (void)groupId, (void)categoryId, (void)title, (void)makeSquare;
    }
    // Cancels the local notification scheduled under that key, when there is one.
    virtual void cancelLocalNotification(const std::string& notificationKey) { (void)notificationKey; }
    // Cancels every local notification; the next key gets id 1.
    virtual void cancelAllLocalNotifications() {}
    // Whether a local notification is scheduled under that key.
    virtual bool isLocalNotificationScheduledForKey(const std::string& notificationKey) {
        (void)notificationKey;
        return false;
    }
};

}  // namespace qx
