#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/native/IPushNotificationBridge.h"
#include "core/native/IPushNotificationManager.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"

namespace qx {

class IStorageManager;

// The app's push and local notifications over the device's push bridge: registration with the
// categories and channels, the push token and its upload, received and tapped notifications
// (chat updates, deep links, tracking), the delivery-report address, the badge number, the
// permission queries and prompts, and local notifications addressed by text keys, each key
// mapped to the integer id the device needs. Made through the native service factories.
class PushNotificationManager final : public IPushNotificationManager {
public:
    static constexpr const char* TOKEN_FILE = "PushNotificationToken.file";
    static constexpr const char* HAS_ASKED_FILE = "HasAskedPushNotificationPermission.file";
    static constexpr const char* HAS_ACCEPTED_FILE = "HasAcceptedPushNotificationPermission.file";
    static constexpr const char* PERMISSION_STATE_FILE = "LastKnownNotificationPermissionState.file";
    static constexpr const char* LOCAL_NOTIFS_FILE = "PushNotificationManager.LOCAL_NOTIFS_FILE";
    static constexpr const char* DELIVERY_REPORT_PATH = "api/v3/analytics/notif/delivered";
    static constexpr const char* DEVICE_TOKEN_PATH = "api/v3/device/token";
    // The largest local notification id; after it the ids start again at 1.
    static constexpr std::int64_t MAX_LOCAL_ID = 2147483646;

    explicit PushNotificationManager(std::shared_ptr<IPushNotificationBridge> bridge);
    ~PushNotificationManager() override;
    PushNotificationManager(const PushNotificationManager&) = delete;
    PushNotificationManager& operator=(const PushNotificationManager&) = delete;

    void init() override;
    std::optional<std::string> token() override;
    void registerForPushNotifications() override;
    void setBadgeNumberValue(int value) override;
    void retryRegisterForPushNotificationsIfNeeded() override;
    FuturePtr checkDeviceNotifSettingsWithPopup() override;
    void setIsAppInForeground(bool inForeground) override;
    void updateTrackingInfoForPushNotif() override;
    FuturePtr canGetPartyNotifications() override;
    FuturePtr checkShouldShowNotifSettingsBadge(bool updateSettingsIfNotifsOff = false) override;
    FuturePtr nativeNotificationsEnabled() override;
    bool nativeNotificationsEnabledCached() const override { return _cachedPermission; }
    bool isNativeChannelEnabled(const std::string& channelId) override;
    void openDeviceNotificationSettings(const std::optional<std::string>& channelId = std::nullopt) override;

    // Local notifications.
    void initForLocalNotifications() override;
    void sendLocalNotification(const std::string& message, std::int64_t timestamp, const std::string& notificationKey,
                               int recurrenceType = 0, const std::optional<std::string>& deepLinkPath = std::nullopt,
                               const std::optional<std::string>& iconPath = std::nullopt,
                               const std::string& groupId = "specialEvent", const std::string& categoryId = "specialEvent",
                               const std::string& title = "Quavix", bool makeSquare = false) override;
    void cancelLocalNotification(const std::string& notificationKey) override;
    void cancelAllLocalNotifications() override;
    bool isLocalNotificationScheduledForKey(const std::string& notificationKey) override;
    // The first key holding that id; none when no key does.
    std::optional<std::string> keyOfLocalNotificationId(std::int64_t id) const;

    // Posts the token with the device's identity; fails "not logged in" while nobody is signed in.
    FuturePtr setPushToken(const std::string& token);
    // The address notification deliveries are reported to.
    std::string deliveryReportUrl() const;
    // The chat record a chat payload stands for; none when the payload does not make one.
    static std::optional<Value> chatRecordOf(const Value& payload);

    // What registration gives the device.
    static std::vector<IPushNotificationBridge::Category> iosCategories();
    static std::vector<IPushNotificationBridge::Channel> androidChannels();

private:
    // A client log of level DEBUG sent to tracking whatever the log filter.
    static void debugClientLog(const std::string& message);
    // A payload as logged: without the chat text (`fullMessage`), credentials redacted.
    static std::string payloadForLog(const Value& payload);
    std::shared_ptr<IStorageManager> storage() const;
    bool fileExists(const char* key) const;
    void writeFile(const char* key, const std::string& text);
    bool lastKnownEnabled() const;

    void onToken(const std::string& token);
    void onReceived(const Value& payload, bool inForeground);
    void onStarter(const Value& payload);
    void onTap(const Value& payload);
    void onPermissionChanged(bool enabled);
    void showSettingsPrompt(bool canOpenSettings, const TriggerFuturePtr& done);

    std::int64_t idOfKey(const std::string& key);
    void forgetExpiredKeys();
    void saveLocal();
    void loadLocal();

    std::shared_ptr<IPushNotificationBridge> _bridge;
    bool _retry = false;
    bool _cachedPermission = false;
    bool _permissionStale = true;
    TriggerFuturePtr _permissionAnswer;
    std::map<std::string, std::int64_t> _localIds;
    std::map<std::string, double> _localTimes;
    std::int64_t _nextLocalId = 1;
    Lifetime _lifetime;
    Lifetime _localLifetime;
};

}  // namespace qx
