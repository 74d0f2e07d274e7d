/*
 * Checks how User keeps a player across runs and passes balance changes on to the displays, the
 * party caches and the cached refresh reply. Changes schedule one delayed write of the player
 * file, and getStoredUser() rebuilds a player from that file. The fixture fixes the device and
 * server clocks and counts stores from a baseline, so tests can tell exactly when a write happens.
 * Further tests cover events that wait for the player's flags, saved quiz answers, playlists, the
 * install age and the weekly reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/TimeUtil.h"
#include "server/CachedServerCallManager.h"
#include "server/IPartyManager.h"
#include "server/IPartyService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/PowerUpError.h"
#include "support/FakeGameHost.h"
#include "support/FakeTrackedModels.h"
#include "support/FakeTrackerGameAccess.h"
#include "support/ServerFixture.h"
#include "tracking/TrackerController.h"
#include "tracking/sdk/TrackingService.h"

namespace qx {
namespace {

// Seconds, as the server time takes them; the loop's clock needs milliseconds. Both are set to the
// same moment, so time differences in the tests come out exact.
constexpr double kUserStoreNow = 1'797'400'000;

// Party caches that record their patches as "kind:value".
class RecordingParty : public IPartyService, public IPartyManager {
public:
    // One object serves as both installed interfaces, so the order of patches across them is kept
    // in a single list. Only one may be alive at a time, as a second would take its place.
    RecordingParty() {
        IPartyService::install(this);
        IPartyManager::install(this);
    }
    // Tests hold this object on the stack, so the global pointers must be cleared before it goes,
    // or later calls would reach a dead object.
    ~RecordingParty() override {
        IPartyService::install(nullptr);
        IPartyManager::install(nullptr);
    }
    void updateCoinBalanceCache(int v) override { patches.push_back("coins:" + std::to_string(v)); }
    void updatePowerupBalanceCache(int v) override { patches.push_back("powerups:" + std::to_string(v)); }
    void updateTicketBalanceCache(int v) override { patches.push_back("tickets:" + std::to_string(v)); }
    std::vector<PartyBadgePtr> processBadges(const Value&) override { return {}; }
    // The argument is ignored; a test chooses the answer through roundsPlayed, where 0 stands for
    // a player who has not played a party yet.
    int getNumPartyRoundsPlayed(bool) override { return roundsPlayed; }
    std::string getEligibilityForEvent(const Party&) override { return "SUCCESS"; }
    FuturePtr updatePartyTypesToNotifyAndDisplay() override { return Future::completed(); }
    int getMyPartyLevel() override { return 0; }
    std::shared_ptr<PartyBadge> getMyLatestBadge() override { return nullptr; }

    std::vector<std::string> patches;
    int roundsPlayed = 0;
};

class UserStoreTest : public test::ServerFixture {
protected:
    UserStoreTest() {
        loop().setEpochMs(kUserStoreNow * 1000);
        TimeUtil::setServerTime(kUserStoreNow);
        fakes.application->init();
        // Taken after the application's init, so stores made during the setup do not count. The
        // count covers every stored file, not only the player's.
        baseline = fakes.storage->storeCount;
    }

    // Stores since the test began.
    int writes() const { return fakes.storage->storeCount - baseline; }

    Value stored() { return fakes.storage->loadObject("myobject72.file"); }
    // Seeds the cached refresh reply with that player object.
    void cacheRefresh(const Value& user) {
        fakes.storage->storeObject("clientRefresh", Value::object({{"_cachedVersion", 2}, {"user", user}}));
    }
    // Reads the manager's cache rather than the stored file, so a patch is checked where the
    // running game would see it.
    Value cachedUser() { return CachedServerCallManager::instance().refreshCache().cacheData().get("user"); }

    test::FakeGameHost host;
    int baseline = 0;
};

TEST_F(UserStoreTest, TheStoredFileHoldsTheTablesKeysAndComesBackThroughGetStoredUser) {
    User user;
    // The empty first name and the tickets are there to be left out of the file; the other values
    // have to survive the round trip.
    user.updateWithObject(Value::object({{"id", "u1"}, {"login", "sam"}, {"email", "s@x.y"}, {"token", "tk"},
                                         {"firstName", ""}, {"lastName", "Lee"}, {"cash", 30}, {"powerups", 4},
                                         {"genres", Value::object({{"g1", Value::object({{"level", 2}, {"activated", true}})}})},
                                         {"tickets", 9}, {"flags", Value::object({{"f", 1}})},
                                         {"settings", Value::object({{"chatFiltered", true}})}, {"lastResetWeekId", 202651}}));
    user.setQuizProgressWith("op", "r1", Value::list({Value::object({{"answer", 1}})}), 77);
    // The file appears only once the store delay has passed; both changes above share that one
    // write.
    loop().advance(User::STORE_DELAY_MS);

    const Value file = stored();
    // Lists are compared in order, so the sequence of keys is part of the expectation. Many keys
    // were never given above, which means fields at their defaults are written as well.
    EXPECT_EQ(file.keys(),
              (std::vector<std::string>{"genres", "notOwnGenres", "cash", "powerups", "playlistIdsTried", "bestWeeklyScore",
                                        "login", "email", "validatedEmail", "id", "lastName", "lastPlaylistId",
                                        "lastSavedPlaylistId", "gender", "age", "token", "startedQuizzes",
                                        "lastDailyTrackingTimestamp", "lastSeenNewReleaseIds",
                                        "countGamesPlayedWithSamePlaylists", "shopOpenCount", "gamesSinceValidateEmailPopUp",
                                        "flags", "displayBadgeId", "badges", "newPlaylistIdsSeenInShop",
                                        "liveEventTypesToNotify", "masteryBonusTier", "settings", "country",
                                        "lastPurchaseTimestamp", "goldRushExpiration", "unlimitedTicketExpiration",
                                        "lastResetWeekId"}))
        << "no created while unknown, no empty first name, no tickets";

    auto back = User::getStoredUser();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->toStoredObject(), file);
    // Tickets are not in the file, so the balance comes back as -1, meaning unknown, rather than
    // as 9 or 0. The missing creation time likewise comes back as NaN, which no equality check
    // would match.
    EXPECT_EQ(back->tickets(), -1);
    EXPECT_TRUE(std::isnan(back->getCreationTimestamp()));
    EXPECT_TRUE(back->getLocalSettings().chatFiltered) << "the stored settings keep the chat filter";
    EXPECT_TRUE(back->flagsLoaded()->isSuccess());
    // The start time passed as 77 travels inside the first saved answer, so it is restored
    // together with the answers.
    EXPECT_EQ(back->getQuizProgressWith("op", "r1")[0].get("goldRushStartTime"), Value(77));
    EXPECT_FALSE(back->isStorePending()) << "loading schedules no store";
}

TEST_F(UserStoreTest, AStoredObjectWithoutLoginIdOrTokenGivesNoPlayer) {
    // With no file at all the result is null, the same as for the incomplete files below.
    EXPECT_EQ(User::getStoredUser(), nullptr);
    for (const char* missing : {"login", "id", "token"}) {
        SCOPED_TRACE(missing);
        Value file = Value::object({{"id", "u1"}, {"login", "sam"}, {"email", "s@x.y"}, {"token", "tk"}});
        // The file is built anew for each round, so exactly one key is null at a time.
        file.set(missing, Value());
        fakes.storage->storeObject("myobject72.file", file);
        EXPECT_EQ(User::getStoredUser(), nullptr);
    }
    // A missing email is treated differently from a missing id, login or token: the result is an
    // empty player, not null. A null check alone therefore does not tell the two apart; the user
    // id does.
    fakes.storage->storeObject("myobject72.file",
                               Value::object({{"id", "u1"}, {"login", "sam"}, {"token", "tk"}, {"cash", 5}}));
    auto withoutEmail = User::getStoredUser();
    ASSERT_NE(withoutEmail, nullptr);
    EXPECT_EQ(withoutEmail->getUserId(), "") << "a player without data";
    EXPECT_EQ(clientLogs.entries.back().message, "CreateUser :: No email found");
}

TEST_F(UserStoreTest, ABurstOfChangesIsWrittenOnce750MsAfterItsFirstChange) {
    User user;
    // Starts the 750 ms window. The second change at 100 ms does not restart it: 100 + 649 = 749
    // is still too early, and one more millisecond triggers the write.
    user.updateWithObject(Value::object({{"cash", 1}}));
    loop().advance(100);
    user.updateWithObject(Value::object({{"cash", 2}}));
    loop().advance(649);
    EXPECT_EQ(writes(), 0);
    loop().advance(1);
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(stored().get("cash"), Value(2)) << "the state of the write's moment";
    loop().advance(50);
    // This change comes after the write, so it opens a window of its own and is stored 750 ms
    // later, not 750 ms after the previous write.
    user.updateWithObject(Value::object({{"cash", 3}}));
    loop().advance(749);
    EXPECT_EQ(writes(), 1);
    loop().advance(1);
    EXPECT_EQ(writes(), 2);
}

TEST_F(UserStoreTest, RemovalDuringAPendingWriteLeavesNoPlayerAndKeepsTheSettingsPerPlayer) {
    User user;
    user.updateWithObject(Value::object({{"id", "u1"}, {"soundsFX", false}}));
    loop().advance(User::STORE_DELAY_MS);
    // Leaves a write pending on purpose. If the removal did not cancel it, the timer would bring
    // the deleted player file back; waiting twice the delay gives it ample time to do so.
    user.storeLocally();
    user.removeLocally();
    loop().advance(User::STORE_DELAY_MS * 2);
    EXPECT_FALSE(fakes.storage->exists("myobject72.file"));
    EXPECT_EQ(fakes.storage->loadObject("settings-u1.file").get("settings").get("soundsFX"), Value(false));

    User next;
    // The settings file is named after the player id, so the id has to be set before the settings
    // are loaded.
    next.updateWithObject(Value::object({{"id", "u1"}}), false);
    next.loadLocalSettingsFromFile();
    EXPECT_FALSE(next.getLocalSettings().soundsFX);
    EXPECT_TRUE(fakes.storage->exists("settings-u1.file"));
}

TEST_F(UserStoreTest, AfterARestartTicketsAreUnknownAndTheTicketDisplayIsUntouched) {
    std::vector<int> shown;
    // Declared after the vector that the listener fills, so it is destroyed first and the listener
    // cannot outlive its target.
    Lifetime listening;
    User::ticketsChanged().add([&](int n) { shown.push_back(n); }, listening);
    fakes.storage->storeObject("myobject72.file",
                               Value::object({{"id", "u1"}, {"login", "sam"}, {"email", "e"}, {"token", "tk"}}));
    auto user = User::getStoredUser();
    EXPECT_EQ(user->tickets(), -1);
    EXPECT_TRUE(shown.empty());
    // Going from -1 to 4 is a change and is announced; going from 4 to 4 is not.
    user->setTickets(4);
    user->setTickets(4);
    EXPECT_EQ(shown, (std::vector<int>{4})) << "the same balance twice touches the display once";
}

TEST_F(UserStoreTest, ATicketRecordReplacesTheCachedTicketsAndANumberPatchesTheirBalance) {
    RecordingParty party;
    party.roundsPlayed = 3;
    cacheRefresh(Value::object({{"tickets", Value::object({{"balance", 1}, {"unlimitedUntil", kUserStoreNow + 50}})}}));
    User user;
    // The server time stands still at kUserStoreNow, so an end 60 seconds later leaves exactly 60.
    user.updateTickets(Value::object({{"balance", 20}, {"unlimitedUntil", kUserStoreNow + 60}}));
    EXPECT_TRUE(user.hasUnlimitedTicket());
    EXPECT_EQ(user.unlimitedTicketTimeLeft(), 60);

    const Value record = Value::object({{"balance", 8}, {"intervalBetweenVideoAds", 30}});
    user.updateTickets(record);
    EXPECT_EQ(user.tickets(), 8);
    EXPECT_FALSE(user.hasUnlimitedTicket()) << "a record without unlimitedUntil ends unlimited tickets";
    // The cached entry equals the new record as a whole, so the old balance of 1 and the old
    // unlimitedUntil are gone rather than merged in.
    EXPECT_EQ(cachedUser().get("tickets"), record);
    EXPECT_EQ(fakes.videoService->lastRecord, record);

    // A plain number changes the balance inside the cached record and does not replace that record
    // with a number.
    user.updateTickets(12);
    EXPECT_EQ(user.tickets(), 12);
    EXPECT_EQ(cachedUser().get("tickets").get("balance"), Value(12));
    EXPECT_EQ(party.patches, (std::vector<std::string>{"tickets:20", "tickets:8"})) << "a number leaves the party cache";
}

TEST_F(UserStoreTest, CoinsAndPowerUpsReachTheirDisplaysAndCaches) {
    RecordingParty party;
    cacheRefresh(Value::object({{"powerups", 1}}));
    std::vector<int> coins;
    std::vector<int> powerups;
    Lifetime listening;
    User::cashChanged().add([&](int n) { coins.push_back(n); }, listening);
    User::powerupsChanged().add([&](int n) { powerups.push_back(n); }, listening);
    User user;
    user.updateAndCacheCoins(40);
    user.updateAndCachePowerups(2);
    // Null means success here. The balance goes from 2 to 1 to 0, and the third call returns the
    // error, leaves the balance at 0 and announces nothing.
    EXPECT_EQ(user.usePowerUp(), nullptr);
    EXPECT_EQ(user.usePowerUp(), nullptr);
    auto error = user.usePowerUp();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message(), "notEnoughPowerUp");
    EXPECT_EQ(user.powerups(), 0);
    EXPECT_EQ(coins, (std::vector<int>{40}));
    EXPECT_EQ(powerups, (std::vector<int>{2, 1, 0}));
    // Using a power-up patches neither the party cache nor the refresh cache: both still hold the
    // 2 from updateAndCachePowerups, although the player is down to 0.
    EXPECT_EQ(party.patches, (std::vector<std::string>{"coins:40", "powerups:2"}));
    EXPECT_EQ(cachedUser().get("powerups"), Value(2));
}

TEST_F(UserStoreTest, TicketChangesQueuedBeforeTheFlagsArriveSendTheNewPlayersTicketEventOnce) {
    RecordingParty party;
    auto game = std::make_shared<test::FakeTrackerGameAccess>();
    game->signIn();
    TrackerController tracker(game);
    int events = 0;
    // The provider runs when the event is built, so counting its calls counts the events.
    TrackingService::instance().setDataProviderForEvent("economicTransaction", [&] {
        ++events;
        return Value::object();
    });
    auto user = SessionProxy::create()->getUser();
    // Three changes are queued while the flags are unknown. Once the flags arrive, the first one
    // sends the event and sets newUserTicketsCollected, which stops the other two and the later
    // change to 7.
    user->setTickets(3);
    user->setTickets(5);
    user->setTickets(6);
    EXPECT_EQ(events, 0) << "waiting for the flags";
    user->updateWithObject(Value::object({{"flags", Value::object()}}), false);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(user->hasFlag("newUserTicketsCollected"));
    user->setTickets(7);
    EXPECT_EQ(events, 1);
}

TEST_F(UserStoreTest, APlayerWhoPlayedPartiesOrHasTheFlagGetsNoTicketEvent) {
    RecordingParty party;
    TrackerController tracker(nullptr);
    int events = 0;
    TrackingService::instance().setDataProviderForEvent("economicTransaction", [&] {
        ++events;
        return Value::object();
    });
    auto user = SessionProxy::create()->getUser();
    party.roundsPlayed = 1;
    user->setTickets(3);
    // Back to zero rounds, so that for the next change only the flag can hold the event back. The
    // flag's value is null: having it is enough.
    party.roundsPlayed = 0;
    user->updateWithObject(Value::object({{"flags", Value::object({{"newUserTicketsCollected", Value()}})}}), false);
    user->setTickets(4);
    EXPECT_EQ(events, 0);
}

TEST_F(UserStoreTest, ADeactivationWritesAPendingStoreAtOnce) {
    User user;
    user.setQuizProgressWith("op", "r1", Value::list({Value::object({{"answer", 2}})}));
    // Well inside the 750 ms window, so the write seen next can only come from the deactivation.
    loop().advance(200);
    fakes.application->deactivate();
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(stored().get("startedQuizzes").get("op").get("r1")[0].get("answer"), Value(2));
    loop().advance(User::STORE_DELAY_MS);
    EXPECT_EQ(writes(), 1) << "the timer's write is spent";
    fakes.application->exiting();
    EXPECT_EQ(writes(), 1) << "nothing pending";
    // Clearing the progress counts as a change and schedules a store, which the exit then writes
    // without waiting for the timer.
    user.clearQuizProgressWith("op");
    fakes.application->exiting();
    EXPECT_EQ(writes(), 2);
}

TEST_F(UserStoreTest, SavedAnswersAreCopiedOutAndKeptAsGiven) {
    User user;
    Value answers = Value::list({Value::object({{"a", 1}})});
    user.setQuizProgressWith("op", "r1", answers);
    // Value copies share one list, so this push also reaches the list held by the player. The
    // getter, in contrast, hands out a separate list, and pushing to that one leaves the saved
    // answers at two.
    answers.push(Value::object({{"a", 2}}));
    EXPECT_EQ(user.getQuizProgressWith("op", "r1").size(), 2u) << "the caller's list itself is kept";
    Value copy = user.getQuizProgressWith("op", "r1");
    copy.push(3);
    EXPECT_EQ(user.getQuizProgressWith("op", "r1").size(), 2u);
    EXPECT_TRUE(user.hasStartedQuizProgressWith("op", "r1"));
    // Unknown progress reads as an empty list, so callers need no check before they ask for it.
    EXPECT_TRUE(user.getQuizProgressWith("op", "r2").empty());
    user.clearQuizProgressWith("op");
    EXPECT_FALSE(user.hasStartedQuizProgressWith("op", "r1"));
}

TEST_F(UserStoreTest, APlaylistPlayedAgainSchedulesNoStoreButIsThePickOfTheRun) {
    User user;
    // The false argument applies the data without scheduling a store, which the isStorePending
    // check relies on.
    user.updateWithObject(Value::object({{"lastPlaylistId", "p1"}}), false);
    user.setLastPlayedPlaylistId("p1");
    EXPECT_FALSE(user.isStorePending());
    EXPECT_TRUE(user.hasTriedPlaylist("p1"));
    user.setLastPlayedPlaylistId("p2");
    EXPECT_TRUE(user.isStorePending());
    EXPECT_EQ(user.getLastPlayedPlaylistId(), "p2");
}

TEST_F(UserStoreTest, ThePlaylistsSeenInShopCountUntilTheNewListChanges) {
    signIn("u1", "tk");
    auto& session = SessionProxy::instance();
    session.updateUserConfig(Value::object({{"newPlaylistIds", Value::list({"a", "b"})}}));
    User user;
    EXPECT_EQ(user.getNumUnseenPlaylistIds(), 2);
    user.updatePlaylistIdsSeenInShop();
    EXPECT_EQ(user.getNumUnseenPlaylistIds(), 0);
    // Of the new list b and c, b was already seen and only c counts, which gives 1. Seen ids are
    // compared one by one; the change of list does not reset them all.
    session.updateUserConfig(Value::object({{"newPlaylistIds", Value::list({"b", "c"})}}));
    EXPECT_EQ(user.getNumUnseenPlaylistIds(), 1);
}

TEST_F(UserStoreTest, AnInstallWithinSevenWholeDaysMakesAD7User) {
    const struct {
        double ageSeconds;
        // The age is counted in whole days: 7 * 86400 + 86399 seconds is still day 7, and one
        // second more makes it day 8. An install date an hour in the future also counts.
        bool d7;
    } cases[] = {{0, true}, {7 * 86400 + 86399, true}, {8 * 86400, false}, {-3600, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ageSeconds);
        // A fresh profile for each case, so the install date of the previous one cannot linger.
        ProfileService::resetInstance();
        ProfileService::instance().processProfileData(
            Value::object({{"userId", "u1"}, {"installDate", kUserStoreNow - c.ageSeconds}}), true);
        EXPECT_EQ(User().isD7User(), c.d7);
    }
}

TEST_F(UserStoreTest, ACollectedWeeklyResetTakesItsWeekAndBestScoreIntoTheCache) {
    cacheRefresh(Value::object({{"lastResetWeekId", 1}, {"bestWeeklyScore", 2}}));
    User user;
    // The best score sits in a nested user object, while the week id is at the top level; both
    // have to reach the player and the cache.
    user.processWeeklyResetData(
        Value::object({{"lastResetWeekId", 202650}, {"nextClaimDate", kUserStoreNow}, {"user", Value::object({{"bestWeeklyScore", 90}})}}),
        true);
    EXPECT_EQ(user.lastResetWeekId(), 202650);
    EXPECT_EQ(user.getBestWeeklyScore(), 90);
    // Compared as a whole: the claim date must not end up in the cached player.
    EXPECT_EQ(cachedUser(), Value::object({{"lastResetWeekId", 202650}, {"bestWeeklyScore", 90}}));
    user.processWeeklyResetData(Value::object({{"lastResetWeekId", 202650}}));
    EXPECT_EQ(user.weeklyResetData(), nullptr) << "without a claim date";
}

}  // namespace
}  // namespace qx
