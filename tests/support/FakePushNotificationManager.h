#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"

#include "core/native/IPushNotificationManager.h"

namespace qx::test {

// A push service with a set token that records the badge number; the channels listed as off
// are disabled. Party notifications answer partyNotifications at once, unless
// holdPartyNotifications is set: then the answers wait in partyAnswers for the test.
class FakePushNotificationManager : public IPushNotificationManager {
public:
    ~FakePushNotificationManager() override;
    std::optional<std::string> pushToken;
    int badge = 0;
    int initCount = 0;
    int trackingUpdates = 0;
    std::set<std::string> channelsOff;
    bool partyNotifications = true;
    bool holdPartyNotifications = false;
    std::vector<TriggerFuturePtr> partyAnswers;
    // The channels openDeviceNotificationSettings was asked for ("" for the app's own).
    std::vector<std::string> openedSettings;

    // The foreground flags the app set, in order.
    std::vector<bool> foreground;

    void init() override { ++initCount; }
    void setIsAppInForeground(bool inForeground) override {
        foreground.push_back(inForeground);
        if (inForeground) cachedNativeAnswer.reset();
    }
    // The device's notification switch; its answer is kept until the next return to the
    // foreground, as the device's is. nativeAsks counts the device asked.
    bool deviceNotifications = true;
    std::optional<bool> cachedNativeAnswer;
    int nativeAsks = 0;
    FuturePtr nativeNotificationsEnabled() override {
        if (!cachedNativeAnswer) {
            ++nativeAsks;
            cachedNativeAnswer = deviceNotifications;
        }
        return Future::completed(Value(*cachedNativeAnswer));
    }
    // How often the device check with its popup ran; it succeeds at once.
    int deviceChecks = 0;
    FuturePtr checkDeviceNotifSettingsWithPopup() override {
        ++deviceChecks;
        return Future::completed();
    }
    std::optional<std::string> token() override { return pushToken; }
    void setBadgeNumberValue(int value) override { badge = value; }
    void updateTrackingInfoForPushNotif() override { ++trackingUpdates; }
    void openDeviceNotificationSettings(const std::optional<std::string>& channelId) override {
        openedSettings.push_back(channelId.value_or(""));
    }
    bool isNativeChannelEnabled(const std::string& channelId) override { return !channelsOff.count(channelId); }
    // The dot's answer: held for notifSettingsAnswers when holdNotifSettingsBadge is set. The
    // flags it was asked with, in order.
    std::vector<bool> notifSettingsBadgeAsks;
    FuturePtr checkShouldShowNotifSettingsBadge(bool updateSettingsIfNotifsOff) override {
        notifSettingsBadgeAsks.push_back(updateSettingsIfNotifsOff);
        auto answer = std::make_shared<TriggerFuture>();
        if (holdNotifSettingsBadge)
            notifSettingsAnswers.push_back(answer);
        else
            answer->complete(Value(notifSettingsBadge));
        return answer;
    }
    // One scheduled local notification, every field as given.
    struct LocalNotification {
        int id = 0;
        std::string message;
        std::int64_t timestamp = 0;
        std::string key;
        int recurrenceType = 0;
        std::optional<std::string> deepLinkPath;
        std::optional<std::string> iconPath;
        std::string groupId;
        std::string categoryId;
        std::string title;
        bool makeSquare = false;
    };
    // Categories the player's settings turn off: their notifications are not scheduled.
    std::set<std::string> categoriesOff;
    // Every notification scheduled, in order.
    std::vector<LocalNotification> localNotifications;
    // The notification id of each key, kept for the key's later notifications.
    std::map<std::string, int> localNotificationIds;
    void sendLocalNotification(const std::string& message, std::int64_t timestamp, const std::string& notificationKey,
                               int recurrenceType, const std::optional<std::string>& deepLinkPath,
                               const std::optional<std::string>& iconPath, const std::string& groupId,
                               const std::string& categoryId, const std::string& title, bool makeSquare) override {
        if (categoriesOff.count(categoryId)) return;
        auto [it, added] = localNotificationIds.try_emplace(notificationKey, static_cast<int>(localNotificationIds.size()) + 1);
        (void)added;
        localNotifications.push_back({it->second, message, timestamp, notificationKey, recurrenceType, deepLinkPath,
                                      iconPath, groupId, categoryId, title, makeSquare});
    }
    // The keys cancelled, in order.
    std::vector<std::string> cancelledNotifications;
    void cancelLocalNotification(const std::string& notificationKey) override {
        cancelledNotifications.push_back(notificationKey);
        localNotificationIds.erase(notificationKey);
    }
    int cancelAllCount = 0;
    void cancelAllLocalNotifications() override {
        ++cancelAllCount;
        localNotificationIds.clear();
    }
    bool isLocalNotificationScheduledForKey(const std::string& notificationKey) override {
        return localNotificationIds.count(notificationKey) > 0;
    }
    // The notifications scheduled under a key whose text starts with prefix, in order.
    std::vector<LocalNotification> scheduledWithPrefix(const std::string& prefix) const {
        std::vector<LocalNotification> out;
        for (const LocalNotification& n : localNotifications)
            if (n.key.rfind(prefix, 0) == 0) out.push_back(n);
        return out;
    }
    bool notifSettingsBadge = false;
    bool holdNotifSettingsBadge = false;
    std::vector<TriggerFuturePtr> notifSettingsAnswers;
    FuturePtr canGetPartyNotifications() override {
        auto answer = std::make_shared<TriggerFuture>();
        if (holdPartyNotifications)
            partyAnswers.push_back(answer);
        else
            answer->complete(Value(partyNotifications));
        return answer;
    }
};

}  // namespace qx::test
