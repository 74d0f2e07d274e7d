#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Lifetime.h"

namespace qx {

class DailyBonus;
class Party;
class User;

// The reminders the device shows by itself: four sign-up reminders after a fresh install, the
// party reminders (starting, ending soon, progress, rewards ready) and the two daily-bonus
// reminders, with a small lifecycle state kept per device. The party reminders scheduled so far
// are listed in memory and saved as the field "partyNotificationIds" of the party record
// ("Party.LOCAL_STORED_DATA"), whose other fields belong to the party manager. Reached as
// instance(); the game makes it through the factory "localRetentionController".
class LocalRetentionController {
public:
    static constexpr const char* STATE_KEY = "LocalRetentionController.state";
    static constexpr const char* PARTY_RECORD = "Party.LOCAL_STORED_DATA";
    static constexpr const char* PARTY_NOTIFICATION_IDS = "partyNotificationIds";
    static constexpr const char* UNKNOWN = "Unknown";
    static constexpr const char* NEW_USER = "NewUser";
    static constexpr const char* LOGGED_IN = "LoggedIn";
    static constexpr const char* LOGGED_OUT = "LoggedOut";

    static constexpr const char* NOTIF_ID_SIGNUP = "LocalRetentionController.NOTIF_ID_SIGNUP";
    static constexpr const char* NOTIF_ID_PARTY_BEGINNING = "LocalRetentionController.NOTIF_ID_PARTY_BEGINNING:";
    static constexpr const char* NOTIF_ID_PARTY_REMINDER = "LocalRetentionController.NOTIF_ID_PARTY_REMINDER:";
    static constexpr const char* NOTIF_ID_PARTY_CLAIM = "LocalRetentionController.NOTIF_ID_PARTY_CLAIM:";
    static constexpr const char* NOTIF_ID_PARTY_UPDATE = "LocalRetentionController.NOTIF_ID_PARTY_UPDATE:";
    static constexpr const char* NOTIF_ID_BONUS = "LocalRetentionController.NOTIF_ID_BONUS";
    static constexpr const char* NOTIF_ID_BONUS_WILL_EXPIRE = "LocalRetentionController.NOTIF_ID_BONUS_WILL_EXPIRE";
    static constexpr const char* NOTIF_ID_DAILY_PARTY = "LocalRetentionController.NOTIF_ID_DAILY_PARTY:";

    // Subscribes to the log-in (and the first processed profile), the logout, the session's
    // player updates, the party service, the removal of party summaries, the player's newer
    // daily-bonus calendars and the app going to the background.
    LocalRetentionController();
    ~LocalRetentionController();
    LocalRetentionController(const LocalRetentionController&) = delete;
    LocalRetentionController& operator=(const LocalRetentionController&) = delete;

    static LocalRetentionController& instance();
    static void resetInstance();

    // Cancels every listed party reminder, empties the list and saves it; false (and nothing
    // done) when the list is empty.
    bool cancelPartyNotifs();
    // Cancels the four daily party reminders.
    void cancelDailyPartyRetention();
    // Cancels the two daily-bonus reminders.
    void cancelDailyBonusNotifications();
    // Cancels the two daily-bonus reminders and schedules them anew from the player's calendar.
    void updateDailyBonusNotifications();

    // The party reminders listed now.
    const std::vector<std::string>& partyNotificationIds() const { return _partyNotificationIds; }
    // The stored lifecycle state, "Unknown" when none is stored.
    std::string state() const;
    // The minutes before its end at which a party of that many whole hours is recalled; 0: none.
    static int reminderMinutesForHours(std::int64_t hours);

private:
    void writeState(const std::string& state);
    void scheduleUpdate(const std::optional<std::string>& previous);
    void onLoggedIn();
    void onLoggingOut();
    void onDeactivate();
    void watchPlayer();

    // Party reminders (LocalRetentionControllerParties.cpp).
    void rebuildPartyNotifications();
    void scheduleEndingAndRewardReminders();
    void scheduleStartingReminders();
    void onPartyRoundFinished(const std::shared_ptr<Party>& party);
    void scheduleProgressReminders(const Party& party);
    void cancelProgressReminders(const std::string& partyId);
    void listKey(const std::string& key);
    void loadPartyNotificationIds();
    void savePartyNotificationIds();

    void scheduleDailyBonus(const std::shared_ptr<DailyBonus>& bonus, bool refetched);

    std::vector<std::string> _partyNotificationIds;
    // A complete calendar was dropped and no open one has come since.
    bool _completeCalendarDropped = false;
    std::weak_ptr<User> _watchedPlayer;
    Lifetime _playerLifetime;
    Lifetime _lifetime;
};

}  // namespace qx
