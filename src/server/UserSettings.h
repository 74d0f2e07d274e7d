#pragma once

#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class User;

// The player's switches that the settings screens show and features read, and which push and
// local notification categories are enabled. Two legacy switches from the server (push on or
// off, party notifications on or off) override the category list while one of them is off.
class UserSettings : public Object {
public:
    // The categories disabled while the legacy push switch is off, in this order.
    static const std::vector<std::string>& LEGACY_DISABLED_CATEGORIES();

    // Settings of owner (whose flags decide whether a settings object may seed a flag); none
    // for settings without a player.
    explicit UserSettings(const User* owner = nullptr) : _owner(owner) {}

    // The nine switches: the stored `settings` record.
    bool soundsFX = true;
    bool shouldPostOGAction = true;
    bool opponentAnswerShown = true;
    bool chatFiltered = false;
    // Kept from the server and stored; nothing reads it.
    bool showChatConfirmationPowerUp = true;
    bool showRecentPvpFirst = true;
    bool userOnlineStatusShown = true;
    bool userLocationShown = true;
    bool shouldShowNotifSettingsBadge = false;

    // The category list := the list's texts without duplicates; null or a non-list gives an
    // empty list.
    void setDisabledNotificationCategoriesFromServer(const Value& categories);
    // The player's own choice: legacy settings in force are switched back on, and the list is
    // taken when it holds another set of categories. True when anything changed.
    bool updateDisabledNotificationCategories(const std::vector<std::string>& categories);
    void setLegacyPushNotifEnabled(bool value) { _legacyPushNotifEnabled = value; }
    void setLegacyPartyNotifEnabled(bool value) { _legacyPartyNotifEnabled = value; }
    // A new list of the categories disabled in force: the list (or the legacy four while the
    // legacy push switch is off), with "party" appended once while the legacy party switch is off.
    std::vector<std::string> getEffectiveCategories() const;
    // The legacy push or party switch is off.
    bool hasLegacySettings() const { return !_legacyPushNotifEnabled || !_legacyPartyNotifEnabled; }
    // Not disabled by the player (or the legacy switches) and, on Android, the device's channel
    // of that id is on.
    bool isNotificationCategoryEnabled(const std::string& category) const;
    bool isPlaylistCategoryEnabled() const { return isNotificationCategoryEnabled("playlist"); }
    bool isPartyCategoryEnabled() const { return isNotificationCategoryEnabled("party"); }
    bool isChallengeCategoryEnabled() const { return isNotificationCategoryEnabled("PvP_yourTurn"); }
    bool isSignupCategoryEnabled() const { return isNotificationCategoryEnabled("signup"); }
    bool isSpecialEventCategoryEnabled() const { return isNotificationCategoryEnabled("specialEvent"); }
    bool isChatCategoryEnabled() const { return isNotificationCategoryEnabled("chat"); }
    bool isDailyBonusCategoryEnabled() const { return isNotificationCategoryEnabled("dailyBonus"); }

    // The category list as held.
    const std::vector<std::string>& disabledNotificationCategories() const { return _disabledNotifCategories; }

    // Applies a settings object key by key; an absent or null key changes nothing. A
    // `quizPreloadingEnabled` value seeds that user flag only when the player has none yet.
    void fromObject(const Value& data);
    // The nine switches as the stored `settings` record, in declaration order.
    Value toObject() const;

private:
    const User* _owner;
    bool _legacyPushNotifEnabled = true;
    bool _legacyPartyNotifEnabled = true;
    std::vector<std::string> _disabledNotifCategories;
};

}  // namespace qx
