// The party reminders: starting, ending soon, rewards ready and progress, and their list.
#include "ftue/LocalRetentionController.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/log/Logger.h"
#include "core/native/IPushNotificationManager.h"
#include "core/native/IStorageManager.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/PushNotificationCategory.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/util/TimeUtil.h"
#include "core/util/Translations.h"
#include "party/logic/Party.h"
#include "party/logic/PartySummary.h"
#include "server/IPartyService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserSettings.h"

namespace qx {

namespace {

// Deep links handed to the push manager. The details link ends in a slash because the id of a
// single party is appended to it, while the home link is used as it is, also where a reminder
// stands for several parties.
constexpr const char* PARTY_HOME = "/party/home";
constexpr const char* PARTY_DETAILS = "/party/details/";
constexpr const char* PARTY_EMOJI = " \xF0\x9F\x8E\x89";   // U+1F389
constexpr const char* CLOCK_EMOJI = " \xE2\x8F\xB0";       // U+23F0
constexpr const char* STAR_EMOJI = " \xF0\x9F\x8C\x9F";    // U+1F31F
// Seconds, like the start times it is compared with: 30 minutes. The comparison is strict, so two
// starts exactly 1800 seconds apart do not share a reminder.
constexpr double STARTS_GROUPED_WITHIN = 1800;
constexpr std::int64_t STARTING_LEAD = 10;
constexpr std::int64_t PROGRESS_STEP = 14400;
constexpr double PROGRESS_STOPS_BEFORE_END = 7200;
// Bounds both the scheduling and the cancelling loop, which must agree: a key numbered above this
// would be missed by cancelProgressReminders. With a step of four hours the ninth reminder falls
// 36 hours after scheduling.
constexpr int PROGRESS_REMINDERS = 9;

// Takes the storage of Vono first and falls back to the native registry. The result may be null,
// so callers test it before use.
std::shared_ptr<IStorageManager> partyStorage() {
    if (const auto& s = Vono::storage()) return s;
    const auto registry = NativeServiceRegistry::instance();
    return registry ? registry->storage() : nullptr;
}

// A borrowed pointer, null when there is no registry. The scheduling methods return early on null,
// before anything is put in the list.
IPushNotificationManager* partyNotifications() {
    const auto registry = NativeServiceRegistry::instance();
    return registry ? registry->pushNotificationManager().get() : nullptr;
}

// Rounds down before the cast, which alone would cut towards zero: -0.5 becomes -1 here, not 0.
// Reminder times and keys are built from these whole seconds.
std::int64_t whole(double seconds) { return static_cast<std::int64_t>(std::floor(seconds)); }

std::string text(const char* key, const Value& values = {}) { return Translations::getText(key, values); }

// A party reminder: group and category "party", square icon.
void sendPartyReminder(IPushNotificationManager& push, const std::string& message, std::int64_t time,
                       const std::string& key, const std::optional<std::string>& deepLink,
                       const std::optional<std::string>& icon, const std::string& title) {
    push.sendLocalNotification(message, time, key, 0, deepLink, icon, PushNotificationCategory::CATEGORY_PARTY,
                               PushNotificationCategory::CATEGORY_PARTY, title, true);
}

// The party record as stored, an empty object when none is.
Value partyRecord() {
    // A stored value of another kind is treated like a missing one, so callers can read and set
    // fields without checking the type.
    const auto store = partyStorage();
    Value record = store ? store->loadObject(LocalRetentionController::PARTY_RECORD) : Value();
    return record.isObject() ? record : Value::object();
}

}  // namespace

// Steps by the length of the party in whole hours, each bound included: 2 hours give 10 minutes, 3
// give 15, 71 give 120 and 72 give 180. The zero for less than an hour makes the caller leave the
// reminder out.
int LocalRetentionController::reminderMinutesForHours(std::int64_t hours) {
    if (hours < 1) return 0;
    if (hours <= 2) return 10;
    if (hours <= 4) return 15;
    if (hours <= 7) return 30;
    if (hours <= 16) return 60;
    if (hours <= 71) return 120;
    return 180;
}

// Keeps the keys unique and in the order they were first added. It changes the list in memory and
// does not store it, so a save has to follow for the key to outlast the session.
void LocalRetentionController::listKey(const std::string& key) {
    if (std::find(_partyNotificationIds.begin(), _partyNotificationIds.end(), key) == _partyNotificationIds.end())
        _partyNotificationIds.push_back(key);
}

void LocalRetentionController::loadPartyNotificationIds() {
    // Held by value, because the record it is taken from is a temporary that ends with this
    // statement.
    const Value listed = partyRecord().get(PARTY_NOTIFICATION_IDS);
    _partyNotificationIds.clear();
    if (listed.isList()) {
        for (const Value& id : *listed.asList())
            if (id.isText()) listKey(id.text());
        return;
    }
    // The older form kept the keys as the names of an object's properties.
    for (const std::string& key : listed.keys()) listKey(key);
    // Rewrites the older form as a list, so that the next load takes the branch above and returns
    // without storing anything.
    savePartyNotificationIds();
}

void LocalRetentionController::savePartyNotificationIds() {
    // Read afresh so that the party manager's fields of the record stay as they are.
    Value record = partyRecord();
    Value ids = Value::list();
    for (const std::string& key : _partyNotificationIds) ids.push(Value(key));
    record.set(PARTY_NOTIFICATION_IDS, ids);
    // A failed save is logged and nothing more: the list in memory stays as it is, and the next
    // save writes it whole again.
    if (const auto store = partyStorage(); !store || !store->storeObject(PARTY_RECORD, record))
        Logger::warn("[LocalRetentionController]", "the party reminders could not be saved");
}

// Without a player nothing is touched. Otherwise the old reminders are cancelled before the
// setting is read, so a player who has switched the party category off loses those already
// scheduled. The starting reminders come last because that method stores the list, including the
// keys added by the one before it.
void LocalRetentionController::rebuildPartyNotifications() {
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    if (!user) return;
    cancelPartyNotifs();
    if (!user->getLocalSettings().isPartyCategoryEnabled()) return;
    scheduleEndingAndRewardReminders();
    scheduleStartingReminders();
}

void LocalRetentionController::scheduleEndingAndRewardReminders() {
    IPartyService* parties = IPartyService::installed();
    IPushNotificationManager* push = partyNotifications();
    if (!parties || !push) return;
    const double serverNow = TimeUtil::serverTime();
    // Groups in the order of their first party.
    std::vector<std::pair<std::int64_t, std::vector<PartyPtr>>> byReminder;
    // Kept apart from the reminder groups because the two times differ: the reminder counts back
    // from endTime, the reward follows completeTime.
    std::vector<std::pair<std::int64_t, std::vector<PartyPtr>>> byCompletion;
    std::map<std::string, int> minutesOf;
    const auto join = [](auto& groups, std::int64_t time, const PartyPtr& party) {
        for (auto& [groupTime, members] : groups)
            if (groupTime == time) return members.push_back(party);
        groups.push_back({time, {party}});
    };
    for (const PartyPtr& party : parties->getMyOpenParties()) {
        if (!party) continue;
        // The length is cut to whole hours before the lookup. A party of 9000 seconds lasts 2.5
        // hours, counts as 2 and is recalled 10 minutes, or 600 seconds, before its end.
        const int minutes = reminderMinutesForHours(whole((party->endTime() - party->startTime()) / 3600));
        const double reminderTime = party->endTime() - minutes * 60.0;
        // Drops parties of less than an hour and those whose reminder moment has already passed by
        // the server's clock. They still join the reward groups below.
        if (minutes > 0 && reminderTime > serverNow) {
            join(byReminder, whole(reminderTime), party);
            minutesOf[party->id()] = minutes;
        }
        join(byCompletion, whole(party->completeTime()), party);
    }
    for (const auto& [time, members] : byCompletion) {
        const std::string key = NOTIF_ID_PARTY_CLAIM + std::to_string(time);
        for (const PartyPtr& party : members)
            sendPartyReminder(*push, text("LOCAL_NOTIF_PARTY_CLAIM"), time, key, PARTY_HOME,
                              Party::getPushNotificationIconPath(party->badgeId()),
                              text("LOCAL_NOTIF_PARTY_CLAIM_TITLE", Value::object({{"partyName", party->name()}})) +
                                  STAR_EMOJI);
        listKey(key);
    }
    for (const auto& [time, members] : byReminder) {
        const std::string key = NOTIF_ID_PARTY_REMINDER + std::to_string(time);
        // A reminder that covers several parties can't point to one of them, so it opens the party
        // home and carries no icon.
        if (members.size() > 1) {
            sendPartyReminder(*push, text("LOCAL_NOTIF_PARTY_REMINDER_MULTIPLE"), time, key, PARTY_HOME, std::nullopt,
                              text("LOCAL_NOTIF_PARTY_REMINDER_MULTIPLE_TITLE") + CLOCK_EMOJI);
        } else {
            const Party& party = *members.front();
            // Found for each member of a reminder group, since joining the group and noting the
            // minutes happen together above.
            const int minutes = minutesOf[party.id()];
            // Loses nothing, because the lead times from 60 minutes up are whole hours: 60 reads
            // as one hour, 120 as two and 180 as three, while 10, 15 and 30 are shown in minutes.
            const int hours = minutes / 60;
            const std::string left = minutes < 60 ? text("NB_MINS", Value::object({{"nb", minutes}}))
                                     : hours > 1  ? text("NB_HOURS", Value::object({{"nb", hours}}))
                                                  : text("NB_HOUR", Value::object({{"nb", hours}}));
            sendPartyReminder(*push,
                              text("LOCAL_NOTIF_PARTY_REMINDER_1",
                                   Value::object({{"partyname", party.name()}, {"time", left}})),
                              time, key, PARTY_DETAILS + party.id(), Party::getPushNotificationIconPath(party.badgeId()),
                              text("LOCAL_NOTIF_PARTY_UPDATE_TITLE", Value::object({{"partyName", party.name()}})) +
                                  CLOCK_EMOJI);
        }
        listKey(key);
    }
}

void LocalRetentionController::scheduleStartingReminders() {
    IPartyService* parties = IPartyService::installed();
    IPushNotificationManager* push = partyNotifications();
    if (!parties || !push) return;
    const auto deviceNow = static_cast<double>(TimeUtil::getCurrentTimestampInSeconds());
    std::vector<PartySummaryPtr> upcoming;
    for (const PartySummaryPtr& summary : parties->getPartySummariesToNotify())
        if (summary && summary->startTime() >= deviceNow) upcoming.push_back(summary);

    // A party joins the first group whose first start lies less than 30 minutes from its own.
    std::vector<std::vector<PartySummaryPtr>> groups;
    // The distance is measured to the first member of a group, not to its nearest one. With starts
    // at 1000, 2500 and 4000 the second joins the first, being 1500 away, but the third is 3000
    // from the first and opens a new group, although it lies 1500 from the second.
    for (const PartySummaryPtr& summary : upcoming) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& members) {
            return std::fabs(whole(members.front()->startTime()) - summary->startTime()) < STARTS_GROUPED_WITHIN;
        });
        if (group == groups.end())
            groups.push_back({summary});
        else
            group->push_back(summary);
    }
    for (std::vector<PartySummaryPtr>& members : groups) {
        // The first member need not start first, as a later one may have joined from up to 30
        // minutes before it. The reminder has to precede the earliest start: 5000.7 gives a fire
        // time of 4990.
        double earliest = members.front()->startTime();
        for (const PartySummaryPtr& member : members) earliest = std::min(earliest, member->startTime());
        const std::int64_t fireTime = whole(earliest) - STARTING_LEAD;
        if (static_cast<double>(fireTime) < deviceNow) continue;
        // The key is made from the smallest id, so the same group gets the same key whatever order
        // the service lists it in, and the check below can recognise it. The names in the text
        // follow this order too.
        std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a->id() < b->id(); });
        const std::string key = NOTIF_ID_PARTY_BEGINNING + members.front()->id();
        if (push->isLocalNotificationScheduledForKey(key)) continue;
        const std::string& first = members.front()->name();
        if (members.size() == 1) {
            sendPartyReminder(*push, text("LOCAL_NOTIF_PARTY_STARTING"), fireTime, key, PARTY_HOME,
                              Party::getPushNotificationIconPath(members.front()->badgeId()),
                              text("LOCAL_NOTIF_PARTY_STARTING_TITLE", Value::object({{"partyName", first}})) +
                                  PARTY_EMOJI);
        } else {
            const Value names = Value::object({{"partyName1", first}, {"partyName2", members[1]->name()}});
            sendPartyReminder(*push,
                              text(members.size() == 2 ? "LOCAL_NOTIF_PARTY_STARTING_TWO" : "LOCAL_NOTIF_PARTY_STARTING_MORE",
                                   names),
                              fireTime, key, PARTY_HOME, std::nullopt,
                              text("LOCAL_NOTIF_PARTIES_STARTING_TITLE") + PARTY_EMOJI);
        }
        listKey(key);
    }
    // Runs before the save below, so the keys of these progress reminders are stored with the
    // others. Parties not held in the store, or in which the player's rank is -1, are passed over.
    for (const PartySummaryPtr& summary : upcoming)
        if (const PartyPtr party = Vono::store().getModel<Party>(summary->id()); party && party->myRank() != -1)
            scheduleProgressReminders(*party);
    savePartyNotificationIds();
}

