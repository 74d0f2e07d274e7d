/*
 * Feeds server-style objects to a User through updateWithObject and checks what it keeps, refuses,
 * announces and requests. The second argument decides whether a store is scheduled, and nearly
 * every call passes false to leave storage out. Fields that arrive wrong must leave the old value
 * standing, so tests set a good state first and then send the bad one. Weekly reset requests leave
 * only when the fake loop is flushed, which is why flush stands between an update and a look at
 * the sent requests. Announcements go through static signals shared by all users, and each
 * listener is tied to a local Lifetime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/TimeUtil.h"
#include "platform/DeviceProfile.h"
#include "quiz/Genre.h"
#include "results/WeeklyResetData.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/UserPlaylistInfo.h"
#include "support/FakeGameHost.h"
#include "support/FakeHttpTransport.h"
#include "support/FakeSpecialEventScreenController.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

using test::FakeHttpTransport;
using test::FakeSpecialEventScreenController;

// 2026-12-16, a Wednesday of ISO week 2026-51.
constexpr double kUserNow = 1'797'400'000;

// Members are built before the constructor body runs, so the shared user already exists when the
// clocks are set and the sign-in happens. Tests that need a User without earlier updates make
// their own.
class UserTest : public test::ServerFixture {
protected:
    UserTest() {
        // The loop counts in milliseconds and TimeUtil in seconds, hence the factor of 1000. Both
        // must name the same instant, because the week tests compare reset weeks with the current
        // week, 202651.
        loop().setEpochMs(kUserNow * 1000);
        TimeUtil::setServerTime(kUserNow);
        signIn("me", "token-me");
        SessionProxy::create();
    }

    // The records as "id:xp:activated", owned ones first.
    static std::vector<std::string> records(const User& u) {
        std::vector<std::string> out;
        // The xp is printed as an integer, so a level of 2500 with the switch set reads
        // "g1:2500:on".
        for (const auto& info : u.getUserPlaylistInfos(true))
            out.push_back(info->id() + ":" + std::to_string(info->xp()) + ":" + (info->activated() ? "on" : "off"));
        return out;
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& c : http.sent) out.push_back(c->request.url.substr(c->request.url.find("api/")));
        return out;
    }

    test::FakeGameHost host;
    FakeHttpTransport http;
    User user;
};

TEST_F(UserTest, GenresAsAListGiveTheRecordsOfTheObjectFormWhichTheIncomingObjectThenHolds) {
    const Value asObject = Value::object({{"g1", Value::object({{"level", 2500}, {"activated", true}})},
                                          {"g2", Value::object({{"level", 10}, {"activated", false}})}});
    // This user is filled before the listener is added below. The signal is shared by all users,
    // so its count would otherwise reach shownCount as well.
    User fromObject;
    fromObject.updateWithObject(Value::object({{"genres", asObject}}), false);

    // The list covers the conversion rules in one go: level 2500.7 is cut to 2500, activated 1
    // counts as true, entries with an empty or absent genreId are dropped, and of the two g2
    // entries the later one wins, giving level 10 instead of 3.
    Value incoming = Value::object({{"genres", Value::list({Value::object({{"genreId", "g1"}, {"level", 2500.7}, {"activated", 1}}),
                                                            Value::object({{"genreId", ""}, {"level", 5}}),
                                                            Value::object({{"level", 6}}),
                                                            Value::object({{"genreId", "g2"}, {"level", 3}}),
                                                            Value::object({{"genreId", "g2"}, {"level", 10}, {"activated", false}})})}});
    // Starts at -1 so that a signal that never fires can't be mistaken for an announced count of
    // 0.
    int shownCount = -1;
    Lifetime listening;
    User::genreCountChanged().add([&](int n) { shownCount = n; }, listening);
    user.updateWithObject(incoming, false);

    EXPECT_EQ(records(user), records(fromObject));
    EXPECT_EQ(records(user), (std::vector<std::string>{"g1:2500:on", "g2:10:off"}));
    // The update rewrites the object it was given: its "genres" entry is now the keyed form and no
    // longer the list. Code that reads the same object afterwards sees one shape only.
    EXPECT_EQ(incoming.get("genres"), asObject);
    EXPECT_EQ(shownCount, 2);
    // Of the levels 2500 and 10, only the first counts as mastered.
    EXPECT_EQ(user.getMasteredPlaylistCount(), 1);
}

// Records live in two places: the owned and not-owned lists, which each update replaces, and a map
// by id, which only grows or has its records replaced. Ownership questions and lookups by id can
// therefore give different answers for the same genre.
TEST_F(UserTest, AnIdInBothGenresAndNotOwnGenresIsNotOwnedAndTheMapKeepsRecordsThatLeftTheLists) {
    user.updateWithObject(Value::object({{"genres", Value::object({{"g1", Value::object({{"level", 1}})},
                                                                   {"g2", Value::object({{"level", 2}})}})},
                                         {"notOwnGenres", Value::object({{"g2", Value::object({{"level", 3000}})}})}}),
                          false);
    EXPECT_TRUE(user.isOwningGenreId("g1"));
    EXPECT_FALSE(user.isOwningGenreId("g2"));
    EXPECT_EQ(user.getOwnedPlaylistInfo("g2"), nullptr);
    // The lookup by id gives the record from notOwnGenres, xp 3000, and not the one from genres,
    // xp 2.
    EXPECT_EQ(user.getUserPlaylistInfo("g2")->xp(), 3000);
    EXPECT_EQ(user.getUserPlaylistIds(), (std::vector<std::string>{"g1", "g2"})) << "the owned list still holds g2's old record";

    // Empty objects are not the same as absent keys: they empty both lists, so the count drops to
    // 0.
    user.updateWithObject(Value::object({{"genres", Value::object()}, {"notOwnGenres", Value::object()}}), false);
    EXPECT_EQ(user.getUserPlaylistCount(), 0);
    EXPECT_EQ(user.getUserPlaylistInfo("g1")->xp(), 1) << "the map is never emptied";

    // With true as second argument an unknown id gets a new record. It goes into the map, where
    // the next lookup finds the same object, but into neither list, so the count stays 0.
    auto created = user.getUserPlaylistInfo("new", true);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(user.getUserPlaylistInfo("new"), created);
    EXPECT_EQ(user.getUserPlaylistCount(), 0);

    // The genre carries xp 4000 and is activated, and both end up in the user's record. g2 is the
    // only entry because the lists were emptied above.
    Genre bought("g2", "Rock", 4000, true);
    user.addGenre(bought);
    EXPECT_TRUE(bought.isOwned());
    EXPECT_TRUE(user.isOwningGenreId("g2"));
    EXPECT_EQ(records(user), (std::vector<std::string>{"g2:4000:on"}));
    // The genre's own flag is cleared first, since updatePlaylistActivation is handed the genre
    // and no separate flag.
    bought.setActivated(false);
    user.updatePlaylistActivation(bought);
    EXPECT_FALSE(user.getOwnedPlaylistInfo("g2")->activated());
}

TEST_F(UserTest, OnlyANonEmptyTextTokenReplacesTheToken) {
    user.updateWithObject(Value::object({{"token", "t1"}}), false);
    // An empty text, null, a number and an object each leave "t1" in place, so a reply with a
    // broken token can't sign the player out.
    for (const Value& token : {Value(""), Value(), Value(5), Value::object()}) {
        SCOPED_TRACE(token.typeName());
        user.updateWithObject(Value::object({{"token", token}}), false);
        EXPECT_EQ(user.serverToken(), "t1");
    }
}

// Week ids are the year times 100 plus the week, so they compare as plain integers. A fetch needs
// two things: the given week is above the held one, and it is below the current week 202651.
// 202549 over 202540 meets both; 202651 is kept but is still running, so nothing is fetched.
TEST_F(UserTest, AHigherResetWeekOlderThanTheCurrentWeekFetchesTheWeeklyResetOnce) {
    struct Case {
        const char* name;
        int held;
        int given;
        int kept;
        std::size_t fetches;
    };
    const Case cases[] = {
        {"older than this week", 202540, 202549, 202549, 1},
        {"this week", 202540, 202651, 202651, 0},
        {"equal", 202549, 202549, 202549, 0},
        {"lower", 202549, 202530, 202549, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A user of its own for each case, because the held week only moves up and a value from
        // the previous case would block a lower one.
        User u;
        u.updateWithObject(Value::object({{"lastResetWeekId", c.held}}), false);
        // Setting the held week is itself a rise to a past week and schedules a fetch. It is
        // flushed out and forgotten here, so that the count below belongs to the second update
        // alone.
        loop().flush();
        http.sent.clear();
        u.updateWithObject(Value::object({{"lastResetWeekId", c.given}}), false);
        EXPECT_EQ(u.lastResetWeekId(), c.kept);
        // The request is not sent inside updateWithObject but on the next turn of the loop;
        // without this flush the count would be 0 in all cases.
        loop().flush();
        EXPECT_EQ(http.sent.size(), c.fetches);
        if (c.fetches) { EXPECT_EQ(paths(), (std::vector<std::string>{"api/v3/pvp/weeklyreset/get"})); }
    }
}

TEST_F(UserTest, AStoredPlayerOfAClosedWeekLoadsFirstAndThenFetchesThatWeekOnce) {
    // The request asks the session for its player, which is the one being read.
    fakes.storage->storeObject("myobject72.file", Value::object({{"login", "sam"}, {"id", "me"}, {"email", "s@x.y"},
                                                                 {"token", "token-me"}, {"lastResetWeekId", 202549}}));
    auto stored = SessionProxy::instance().getUser();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->lastResetWeekId(), 202549);
    // Nothing may be sent while the stored player is still being read: the request would ask the
    // session for a player that it doesn't have yet. The fetch waits for the loop, by which time
    // getUser returns the finished object.
    EXPECT_TRUE(http.sent.empty());
    loop().flush();
    EXPECT_EQ(paths(), (std::vector<std::string>{"api/v3/pvp/weeklyreset/get"}));
    // The second call returns the same object, so the stored player is not read again and no
    // second fetch is set off.
    EXPECT_EQ(SessionProxy::instance().getUser(), stored);
}

TEST_F(UserTest, AFetchedWeeklyResetIsProcessedAndAnnounced) {
    FakeSpecialEventScreenController events;
    int announced = 0;
    Lifetime listening;
    User::weeklyResetFetched().add([&] { ++announced; }, listening);
    // For a user without a week, 202549 is a rise, and it lies before the current week, so one
    // request is waiting for the flush.
    user.updateWithObject(Value::object({{"lastResetWeekId", 202549}}), false);
    loop().flush();
    ASSERT_EQ(http.sent.size(), 1u);
    // The claim date is 100000 seconds after the test's clock, so it is still to come. The week in
    // the reply, 202550, is higher than the held one on purpose, for the check that it isn't taken
    // over.
    http.last().respond(
        "{\"lastResetWeekId\":202550,\"nextClaimDate\":1797500000,\"numOpponents\":3,\"numMatches\":9,"
        "\"wonAgainstOpponentIds\":[\"x\",\"y\"]}");
    ASSERT_NE(user.weeklyResetData(), nullptr);
    EXPECT_EQ(user.weeklyResetData()->numMatches(), 9);
    EXPECT_EQ(user.weeklyResetData()->wonAgainstOpponentIds(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(user.lastResetWeekId(), 202549) << "the reset is collected elsewhere";
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(events.calls, (std::vector<std::string>{"SpecialEventScreenController.displaySpecialEventIfNecessary"}))
        << "the arrival events look again";
}

TEST_F(UserTest, ACollectReplyMovesTheWeekAndAnnouncesTheBestWeeklyScore) {
    std::vector<int> announced;
    Lifetime listening;
    User::bestWeeklyScoreChanged().add([&](int score) { announced.push_back(score); }, listening);
    // With true as second argument the data counts as collected: the held week moves to 202551,
    // unlike after a mere fetch, and the nested user object is applied too.
    user.processWeeklyResetData(Value::object({{"lastResetWeekId", 202551}, {"nextClaimDate", 1797600000},
                                               {"user", Value::object({{"bestWeeklyScore", 0}})}}),
                                true);
    EXPECT_EQ(user.lastResetWeekId(), 202551);
    EXPECT_EQ(user.getBestWeeklyScore(), 0);
    // A score of 0 must be announced like any other, and exactly once; treating 0 as "no score"
    // would leave the old number on screen.
    EXPECT_EQ(announced, std::vector<int>{0}) << "the displays follow the reset score";
}

TEST_F(UserTest, AValueThatCannotTakeItsFieldsTypeIsSkippedWithAnError) {
    user.updateWithObject(Value::object({{"cash", 10}, {"login", "sam"}, {"age", 30}, {"validatedEmail", true}}), false);
    // Drops what the first update may have logged, so the five entries below are one for each
    // refused field.
    clientLogs.entries.clear();
    // Each value misses its field's type in another way. 1e12 is a number but lies beyond a 32-bit
    // integer, so it is refused and not wrapped or clamped. One bad field doesn't stop the others
    // from being looked at.
    user.updateWithObject(Value::object({{"cash", "lots"},
                                         {"login", Value::list({"a"})},
                                         {"age", 1e12},
                                         {"validatedEmail", Value::object()},
                                         {"genres", "g1"}}),
                          false);
    EXPECT_EQ(user.cash(), 10);
    EXPECT_EQ(user.getLogin(), "sam");
    EXPECT_EQ(user.getAge(), 30);
    EXPECT_TRUE(user.hasValidatedEmail());
    EXPECT_EQ(clientLogs.entries.size(), 5u);

    // How lenient a field is depends on the field: the age accepts 40.9 and cuts it, the switch
    // accepts 0 as false, but the balance refuses the text "12".
    user.updateWithObject(Value::object({{"cash", "12"}, {"age", 40.9}, {"validatedEmail", 0}}), false);
    EXPECT_EQ(user.cash(), 10) << "a balance is a number, not a text holding one";
    EXPECT_EQ(user.getAge(), 40) << "cut to an integer";
    EXPECT_FALSE(user.hasValidatedEmail());
}

TEST_F(UserTest, TheIdAndTheLoginTakeOnlyANonEmptyText) {
    struct Case {
        const char* name;
        Value value;
        bool taken;
    };
    // The number 5 would read the same as the accepted text "5" once converted, so its refusal
    // shows that ids and logins are never built from other types.
    const std::vector<Case> cases = {
        {"a text", Value("5"), true},         {"a number", Value(5), false},      {"a fraction", Value(5.5), false},
        {"a switch", Value(true), false},     {"an empty text", Value(""), false}, {"null", Value(), false},
        {"a list", Value::list({"5"}), false}, {"an object", Value::object({{"id", "5"}}), false},
    };
    for (const char* key : {"id", "login"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + ": " + c.name);
            // Puts both fields back to known texts before each case, since an accepted "5" would
            // otherwise stay and hide a later refusal. The log is cleared afterwards for the same
            // reason.
            user.updateWithObject(Value::object({{"id", "me"}, {"login", "sam"}}), false);
            clientLogs.entries.clear();
            user.updateWithObject(Value::object({{key, c.value}}), false);
            const std::string& field = std::string(key) == "id" ? user.getUserId() : user.getLogin();
            EXPECT_EQ(field, c.taken ? "5" : (std::string(key) == "id" ? "me" : "sam"));
            EXPECT_EQ(clientLogs.entries.size(), c.taken ? 0u : 1u) << "a refused value is reported";
        }
    }
}

// Balances follow a stricter rule than other numbers: a fraction is refused and not cut, and a
// negative or oversized number is not clamped.
TEST_F(UserTest, ABalanceOfTheServerThatIsNoWholeNumberInRangeLeavesEveryBalanceAsItWas) {
    user.updateWithObject(Value::object({{"cash", 203}, {"powerups", 4}, {"tickets", 6}}), false);
    const Value refused[] = {Value(),   Value(""),  Value("x"),  Value(-1),     Value(9223372036854775807.0 * 2),
                             Value(1e308), Value(-1e308), Value("NaN"), Value("-Infinity"), Value(std::string(100000, 'a')),
                             Value(1.5),   Value::list({Value::list()})};
    for (const Value& bad : refused) {
        // The trace shows at most 12 characters, because one of the refused texts is 100000
        // characters long.
        SCOPED_TRACE(bad.typeName() + " " + bad.toText().substr(0, 12));
        clientLogs.entries.clear();
        user.updateWithObject(Value::object({{"cash", bad}, {"powerups", bad}, {"tickets", bad}}), false);
        // Tickets have a second way in, through a "balance" key, which must hold to the same rule.
        // Three keys above and this one make the four log entries expected below.
        user.updateTickets(Value::object({{"balance", bad}}));
        EXPECT_EQ(user.cash(), 203);
        EXPECT_EQ(user.powerups(), 4);
        EXPECT_EQ(user.tickets(), 6);
        EXPECT_EQ(clientLogs.entries.size(), 4u) << "each refused balance is logged";
    }
    // Values at the edge that must pass: 0 is a real balance, 2147483647 is the largest 32-bit
    // integer, and 7.0 is whole although it is a floating-point number.
    user.updateWithObject(Value::object({{"cash", 0}, {"powerups", 2147483647}, {"tickets", 7.0}}), false);
    EXPECT_EQ(user.cash(), 0);
    EXPECT_EQ(user.powerups(), 2147483647);
    EXPECT_EQ(user.tickets(), 7);
}

TEST_F(UserTest, SettingsKeysOverrideTheSettingsObjectAndAnAbsentChatFilterStaysOn) {
    // The same switch comes twice, true inside "settings" and false at the top level, and the
    // top-level one wins. shouldRemainOffline is stored the other way round: true there means
    // userOnlineStatusShown is false.
    user.updateWithObject(Value::object({{"settings", Value::object({{"chatFiltered", true}, {"soundsFX", true}})},
                                         {"soundsFX", false},
                                         {"shouldRemainOffline", true},
                                         {"shouldPostOGActions", false},
                                         {"pushEnabled", false}}),
                          false);
    // A reference that stays bound to the user's settings, so the checks after the later updates
    // read the new state without asking again.
    const UserSettings& s = user.getLocalSettings();
    EXPECT_FALSE(s.soundsFX);
    EXPECT_FALSE(s.userOnlineStatusShown);
    EXPECT_FALSE(s.shouldPostOGAction);
    EXPECT_TRUE(s.hasLegacySettings());
    // An update that doesn't mention chatFiltered must leave it on; only an explicit false turns
    // the filter off.
    user.updateWithObject(Value::object({{"id", "me"}}), false);
    EXPECT_TRUE(s.chatFiltered);
    user.updateWithObject(Value::object({{"chatFiltered", false}}), false);
    EXPECT_FALSE(s.chatFiltered);
}

TEST_F(UserTest, FlagsAreReplacedWholeAndTheirFirstArrivalCompletesFlagsLoaded) {
    EXPECT_FALSE(user.flagsLoaded()->isComplete());
    // Before any flags arrive the matchup is shown, so an absent flag means true.
    EXPECT_TRUE(user.getShouldShowWeeklyMatchup());
    user.updateWithObject(Value::object({{"flags", Value::object({{"a", 1}, {"shouldShowWeeklyMatchup", false}})}}), false);
    EXPECT_TRUE(user.flagsLoaded()->isSuccess());
    EXPECT_FALSE(user.getShouldShowWeeklyMatchup());
    // The new object replaces the old flags and is not merged, so "a" is gone. The 1 is present
    // but not a Boolean and reads as false, which differs from the default for an absent flag.
    user.updateWithObject(Value::object({{"flags", Value::object({{"shouldShowWeeklyMatchup", 1}})}}), false);
    EXPECT_FALSE(user.hasFlag("a"));
    EXPECT_FALSE(user.getShouldShowWeeklyMatchup()) << "a number is not a Boolean";
    // A null value keeps the key, so hasFlag is true, yet the getter treats it as absent and falls
    // back to true.
    user.setFlag("shouldShowWeeklyMatchup", Value());
    EXPECT_TRUE(user.hasFlag("shouldShowWeeklyMatchup"));
    EXPECT_TRUE(user.getShouldShowWeeklyMatchup());
}

TEST_F(UserTest, AnOlderOrEqualDailyBonusIsDroppedWithAWarning) {
    int accepted = 0;
    Lifetime listening;
    User::dailyBonusAccepted().add([&] { ++accepted; }, listening);
    // Builds a bonus whose lastUpdateDate decides whether it is newer; the reward date simply lies
    // 100 seconds later.
    auto bonus = [](double updated) {
        return Value::object({{"dailyBonus", Value::object({{"calendar", Value::list()},
                                                            {"lastUpdateDate", updated},
                                                            {"nextRewardDate", updated + 100}})}});
    };
    user.updateWithObject(bonus(1000), false);
    const auto first = user.getDailyBonus();
    ASSERT_NE(first, nullptr);
    // Equal dates count as old. The check compares the objects themselves, so even an identical
    // replacement would be noticed.
    user.updateWithObject(bonus(1000), false);
    EXPECT_EQ(user.getDailyBonus(), first);
    // Without a calendar the bonus is dropped despite its newer date, and that date isn't
    // remembered: 2000 is accepted next, although it is below 5000. So the two accepted ones are
    // 1000 and 2000.
    user.updateWithObject(Value::object({{"dailyBonus", Value::object({{"lastUpdateDate", 5000}})}}), false);
    EXPECT_EQ(user.getDailyBonus(), first) << "no calendar";
    user.updateWithObject(bonus(2000), false);
    EXPECT_NE(user.getDailyBonus(), first);
    EXPECT_EQ(accepted, 2);
}

TEST_F(UserTest, AnObjectWithoutKnownKeysStillSchedulesAStore) {
    // The second argument is left out here, and its default asks for a store, whether or not a key
    // was recognised.
    user.updateWithObject(Value::object({{"unknown", 1}}));
    EXPECT_TRUE(user.isStorePending());
    // A second user is needed because the first one already has a store pending.
    User other;
    other.updateWithObject(Value::object({{"unknown", 1}}), false);
    EXPECT_FALSE(other.isStorePending());
}

TEST_F(UserTest, TheDeviceRegionIsComputedOncePerRun) {
    DeviceProfile polish = DeviceProfile::named("iphone");
    polish.locale = "pl-PL";
    DeviceProfileScope inPoland(polish);
    EXPECT_EQ(User::getUserCurrentRegion(), "en-GB");
    DeviceProfile korean = polish;
    korean.locale = "ko-KR";
    // Lies inside the first scope, so the device now reports Korea. Computed afresh, the answer
    // would be "en-US", as the next test shows; that test in turn relies on this kept answer not
    // reaching it.
    DeviceProfileScope inKorea(korean);
    EXPECT_EQ(User::getUserCurrentRegion(), "en-GB") << "the first answer holds for the run";
}

TEST_F(UserTest, AnUnlistedRegionIsTheUnitedStates) {
    DeviceProfile korean = DeviceProfile::named("iphone");
    korean.locale = "ko-KR";
    DeviceProfileScope inKorea(korean);
    EXPECT_EQ(User::getUserCurrentRegion(), "en-US");
}

TEST_F(UserTest, IdentityComesFromTheObjectAndTheOwnSummary) {
    EXPECT_EQ(User::getFbName("Sam", "Lee"), "Sam L.");
    // The last name starts with a two-byte UTF-8 character; cutting after one byte would leave
    // invalid text.
    EXPECT_EQ(User::getFbName("Sam", "\xC3\x89lan"), "Sam \xC3\x89.") << "a whole first character, not its first byte";
    // An empty last name adds no initial, but the space and the full stop stay.
    EXPECT_EQ(User::getFbName("Sam", ""), "Sam .");
    user.updateWithObject(Value::object({{"id", "42"}, {"login", "sam"}, {"email", "s@x.y"}, {"cash", 5}, {"powerups", 2},
                                         {"tickets", 7}, {"genres", Value::object({{"g", Value::object()}})}}),
                          false);
    EXPECT_EQ(user.getUserId(), "42");
    // Cash appears under the name coins, and playlists counts the owned genres, where one with an
    // empty record still counts.
    EXPECT_EQ(user.getResourceString(), "tickets:7 coins:5 powerups:2 playlists:1");
    // A null summary is allowed and leaves the identity as it was.
    user.updateWithProfileSummary(nullptr);
    EXPECT_EQ(user.getUserId(), "42");
}

}  // namespace
}  // namespace qx
