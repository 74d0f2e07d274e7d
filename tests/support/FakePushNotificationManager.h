#pragma once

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
    void setAppInForeground(bool inForeground) override { foreground.push_back(inForeground); }
    std::optional<std::string> token() override { return pushToken; }
    void setBadgeNumberValue(int value) override { badge = value; }
    void updateTrackingInfoForPushNotif() override { ++trackingUpdates; }
    void openDeviceNotificationSettings(const std::optional<std::string>& channelId) override {
        openedSettings.push_back(channelId.value_or(""));
    }
    bool isNativeChannelEnabled(const std::string& channelId) override { return !channelsOff.count(channelId); }
    // The dot's answer: held for notifSettingsAnswers when holdNotifSettingsBadge is set.
    FuturePtr checkShouldShowNotifSettingsBadge() override {
        auto answer = std::make_shared<TriggerFuture>();
        if (holdNotifSettingsBadge)
            notifSettingsAnswers.push_back(answer);
        else
            answer->complete(Value(notifSettingsBadge));
        return answer;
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
