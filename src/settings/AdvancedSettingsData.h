#pragma once

#include <memory>

#include "platform/Object.h"

namespace qx {

class User;

// The starting values of the game and privacy settings screens, read from a player record:
// the record's settings are read live, the weekly-matchup flag and the profile's location
// setting once, when the object is made. It travels to the screens as a Value.
class AdvancedSettingsData : public Object {
public:
    explicit AdvancedSettingsData(std::shared_ptr<User> user);

    // The user flag "shouldShowWeeklyMatchup" (true while unset), as it was at construction.
    bool shouldShowWeeklyMatchup() const { return _shouldShowWeeklyMatchup; }
    bool opponentGuessEnabled() const;
    bool chatWithStrangerEnabled() const;
    // The own profile's privacySettings.showLocation, else the player record's location
    // setting, as they were at construction.
    bool showUserLocationEnabled() const { return _showUserLocationEnabled; }
    bool isChatSettingActivated() const { return true; }
    bool isUserLocationActivated() const { return true; }
    bool showOnlineStatusEnabled() const;
    bool hasSoundFX() const;
    bool showRecentPvpFirst() const;
    // True while the current player has no flag "quizPreloadingEnabled", else its value.
    bool quizPreloadingEnabled() const;

private:
    std::shared_ptr<User> _user;
    bool _shouldShowWeeklyMatchup = true;
    bool _showUserLocationEnabled = true;
};

}  // namespace qx
