/*
 * Checks which local notifications the retention controller schedules and cancels, for parties,
 * sign-up and the daily bonus. A test fills the fakes, calls controller() to bring the controller
 * to life, fires a service's signal and reads the fake push manager's list by key prefix. Stored
 * records and the player's profile have to be in place before the first controller() call, because
 * the log-in handling runs during it. Most tests empty the push list after that call, so that only
 * the signal under test accounts for what they find.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "dailyBonus/DailyBonus.h"
#include "ftue/LocalRetentionController.h"
#include "party/logic/Party.h"
#include "party/logic/PartySummary.h"
#include "server/MobileAuthController.h"
#include "server/ProfileService.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserSettings.h"
#include "support/FakeDailyBonusController.h"
#include "support/FakePartyService.h"
#include "support/SessionFixture.h"

namespace qx {
namespace {

using Calls = std::vector<std::string>;
using Times = std::vector<std::int64_t>;
using Notification = test::FakePushNotificationManager::LocalNotification;

// In seconds, the unit of NOW and of the timestamps compared here.
constexpr std::int64_t HOUR = 3600;

// The controller over the session's fakes with a party service and a daily-bonus controller;
// player "42" is signed in with a record that wants "pop" party notifications.
class LocalRetentionControllerTest : public test::SessionFixture {
protected:
    LocalRetentionControllerTest() {
        fakes.application->init();
        // The type "pop" equals the badgeId that party() and summary() give, so the parties made
        // here are ones the player wants to hear of.
        proxy().updateUser(Value::object({{"id", ME}, {"liveEventTypesToNotify", Value::list({"pop"})}}));
    }

    // The first call in a test creates the controller and lets it subscribe; a signal sent before
    // that would go unheard.
    LocalRetentionController& controller() { return LocalRetentionController::instance(); }
    test::FakePushNotificationManager& push() { return *fakes.push; }

    static PartyPtr party(const std::string& id, double start, double end, int roundsPlayed = 0) {
        auto p = std::make_shared<Party>(id);
        p->updateWithObject(Value::object({{"startTime", start}, {"endTime", end}, {"name", "name-" + id},
                                           {"badgeId", "pop"}, {"roundsPlayed", roundsPlayed}}));
        return p;
    }
    // A summary is six hours long whatever its start, since the starting reminders are checked by
    // start time alone.
    static PartySummaryPtr summary(const std::string& id, double start) {
        auto s = std::make_shared<PartySummary>(id);
        s->updateWithObject(Value::object({{"startTime", start}, {"endTime", start + 6 * HOUR}, {"name", "name-" + id},
                                           {"badgeId", "pop"}}));
        return s;
    }
    std::vector<Notification> scheduled(const std::string& prefix) const { return fakes.push->scheduledWithPrefix(prefix); }
    static Times timesOf(const std::vector<Notification>& notifications) {
        Times out;
        for (const Notification& n : notifications) out.push_back(n.timestamp);
        return out;
    }
    static Calls keysOf(const std::vector<Notification>& notifications) {
        Calls out;
        for (const Notification& n : notifications) out.push_back(n.key);
        return out;
    }
    // Party times are doubles and notification times whole numbers, so the expected values are cut
    // to whole seconds.
    static std::int64_t at(double seconds) { return static_cast<std::int64_t>(seconds); }

    test::FakePartyService parties;
    test::FakeDailyBonusController bonus;
};

TEST_F(LocalRetentionControllerTest, EndingRemindersComeEarlierForLongerParties) {
    const struct {
        double length;
        // The lengths sit on or just below a limit: 2 h 59 min still gives 10 minutes, 3 h gives
        // 15.
        int minutesBefore;  // 0: none
    } cases[] = {{59 * 60, 0}, {2 * HOUR + 59 * 60, 10}, {3 * HOUR, 15}, {5 * HOUR, 30},
                 {16 * HOUR, 60}, {70 * HOUR, 120}, {72 * HOUR, 180}};
    for (const auto& c : cases) {
        // Whole hours, cut and not rounded: 59 minutes become 0 hours and get no reminder, 2 h 59
        // min become 2.
        const std::int64_t hours = static_cast<std::int64_t>(c.length) / HOUR;
        EXPECT_EQ(LocalRetentionController::reminderMinutesForHours(hours), c.minutesBefore) << c.length;
    }
    int n = 0;
    // All parties start now and end at different times, so no two of them share a reminder.
    for (const auto& c : cases) parties.openParties.push_back(party("p" + std::to_string(n++), NOW, NOW + c.length));
    controller();
    // Creating the controller may have scheduled already; from here the list holds only what the
    // signal brings.
    push().localNotifications.clear();
    parties.partiesUpdated.dispatch();

    Times expected;
    // A party of 5 hours ends at NOW + 18000 and is reminded 30 minutes earlier, at NOW + 16200.
    // The 59-minute party adds nothing.
    for (const auto& c : cases)
        if (c.minutesBefore) expected.push_back(at(NOW + c.length - c.minutesBefore * 60));
    Times got = timesOf(scheduled(LocalRetentionController::NOTIF_ID_PARTY_REMINDER));
    // Both lists are sorted, as the order of scheduling isn't what is tested.
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
    const auto claims = scheduled(LocalRetentionController::NOTIF_ID_PARTY_CLAIM);
    // Every party gets a claim notification, also the short one that has no reminder.
    ASSERT_EQ(claims.size(), std::size(cases));
    // The claim waits for COMPLETE_DELAY after the party's end, not just for the end.
    EXPECT_EQ(claims.front().timestamp, at(NOW + cases[0].length + Party::COMPLETE_DELAY));
    EXPECT_EQ(claims.front().deepLinkPath, "/party/home");
    for (const Notification& reminder : push().localNotifications) {
        EXPECT_EQ(reminder.categoryId, "party");
        EXPECT_TRUE(reminder.makeSquare);
    }
}

TEST_F(LocalRetentionControllerTest, PartiesEndingTogetherShareOneReminderWithoutIcon) {
    // Grouping goes by the time of the reminder and not by the start: p2 began an hour before p1
    // but ends with it. The 5-hour p3 stays alone.
    parties.openParties = {party("p1", NOW, NOW + 3 * HOUR), party("p2", NOW - HOUR, NOW + 3 * HOUR),
                           party("p3", NOW, NOW + 5 * HOUR)};
    controller();
    push().localNotifications.clear();
    parties.partiesUpdated.dispatch();
    const auto reminders = scheduled(LocalRetentionController::NOTIF_ID_PARTY_REMINDER);
    ASSERT_EQ(reminders.size(), 2u);
    // p1 and p2 (3 h and 4 h long) both end at the same time, 15 minutes before it.
    EXPECT_EQ(reminders[0].key, LocalRetentionController::NOTIF_ID_PARTY_REMINDER + std::to_string(at(NOW + 3 * HOUR - 900)));
    EXPECT_EQ(reminders[0].message, "LOCAL_NOTIF_PARTY_REMINDER_MULTIPLE");
    // A shared reminder can't point at one party, so it opens the party home and has no icon; the
    // single one below opens the details of p3 and shows its badge.
    EXPECT_EQ(reminders[0].deepLinkPath, "/party/home");
    EXPECT_EQ(reminders[0].iconPath, std::nullopt);
    EXPECT_EQ(reminders[1].deepLinkPath, "/party/details/p3");
    EXPECT_EQ(reminders[1].iconPath, "qx2_party_pop");
    EXPECT_EQ(reminders[1].message, "LOCAL_NOTIF_PARTY_REMINDER_1") << "the time text is filled in by the translations";
}

TEST_F(LocalRetentionControllerTest, PartiesStartingWithinHalfAnHourShareOneStartingReminder) {
    // The starts of b and a are 20 minutes apart and share a reminder. Those of c and d are
    // exactly 1800 seconds apart and don't, so the limit itself is outside. A party that has
    // started already gets none.
    parties.summariesToNotify = {summary("b", NOW + HOUR), summary("a", NOW + HOUR + 1200), summary("c", NOW + 5 * HOUR),
                                 summary("d", NOW + 5 * HOUR + 1800), summary("past", NOW - 60)};
    controller();
    push().localNotifications.clear();
    parties.partySummariesUpdated.dispatch();
    const auto starting = scheduled(LocalRetentionController::NOTIF_ID_PARTY_BEGINNING);
    const std::string prefix = LocalRetentionController::NOTIF_ID_PARTY_BEGINNING;
    // The shared reminder carries the key of a, the later of the two, so no key for b exists.
    EXPECT_EQ(keysOf(starting), (Calls{prefix + "a", prefix + "c", prefix + "d"}));
    ASSERT_EQ(starting.size(), 3u);
    // The time comes from the earlier party of the pair: b starts at NOW + 3600, and the reminder
    // is 10 seconds before that, at NOW + 3590.
    EXPECT_EQ(starting[0].timestamp, at(NOW + HOUR - 10));
    EXPECT_EQ(starting[0].message, "LOCAL_NOTIF_PARTY_STARTING_TWO");
    EXPECT_EQ(starting[0].iconPath, std::nullopt);
    EXPECT_EQ(starting[1].message, "LOCAL_NOTIF_PARTY_STARTING");
    EXPECT_EQ(starting[1].iconPath, "qx2_party_pop");
    EXPECT_EQ(controller().partyNotificationIds(), (Calls{prefix + "a", prefix + "c", prefix + "d"}));
    // The ids are also written to storage, so that a later run can still cancel what this one
    // scheduled.
    const Value stored = fakes.storage->loadObject(LocalRetentionController::PARTY_RECORD);
    EXPECT_EQ(stored.get(LocalRetentionController::PARTY_NOTIFICATION_IDS).size(), 3u);
}

TEST_F(LocalRetentionControllerTest, ProgressRemindersEveryFourHoursStopTwoHoursBeforeTheEnd) {
    // With 30 hours left, reminders fall at 4, 8 and so on to 24 hours; the one at 28 would be
    // exactly two hours before the end and is left out, which makes 6. With 60 hours left there
    // would be room for 14, yet 9 come, so their number is limited too. Four rounds played are too
    // few for any.
    const struct {
        double hoursLeft;
        int rounds;
        std::size_t reminders;
    } cases[] = {{30, 5, 6}, {60, 5, 9}, {30, 4, 0}};
    controller();
    for (const auto& c : cases) {
        push().localNotifications.clear();
        const PartyPtr played = party("p", NOW - HOUR, NOW + c.hoursLeft * HOUR, c.rounds);
        parties.partyRoundFinished.dispatch(played);
        // The colon after the id ends the prefix, so another party whose id begins with "p"
        // wouldn't be counted.
        const auto progress = scheduled(std::string(LocalRetentionController::NOTIF_ID_PARTY_UPDATE) + "p:");
        ASSERT_EQ(progress.size(), c.reminders) << c.hoursLeft;
        for (std::size_t n = 0; n < progress.size(); ++n) {
            // The first reminder comes four hours from now, not at once, and the keys count from 1
            // in the same way.
            EXPECT_EQ(progress[n].timestamp, at(NOW + 4 * HOUR * (n + 1)));
            EXPECT_EQ(progress[n].key, std::string(LocalRetentionController::NOTIF_ID_PARTY_UPDATE) + "p:" + std::to_string(n + 1));
        }
    }
}

TEST_F(LocalRetentionControllerTest, ASwitchedOffPartyCategoryCancelsTheListAndSchedulesNothing) {
    parties.summariesToNotify = {summary("a", NOW + HOUR)};
    controller();
    parties.partySummariesUpdated.dispatch();
    // One id has to be listed first, or the cancelling below would have nothing to prove.
    ASSERT_EQ(controller().partyNotificationIds().size(), 1u);
    proxy().currentUser()->getLocalSettings().updateDisabledNotificationCategories({"party"});
    push().localNotifications.clear();
    // The result tells whether anything was cancelled: true while ids are listed, false once the
    // list is empty.
    EXPECT_TRUE(controller().cancelPartyNotifs());
    EXPECT_FALSE(controller().cancelPartyNotifs()) << "nothing listed any more";
    parties.partySummariesUpdated.dispatch();
    EXPECT_TRUE(push().localNotifications.empty());
}

TEST_F(LocalRetentionControllerTest, TheOldListFormIsConvertedAndASaveKeepsThePartyManagersFields) {
    // Stored before the controller exists, since the record is read when controller() creates it.
    // The ids are the keys of an object here, where the controller itself writes a list.
    fakes.storage->storeObject(LocalRetentionController::PARTY_RECORD,
                               Value::object({{"seenParties", Value::object({{"p1", true}})},
                                              {"partyNotificationIds", Value::object({{"k1", true}, {"k2", true}})}}));
    controller();  // the signed-in player's profile is there: the log-in handling runs
    // The ids of the old form aren't only converted: the log-in handling cancels them, which is
    // why the stored list is empty afterwards.
    EXPECT_EQ(push().cancelledNotifications, (Calls{"k1", "k2"}));
    const Value stored = fakes.storage->loadObject(LocalRetentionController::PARTY_RECORD);
    // The field seenParties comes from elsewhere and has to survive, so a save must change the
    // loaded record and not write a new one.
    EXPECT_EQ(Json::stringify(stored), R"({"seenParties":{"p1":true},"partyNotificationIds":[]})");
    EXPECT_EQ(controller().state(), "LoggedIn");
    EXPECT_EQ(fakes.music->developerTokenAsks, 1);

    MobileAuthController::instance().loggingOut.dispatch();
    EXPECT_EQ(controller().state(), "LoggedOut");
    // Logging out removes the whole record, seenParties included.
    EXPECT_FALSE(fakes.storage->exists(LocalRetentionController::PARTY_RECORD));
    EXPECT_EQ(std::count(push().cancelledNotifications.begin(), push().cancelledNotifications.end(),
                         std::string(LocalRetentionController::NOTIF_ID_DAILY_PARTY) + "3"),
              1);
}

TEST_F(LocalRetentionControllerTest, AFreshInstallGetsFourSignUpRemindersUntilTheFirstLogIn) {
    // The fixture has signed a player in. Without this, creating the controller would run the
    // log-in handling and the state would never be NewUser.
    ProfileService::instance().onLogOut();
    controller();
    SessionController::instance().userDataUpdated.dispatch();
    EXPECT_EQ(controller().state(), "NewUser");
    const auto signup = scheduled(LocalRetentionController::NOTIF_ID_SIGNUP);
    const std::string key = LocalRetentionController::NOTIF_ID_SIGNUP;
    // The first key has no number; the later ones count from 1.
    EXPECT_EQ(keysOf(signup), (Calls{key, key + "1", key + "2", key + "3"}));
    // Ten minutes, one day, three days and seven days from now, in seconds.
    EXPECT_EQ(timesOf(signup), (Times{at(NOW + 600), at(NOW + 86400), at(NOW + 259200), at(NOW + 604800)}));
    EXPECT_EQ(signup[0].groupId, "signup");
    EXPECT_EQ(signup[0].categoryId, "specialEvent");
    EXPECT_EQ(signup[0].title, "Quavix");

    fakes.application->deactivate();
    EXPECT_EQ(push().badge, 1) << "an installation that never signed in";
    // The same signal again must not add a second set; there would be eight otherwise.
    SessionController::instance().userDataUpdated.dispatch();
    EXPECT_EQ(scheduled(key).size(), 4u) << "scheduled once";

    // The first log-in cancels each of the four by its key.
    MobileAuthController::instance().loggedIn.dispatch(nullptr);
    EXPECT_EQ(controller().state(), "LoggedIn");
    for (const std::string& k : {key, key + "1", key + "2", key + "3"})
        EXPECT_NE(std::find(push().cancelledNotifications.begin(), push().cancelledNotifications.end(), k),
                  push().cancelledNotifications.end())
            << k;
    // Put back by hand, as the fake still holds the 1 from before. After a log-in, leaving the app
    // must not set it again.
    push().badge = 0;
    fakes.application->deactivate();
    EXPECT_EQ(push().badge, 0);
}

TEST_F(LocalRetentionControllerTest, DailyBonusRemindersFollowTheClaimedCalendarAndACompleteOneIsFetchedOnce) {
    // The first cards, as many as given says, have a claimed reward, so 28 means that no card is
    // open. The player model tells a newer calendar from an older one by lastUpdateDate.
    const auto calendar = [](int given, double lastUpdate) {
        Value cards = Value::list();
        for (int i = 0; i < 28; ++i)
            cards.push(i < given ? Value::object({{"baseReward", Value::object({{"cash", 10}})},
                                                  {"claimedReward", Value::object({{"cash", 10}})}})
                                 : Value::object({{"baseReward", Value::object({{"cash", 10}})}}));
        return Value::object({{"calendar", cards}, {"nextRewardDate", NOW + 3600}, {"lastUpdateDate", lastUpdate}});
    };
    proxy().updateUser(Value::object({{"id", ME}, {"dailyBonus", calendar(28, NOW - 100)}}));
    ASSERT_TRUE(proxy().currentUser()->getDailyBonus());
    controller().updateDailyBonusNotifications();
    // The player model's drop fetches, and the scheduling asks once; its second run stops.
    EXPECT_EQ(bonus.fetches, 2);
    EXPECT_TRUE(scheduled(LocalRetentionController::NOTIF_ID_BONUS).empty()) << "no open calendar came";

    // The fetch hands a fresh calendar: the reminders follow the claimed one.
    bonus.onFetch = [&] {
        // Dated NOW and therefore newer than the complete calendar of NOW - 100, so the player
        // model takes it.
        proxy().updateUser(Value::object({{"id", ME}, {"dailyBonus", calendar(3, NOW)}}));
        return Future::completed();
    };
    // The claimed calendar is older than the one that the fetch brings and has two cards given,
    // not three.
    const DailyBonusPtr claimed = DailyBonus::getFromObject(calendar(2, NOW - 50));
    bonus.collected.dispatch(claimed);
    EXPECT_EQ(bonus.fetches, 3);
    // The fresh calendar the player accepted schedules too; the claimed one comes last.
    const auto all = scheduled(LocalRetentionController::NOTIF_ID_BONUS);
    ASSERT_GE(all.size(), 2u);
    // Only the last two belong to the claimed calendar; the size check above keeps the step back
    // from the end within the list.
    const std::vector<Notification> reminders(all.end() - 2, all.end());
    ASSERT_EQ(keysOf(reminders), (Calls{LocalRetentionController::NOTIF_ID_BONUS,
                                        LocalRetentionController::NOTIF_ID_BONUS_WILL_EXPIRE}));
    // Counted from nextRewardDate, which is NOW + 3600: the first comes three hours after it, the
    // second seventeen.
    EXPECT_EQ(reminders[0].timestamp, at(NOW + 3600 + 10800));
    EXPECT_EQ(reminders[1].timestamp, at(NOW + 3600 + 61200));
    EXPECT_EQ(reminders[0].title, "DAILY_BONUS_READY \xF0\x9F\x8E\x81");
    EXPECT_EQ(reminders[0].categoryId, "dailyBonus");

    // A missing calendar is reported to the client log.
    bonus.collected.dispatch(nullptr);
    ASSERT_FALSE(clientLogs.entries.empty());
    EXPECT_EQ(clientLogs.entries.back().message, "Daily bonus data missing in onDailyBonusCollected");
}

TEST_F(LocalRetentionControllerTest, AServerThatKeepsAnsweringACompleteCalendarIsNotAskedWithoutEndAndAnEmptyOneIsKept) {
    controller();
    // Every fetch hands the player a newer calendar with no card left (or none at all).
    int answers = 0;
    // Each answer is dated one second later than the last, so the player model accepts every one
    // as new. With a fixed date the second answer would be ignored and no chain could form.
    const auto complete = [&](bool empty) {
        Value cards = Value::list();
        for (int i = 0; i < (empty ? 0 : 28); ++i)
            cards.push(Value::object({{"baseReward", Value::object({{"cash", 10}})},
                                      {"claimedReward", Value::object({{"cash", 10}})}}));
        return Value::object({{"calendar", cards}, {"nextRewardDate", NOW + 3600}, {"lastUpdateDate", NOW + ++answers}});
    };
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "no cards" : "every card given");
        bonus.fetches = 0;
        // Every answer updates the player, which may ask for the next fetch: this is the circle
        // that has to stop. The function is set anew in each round because it refers to that
        // round's variables.
        bonus.onFetch = [&] {
            proxy().updateUser(Value::object({{"id", ME}, {"dailyBonus", complete(empty)}}));
            return Future::completed();
        };
        proxy().updateUser(Value::object({{"id", ME}, {"dailyBonus", complete(empty)}}));
        // Twenty turns leave a chain that doesn't stop enough room to pass the limit checked next.
        for (int turn = 0; turn < 20; ++turn) loop().flush();
        // A calendar without cards doesn't count as complete, so it must cause no fetch at all; a
        // complete one may cause three at most.
        EXPECT_LE(bonus.fetches, empty ? 0 : 3);
        EXPECT_TRUE(proxy().currentUser()->getDailyBonus()) << "the last calendar is kept";
    }
}

}  // namespace
}  // namespace qx
