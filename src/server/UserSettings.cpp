/*
 * Holds a player's switches and disabled notification categories, and answers whether a category
 * may notify. Server data enters through fromObject and
 * setDisabledNotificationCategoriesFromServer, the player's own choice through
 * updateDisabledNotificationCategories, which also lifts the legacy switches.
 * getEffectiveCategories and isNotificationCategoryEnabled each apply the two legacy rules
 * themselves, so a change to a rule in one needs the same change in the other. toObject leaves out
 * the legacy switches and the category list.
 */
#include "server/UserSettings.h"

#include <algorithm>

#include "core/native/DeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "server/User.h"
#include "server/UserFlagsController.h"

namespace qx {

namespace {

bool userSettingsContains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Keeps the first occurrence of each item in its original order: {"chat", "party", "chat"} becomes
// {"chat", "party"}. The repeated search is quadratic, which suits short lists.
std::vector<std::string> withoutDuplicates(const std::vector<std::string>& list) {
    std::vector<std::string> out;
    for (const std::string& item : list)
        if (!userSettingsContains(out, item)) out.push_back(item);
    return out;
}

// A switch from a settings object: a set Boolean-like value; lists and objects are refused.
void readSwitch(const Value& data, std::string_view key, bool& field) {
    const Value& v = data.get(key);
    if (v.isNull()) return;
    // A refused kind leaves the field at its earlier value; another non-null value, such as a
    // number, goes through toBool().
    if (v.isList() || v.isObject() || v.isRef()) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_PROCESS_USER_DATA,
                            "UserSettings: skipping " + std::string(key) + ", a " + v.typeName() + " is not a Boolean");
        return;
    }
    field = v.toBool();
}

}  // namespace

const std::vector<std::string>& UserSettings::LEGACY_DISABLED_CATEGORIES() {
    static const std::vector<std::string> categories{"PvP_yourTurn", "playlist", "chat", "specialEvent"};
    return categories;
}

void UserSettings::setDisabledNotificationCategoriesFromServer(const Value& categories) {
    std::vector<std::string> list;
    if (const Value::List* items = categories.asList())
        for (const Value& item : *items) list.push_back(item.toText());
    _disabledNotifCategories = withoutDuplicates(list);
}

bool UserSettings::updateDisabledNotificationCategories(const std::vector<std::string>& categories) {
    bool changed = false;
    // While a legacy switch is off it overrides the player's list, so both are lifted first. That
    // alone counts as a change, even when the list stays the same.
    if (hasLegacySettings()) {
        _legacyPushNotifEnabled = true;
        _legacyPartyNotifEnabled = true;
        changed = true;
    }
    // Membership is tested both ways, so order and duplicates do not matter. With {"chat",
    // "party"} held and {"chat"} given, the first test passes and the second fails on "party", so
    // the list is replaced.
    const bool sameSet = std::all_of(categories.begin(), categories.end(),
                                     [&](const std::string& c) { return userSettingsContains(_disabledNotifCategories, c); }) &&
                         std::all_of(_disabledNotifCategories.begin(), _disabledNotifCategories.end(),
                                     [&](const std::string& c) { return userSettingsContains(categories, c); });
    if (!sameSet) {
        _disabledNotifCategories = withoutDuplicates(categories);
        changed = true;
    }
    return changed;
}

std::vector<std::string> UserSettings::getEffectiveCategories() const {
    // A copy, because "party" may be appended to it; the held list and the shared legacy list must
    // stay as they are.
    std::vector<std::string> out = _legacyPushNotifEnabled ? _disabledNotifCategories : LEGACY_DISABLED_CATEGORIES();
    if (!_legacyPartyNotifEnabled && !userSettingsContains(out, "party")) out.push_back("party");
    return out;
}

bool UserSettings::isNotificationCategoryEnabled(const std::string& category) const {
    // "party" is not in the legacy four, so its switch needs a test of its own.
    if (!_legacyPartyNotifEnabled && category == "party") return false;
    const auto& disabled = _legacyPushNotifEnabled ? _disabledNotifCategories : LEGACY_DISABLED_CATEGORIES();
    if (userSettingsContains(disabled, category)) return false;
    if (DeviceUtil::isAndroid()) {
        auto registry = NativeServiceRegistry::instance();
        auto push = registry ? registry->pushNotificationManager() : nullptr;
        // The device can only narrow the answer: without a push manager the result rests on the
        // lists alone.
        if (push && !push->isNativeChannelEnabled(category)) return false;
    }
    return true;
}

void UserSettings::fromObject(const Value& data) {
    readSwitch(data, "soundsFX", soundsFX);
    readSwitch(data, "shouldPostOGAction", shouldPostOGAction);
    // Unlike readSwitch, this takes nothing but a real Boolean; a number or text leaves the legacy
    // switch alone without a log entry.
    if (const Value& party = data.get("partyNotificationEnabled"); party.isBool()) _legacyPartyNotifEnabled = party.toBool();
    readSwitch(data, "opponentAnswerShown", opponentAnswerShown);
    readSwitch(data, "chatFiltered", chatFiltered);
    readSwitch(data, "showChatConfirmationPowerUp", showChatConfirmationPowerUp);
    readSwitch(data, "showRecentPvpFirst", showRecentPvpFirst);
    if (const Value& preload = data.get(UserFlagsController::QUIZ_PRELOADING_ENABLED); !preload.isNull()) {
        // Without an owner there are no flags to check, so the value is passed on each time.
        if (!_owner || !_owner->hasFlag(UserFlagsController::QUIZ_PRELOADING_ENABLED))
            UserFlagsController::instance().setFlag(UserFlagsController::QUIZ_PRELOADING_ENABLED, preload);
    }
    readSwitch(data, "userOnlineStatusShown", userOnlineStatusShown);
    readSwitch(data, "userLocationShown", userLocationShown);
    if (const Value& badge = data.get("shouldShowNotifSettingsBadge"); badge.isBool())
        shouldShowNotifSettingsBadge = badge.toBool();
}

Value UserSettings::toObject() const {
    return Value::object({{"soundsFX", soundsFX},
                          {"shouldPostOGAction", shouldPostOGAction},
                          {"opponentAnswerShown", opponentAnswerShown},
                          {"chatFiltered", chatFiltered},
                          {"showChatConfirmationPowerUp", showChatConfirmationPowerUp},
                          {"showRecentPvpFirst", showRecentPvpFirst},
                          {"userOnlineStatusShown", userOnlineStatusShown},
                          {"userLocationShown", userLocationShown},
                          {"shouldShowNotifSettingsBadge", shouldShowNotifSettingsBadge}});
}

}  // namespace qx
