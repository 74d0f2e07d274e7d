/*
 * Answers the settings screens from a player record, or from default settings when there is no
 * record. The constructor copies the weekly-matchup and location values, while the other settings
 * getters read the record at each call, so only those follow later changes. Quiz preloading
 * ignores the given record and asks the session's current player.
 */
#include "settings/AdvancedSettingsData.h"

#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserSettings.h"

namespace qx {

namespace {

const UserSettings& defaults() {
    static const UserSettings settings;
    return settings;
}

}  // namespace

AdvancedSettingsData::AdvancedSettingsData(std::shared_ptr<User> user) : _user(std::move(user)) {
    if (_user) _shouldShowWeeklyMatchup = _user->getShouldShowWeeklyMatchup();
    // The own profile's setting; without one, the player record's stored one.
    if (_user) _showUserLocationEnabled = _user->getLocalSettings().userLocationShown;
    // This runs after the record's value is taken, so a boolean here wins: a stored true with
    // showLocation false ends as false. A missing or non-boolean showLocation keeps the earlier
    // value.
    if (const MyProfileSummaryPtr me = ProfileService::me()) {
        const Value& location = me->privacySettings().get("showLocation");
        if (location.isBool()) _showUserLocationEnabled = location.toBool();
    }
}

bool AdvancedSettingsData::opponentGuessEnabled() const {
    return (_user ? _user->getLocalSettings() : defaults()).opponentAnswerShown;
}

bool AdvancedSettingsData::chatWithStrangerEnabled() const {
    // The stored flag means the opposite, so it is negated: chatFiltered true gives false here.
    return !(_user ? _user->getLocalSettings() : defaults()).chatFiltered;
}

bool AdvancedSettingsData::showOnlineStatusEnabled() const {
    return (_user ? _user->getLocalSettings() : defaults()).userOnlineStatusShown;
}

bool AdvancedSettingsData::hasSoundFX() const { return (_user ? _user->getLocalSettings() : defaults()).soundsFX; }

bool AdvancedSettingsData::showRecentPvpFirst() const {
    return (_user ? _user->getLocalSettings() : defaults()).showRecentPvpFirst;
}

bool AdvancedSettingsData::quizPreloadingEnabled() const {
    const std::shared_ptr<User> current = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    if (!current || !current->hasFlag("quizPreloadingEnabled")) return true;
    return current->getFlagValue("quizPreloadingEnabled").toBool();
}

}  // namespace qx
