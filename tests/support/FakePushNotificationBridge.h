/*
 * Lets a test script the device's push layer and read back what the code under test sent to it.
 * Fields such as permission, channelsEnabled and badgeError are set beforehand and read at the
 * time of the call. The overrides fill the other fields: some append to a log, while the sender,
 * categories, channels and report address keep just the latest value.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/native/IPushNotificationBridge.h"

namespace qx::test {

// A scriptable push bridge: it records registrations, badge numbers, foreground flags, the
// delivery-report address and the local notifications pending by id; the permission is answered
// with `permission` at once, or held in permissionAsks when holdPermission is set. Tests send
// the device's events through the bridge's signals.
class FakePushNotificationBridge : public IPushNotificationBridge {
public:
    ~FakePushNotificationBridge() override;
    bool supported = true;
    bool permission = true;
    bool holdPermission = false;
    bool settingsOpenable = true;
    std::map<std::string, bool> channelsEnabled;
    std::optional<std::string> badgeError;

    int registrations = 0;
    std::string senderNumber;
    std::vector<Category> categories;
    std::vector<Channel> channels;
    int permissionQueries = 0;
    // Holds the same futures the callers received, oldest first, so completing an entry settles
    // that caller's wait.
    std::vector<TriggerFuturePtr> permissionAsks;
    std::vector<std::string> openedSettings;
    int settingsRequestChecks = 0;
    std::vector<int> badges;
    std::vector<std::pair<bool, std::string>> foreground;
    std::string deliveryReportUrl;
    std::string deliveryReportGroup;
    std::map<int, LocalNotification> pending;
    std::vector<LocalNotification> scheduled;
    std::vector<int> cancelled;

    bool isSupported() const override { return supported; }
    void registerForNotifications(const std::string& sender, const std::vector<Category>& all) override {
        ++registrations;
        senderNumber = sender;
        categories = all;
    }
    void createChannels(const std::vector<Channel>& all) override { channels = all; }
    FuturePtr areNotificationsEnabled() override {
        ++permissionQueries;
        auto answer = std::make_shared<TriggerFuture>();
        // A held ask ignores permission: the test picks the value when it completes the future.
        if (holdPermission)
            permissionAsks.push_back(answer);
        else
            answer->complete(Value(permission));
        return answer;
    }
    bool isChannelEnabled(const std::string& channelId) const override {
        const auto it = channelsEnabled.find(channelId);
        // A channel missing from the map counts as enabled. With {"news": false}, "news" gives
        // false and "gifts" gives true, whatever createChannels was given.
        return it == channelsEnabled.end() || it->second;
    }
    bool canOpenSettings() const override { return settingsOpenable; }
    void openSettings(const std::optional<std::string>& channelId) override { openedSettings.push_back(channelId.value_or("")); }
    void checkPendingAppSettingsRequest() override { ++settingsRequestChecks; }
    std::optional<std::string> setBadgeNumber(int value) override {
        badges.push_back(value);
        // The number is recorded even when an error is returned, so badges also lists failed
        // attempts.
        return badgeError;
    }
    void setIsAppInForeground(bool inForeground, const std::string& appGroupId) override {
        foreground.emplace_back(inForeground, appGroupId);
    }
    void storeDeliveryReportUrl(const std::string& url, const std::string& appGroupId) override {
        deliveryReportUrl = url;
        deliveryReportGroup = appGroupId;
    }
    void scheduleLocalNotification(const LocalNotification& notification) override {
        scheduled.push_back(notification);
        // Scheduling id 7 twice leaves two entries in scheduled but one in pending, the later one.
        pending[notification.id] = notification;
    }
    void cancelLocalNotification(int id) override {
        // An id that isn't pending is still logged; the erase then does nothing.
        cancelled.push_back(id);
        pending.erase(id);
    }
};

}  // namespace qx::test