void LocalRetentionController::onPartyRoundFinished(const std::shared_ptr<Party>& party) {
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    if (!user || !party || !user->getLocalSettings().isPartyCategoryEnabled()) return;
    // Must come before the progress reminders: it cancels whatever is listed, which would include
    // those just scheduled for this party.
    rebuildPartyNotifications();
    if (user->shouldNotifyPartyType(party->badgeId())) scheduleProgressReminders(*party);
}

// Needs five rounds played and a party that has not ended by the server's clock. The old series is
// cancelled first, so calling it again restarts the four-hour count from now.
void LocalRetentionController::scheduleProgressReminders(const Party& party) {
    IPushNotificationManager* push = partyNotifications();
    if (!push || party.roundsPlayed() < 5 || party.endTime() <= TimeUtil::serverTime()) return;
    cancelProgressReminders(party.id());
    const std::string title =
        text("LOCAL_NOTIF_PARTY_UPDATE_TITLE", Value::object({{"partyName", party.name()}})) + CLOCK_EMOJI;
    std::int64_t time = TimeUtil::getCurrentTimestampInSeconds() + PROGRESS_STEP;
    // Stops at nine reminders or at the first one that would not fall before the last two hours.
    // With the end 15 hours away the limit is 13 hours, so reminders go out after 4, 8 and 12
    // hours and the one at 16 is left out.
    for (int n = 1; n <= PROGRESS_REMINDERS && static_cast<double>(time) < party.endTime() - PROGRESS_STOPS_BEFORE_END;
         ++n, time += PROGRESS_STEP) {
        // The number at the end keeps the reminders of one party apart and lets
        // cancelProgressReminders rebuild the keys from the party id alone.
        const std::string key = NOTIF_ID_PARTY_UPDATE + party.id() + ":" + std::to_string(n);
        sendPartyReminder(*push, text("LOCAL_NOTIF_PARTY_UPDATE"), time, key, PARTY_DETAILS + party.id(),
                          Party::getPushNotificationIconPath(party.badgeId()), title);
        listKey(key);
    }
}

// Goes through the nine possible keys without consulting the list, and leaves the list unchanged.
// When the same keys are scheduled again, listKey keeps them from appearing twice.
void LocalRetentionController::cancelProgressReminders(const std::string& partyId) {
    IPushNotificationManager* push = partyNotifications();
    if (!push) return;
    for (int n = 1; n <= PROGRESS_REMINDERS; ++n)
        push->cancelLocalNotification(NOTIF_ID_PARTY_UPDATE + partyId + ":" + std::to_string(n));
}

}  // namespace qx
