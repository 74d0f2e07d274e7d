#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qx {

// The reminders the device shows by itself. The party reminders scheduled so far are kept as
// the field "partyNotificationIds" of the party record ("Party.LOCAL_STORED_DATA"), so that
// they can be cancelled when the player switches party notifications off. Reached as instance().
class LocalRetentionController {
public:
    static constexpr const char* PARTY_NOTIFICATION_IDS = "partyNotificationIds";
    static constexpr const char* NOTIF_ID_DAILY_PARTY = "LocalRetentionController.NOTIF_ID_DAILY_PARTY:";

    static LocalRetentionController& instance();
    static void resetInstance();

    // Cancels every listed party reminder, empties the list and saves it; false (and nothing
    // done) when the list is empty.
    bool cancelPartyNotifs();
    // Cancels the four daily party reminders.
    void cancelDailyPartyRetention();

    // The party reminders listed now.
    std::vector<std::string> partyNotificationIds() const;
};

}  // namespace qx
