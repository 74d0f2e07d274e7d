/*
 * Checks the records a TrackerController facade sends around a session start, a challenge and a
 * playlist change. A test first fills the fake game and its user, then calls the facade, and last
 * reads back by event name what reached the fake server. Most expectations compare whole JSON
 * texts, so a field that is moved, added or left out fails just like a wrong value. The session
 * record is sent once per session for a given facade, which is why the tests of its contents go
 * through a helper that builds a new facade for each record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "support/TrackerFixture.h"
#include "tracking/PvpSourceTracking.h"
#include "tracking/TrackerController.h"

namespace qx {
namespace {

using Texts = std::vector<std::string>;
using test::FakeTrackedPartyBadge;
using test::FakeTrackedPvPStatus;
using test::FakeTrackedQuiz;

class TrackerControllerSessionEventsTest : public test::TrackerFixture {
protected:
    // Server time is set to the same clock that the quiz ages are taken from, so both count from
    // one "now". The sign-in gives the tests a user to fill; they dereference game->user without a
    // check.
    TrackerControllerSessionEventsTest() {
        TimeUtil::setServerTime(static_cast<double>(nowSeconds()));
        game->signIn(0);
    }

    // A challenge whose quiz was created that many seconds ago (none: no quiz).
    std::shared_ptr<FakeTrackedPvPStatus> challenge(std::optional<double> quizAge, bool randomEncounter) {
        auto status = std::make_shared<FakeTrackedPvPStatus>();
        // The age is turned into a creation time: 86400 means created exactly one day before now.
        // Without an age the quiz stays unset, as for a challenge whose quiz is not known yet.
        if (quizAge) status->quiz = std::make_shared<FakeTrackedQuiz>("q", static_cast<double>(nowSeconds()) - *quizAge);
        status->randomEncounter = randomEncounter;
        return status;
    }
    // The one "userDataLoaded" record a new facade sends now.
    Value sessionStartRecord() {
        // Records of earlier calls are dropped, so the count below covers just the facade made
        // here and the helper can run several times in one test.
        server->calls.clear();
        // A facade that has already reported its session would send nothing, so a used one can't
        // serve here.
        const auto facade = makeFacade();
        facade->startQuavixSession();
        const auto sent = records("userDataLoaded");
        // A missing or doubled record gives a null Value. Its text matches none of the expected
        // objects, so the calling test fails instead of reading the first of two records.
        return sent.size() == 1 ? sent[0] : Value();
    }
};

// The second start in a session must send nothing. The flag behind shouldTrackNewSession() belongs
// to the facade but is cleared when a session begins, so the same facade reports again after the
// logout.
TEST_F(TrackerControllerSessionEventsTest, UserDataLoadedGoesOncePerAnalyticsSession) {
    const auto facade = makeFacade();
    EXPECT_TRUE(facade->shouldTrackNewSession());
    facade->startQuavixSession();
    facade->startQuavixSession();
    EXPECT_EQ(records("userDataLoaded").size(), 1u);
    EXPECT_FALSE(facade->shouldTrackNewSession());

    server->fireLoggingOut();  // the sink starts a new session
    // The first session was opened by the traffic above and the second by the logout. Stopping
    // here if that count is off keeps the next check from failing for an unclear reason.
    ASSERT_EQ(sessionsStarted.size(), 2u);
    facade->startQuavixSession();
    facade->startQuavixSession();
    EXPECT_EQ(records("userDataLoaded").size(), 2u);
}

// Gives nearly all inputs a different value, so that two swapped fields show up in the text. The
// attribution fields come first, and the table follows in a fixed order.
TEST_F(TrackerControllerSessionEventsTest, UserDataLoadedWritesTheTableInOrderAfterTheAttributionFields) {
    game->attribution = std::make_shared<test::FakeAttributionDataProvider>();
    game->attribution->data = Value::object({{"af_status", "Non-organic"}, {"campaign", "c1"}});
    auto& user = *game->user;
    // Two of the three are activated, hence 3 owned, 2 activated and 1 deactivated. The 8
    // accumulated stars are a sum of levels, not of the raw 120 + 5 + 2000: 2000 alone counts as
    // level 5, which leaves 3 for the other two.
    user.playlistInfos = {{"p1", 120, true}, {"p2", 5, false}, {"p3", 2000, true}};
    // The limit for an active challenge lies at one day: 86399 seconds still counts, 86400 no
    // longer does, and a challenge without a quiz doesn't either, so 1 of 3 is active. The two
    // that are not random encounters count as friends.
    game->pvpStatuses = {challenge(86400, true), challenge(86399, false), challenge(std::nullopt, false)};
    user.cashAmount = 500;
    user.cashSpentAmount = 1200;
    user.ticketCount = 3;
    user.powerupCount = 7;
    user.centSpentAmount = 999;
    user.goodAnswers = 40;
    user.badAnswers = 10;
    game->vipDaysBeforeExpiring = 4;
    game->savedList = {"p8", "p9"};
    game->userCategory = "veteran";
    game->counters = {{"counter_numSessions", 12}, {"counter_numPracticeQuizzesPlayed", 2},
                      {"counter_numPvPQuizzesPlayed", 30}};
    game->partyRoundsPlayed = 5;
    // nbBadge counts the kinds, here 2, while "All" adds up the amounts, 2 + 1 = 3. badgeOwned is
    // itself JSON text inside a string, hence the escaped quotes in the expectation.
    game->partyBadges = {std::make_shared<FakeTrackedPartyBadge>("b1", 2),
                         std::make_shared<FakeTrackedPartyBadge>("b2", 1, "Rock Star")};
    user.badge = game->partyBadges[1];
    user.masteredPlaylistCount = 1;
    // Without this flag the three VIP fields would be missing from the record.
    game->processedUser = true;
    // The end lies 5430 seconds ahead, which is 90.5 minutes and is written as 90. The status
    // "active" makes the type "paying" although the last member marks a trial.
    game->vip = ITrackerGameAccess::VipData{true, TimeUtil::serverTime() + 90.5 * 60, true, "active", true};
    // The week index is the day divided by 7 without the remainder, so day 28 gives week 4. The
    // month is passed through as 3.
    user.dailyBonus = ITrackedUser::DailyBonusState{28, 3};
    user.birthYear = 1990;
    user.gender = "f";

    EXPECT_EQ(Json::stringify(sessionStartRecord()),
              R"({"af_status":"Non-organic","campaign":"c1","sessionStartNbOwnedPlaylists":3,)"
              R"("sessionStartNbActivatedPlaylists":2,"sessionStartNbDeactivatedPlaylists":1,)"
              R"("sessionStartNbAccumulatedStars":8,"sessionStartNbPvp":3,"sessionStartNbActivePvp":1,)"
              R"("sessionStartNbPvpFriends":2,"sessionStartNbCoins":500,"sessionStartNbCoinsSpentLifetime":1200,)"
              R"("sessionStartNbTickets":3,"sessionStartNbPowerUps":7,"sessionStartNbCentsSpentLifetime":999,)"
              R"("sessionStartNbGoodAnswersLifetime":40,"sessionStartNbBadAnswersLifetime":10,)"
              R"("sessionStartNbActiveVipDays":4,"nbPlaylistsFreeTrial":2,"newQx2UserCategory":"veteran",)"
              R"("sessionStartNbSessionsLifetime":12,"sessionStartNbPracticeQuizzesLifetime":2,)"
              R"("sessionStartNbPartyQuizzesLifetime":5,"sessionStartNbPvpQuizzesLifetime":30,"nbBadge":2,)"
              R"("badgeId":"b2","badgeName":"Rock Star","badgeOwned":"{\"b1\":2,\"b2\":1,\"All\":3}",)"
              R"("nbMasteredPlaylists":1,"isVIP":true,"VIPType":"paying","VIPDuration":90,)"
              R"("dailyBonusDayIndex":28,"dailyBonusWeekIndex":4,"dailyBonusMonthIndex":3,"askedBirthYear":1990,)"
              R"("askedGender":"f"})");
    // The table fields must go into a record of their own. If they were added to the provider's
    // object, its next reader would get session data as attribution.
    EXPECT_EQ(Json::stringify(game->attribution->data), R"({"af_status":"Non-organic","campaign":"c1"})")
        << "the provider's record is not written into";
}

// Counts are written as 0 when there is nothing to count, whereas the badge in use, the VIP data,
// the daily bonus, the birth year and the gender are left out altogether.
TEST_F(TrackerControllerSessionEventsTest, WithoutProviderOrOptionalDataTheRecordHoldsOnlyTheTableFields) {
    game->attribution = std::make_shared<test::FakeAttributionDataProvider>();
    game->attribution->data = Value();  // a provider that gives none
    game->user->dailyBonus = ITrackedUser::DailyBonusState{9, 1};
    // The closing brace is missing on purpose: the first check appends the daily bonus fields
    // before it, the second closes the object at once.
    const std::string expected =
        R"({"sessionStartNbOwnedPlaylists":0,"sessionStartNbActivatedPlaylists":0,)"
        R"("sessionStartNbDeactivatedPlaylists":0,"sessionStartNbAccumulatedStars":0,"sessionStartNbPvp":0,)"
        R"("sessionStartNbActivePvp":0,"sessionStartNbPvpFriends":0,"sessionStartNbCoins":0,)"
        R"("sessionStartNbCoinsSpentLifetime":0,"sessionStartNbTickets":0,"sessionStartNbPowerUps":0,)"
        R"("sessionStartNbCentsSpentLifetime":0,"sessionStartNbGoodAnswersLifetime":0,)"
        R"("sessionStartNbBadAnswersLifetime":0,"sessionStartNbActiveVipDays":0,"nbPlaylistsFreeTrial":0,)"
        R"("newQx2UserCategory":"early","sessionStartNbSessionsLifetime":0,)"
        R"("sessionStartNbPracticeQuizzesLifetime":0,"sessionStartNbPartyQuizzesLifetime":0,)"
        R"("sessionStartNbPvpQuizzesLifetime":0,"nbBadge":0,"badgeOwned":"{\"All\":0}","nbMasteredPlaylists":0)";
    // Day 9 falls in week 1, since 9 / 7 is cut to 1. A provider without data adds no fields and
    // no null entries.
    EXPECT_EQ(Json::stringify(sessionStartRecord()),
              expected + R"(,"dailyBonusDayIndex":9,"dailyBonusWeekIndex":1,"dailyBonusMonthIndex":1})");
    // No provider at all must give the same text as a provider without data. An empty gender is
    // left out like an unset one.
    game->attribution = nullptr;
    game->user->dailyBonus.reset();
    game->user->gender = "";
    EXPECT_EQ(Json::stringify(sessionStartRecord()), expected + "}");
}

TEST_F(TrackerControllerSessionEventsTest, TheVipFieldsWaitForTheProcessedProfile) {
    using Vip = ITrackerGameAccess::VipData;
    // Durations are cut to whole minutes, so 3600 seconds read as 60 only if no server time passes
    // between here and the sending; one second later it would be 59.
    const double inAnHour = TimeUtil::serverTime() + 3600;
    struct Case {
        const char* name;
        bool processed;
        std::optional<Vip> vip;
        const char* expected;
    };
    // An unprocessed profile hides the fields even if VIP data is there. Once it is processed they
    // are always written, with false, null and -1 when VIP is not active. A subscription that is
    // "active" is paying, trial or not; a cancelled one is "trial" if marked so, otherwise "free".
    // An unknown end gives -1, and 3594 seconds give 59.
    const Case cases[] = {
        {"not processed yet", false, Vip{true, inAnHour, true, "active", false}, "none"},
        {"no VIP data", true, std::nullopt, R"({"isVIP":false,"VIPType":null,"VIPDuration":-1})"},
        {"VIP data not active", true, Vip{false, inAnHour, true, "active", false},
         R"({"isVIP":false,"VIPType":null,"VIPDuration":-1})"},
        {"an active trial is paying", true, Vip{true, inAnHour, true, "active", true},
         R"({"isVIP":true,"VIPType":"paying","VIPDuration":60})"},
        {"a cancelled trial", true, Vip{true, inAnHour, true, "canceled", true},
         R"({"isVIP":true,"VIPType":"trial","VIPDuration":60})"},
        {"no subscription, end unknown", true, Vip{true, std::nullopt, false, "", false},
         R"({"isVIP":true,"VIPType":"free","VIPDuration":-1})"},
        {"a pending cancel, 59.9 minutes left", true, Vip{true, TimeUtil::serverTime() + 3594, true, "pendingCancel", false},
         R"({"isVIP":true,"VIPType":"free","VIPDuration":59})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->processedUser = c.processed;
        game->vip = c.vip;
        const Value record = sessionStartRecord();
        // Just the VIP fields are copied out, so the table needn't repeat the whole record. An
        // empty result is compared as "none".
        Value vipFields = Value::object();
        for (const char* key : {"isVIP", "VIPType", "VIPDuration"})
            if (record.has(key)) vipFields.set(key, record[key]);
        EXPECT_EQ(vipFields.empty() ? "none" : Json::stringify(vipFields), c.expected);
        // The position is checked too: the VIP fields directly end the record here, because the
        // user has no daily bonus, birth year or gender that would follow them.
        EXPECT_EQ(record.keys().back(), vipFields.empty() ? "nbMasteredPlaylists" : "VIPDuration");
    }
}

// A new attempt reports the source it is given, while a deletion derives it from the challenge.
// Both take the remaining challenge fields from the same status object.
TEST_F(TrackerControllerSessionEventsTest, ChallengeAttemptsCarryTheGivenSourceAndASafeTrackingId) {
    const auto facade = makeFacade();
    facade->generateGameId();
    const std::string gameId = facade->getGameId().value_or("");
    auto pvpStatus = std::make_shared<FakeTrackedPvPStatus>();
    pvpStatus->quiz = std::make_shared<FakeTrackedQuiz>("o1_1700000000");
    pvpStatus->origin = "bestMatch";
    // The two scores add up to the games of the week, 2 + 1 = 3. The global scores are left alone,
    // so the lifetime count is 0.
    pvpStatus->userScore = 2;
    pvpStatus->opponentScore = 1;

    // A source that is not given is written as "unknown", and without a status the record ends
    // after the tracking id.
    facade->createPvpAttempt("fail_notFound", std::nullopt, "bob");
    facade->createPvpAttempt("fail_serverError", PvpSourceTracking::LOGIN, "bob");
    // The given source wins over the status's own origin "bestMatch". The game id comes from the
    // facade, which is why one was generated above.
    facade->createPvpAttempt("success", PvpSourceTracking::PREVIOUS_OPPONENTS, "t1", pvpStatus.get());
    // A tracking id that is a JSON object is sent with the value of authToken replaced by "***";
    // its other members keep their values and order. The list in the next call has no such member
    // and goes out unchanged.
    facade->createPvpAttempt("fail_randomNotFound", PvpSourceTracking::RANDOM,
                             R"({"genreId":"1","authToken":"T","userId":"u1"})");
    facade->createPvpAttempt("fail_clientError", PvpSourceTracking::RANDOM, R"(["authToken","T"])");
    EXPECT_EQ(texts("createPvpAttempt"),
              (Texts{R"({"pvpCreationStatus":"fail_notFound","pvpSource":"unknown","pvpTrackingId":"bob"})",
                     R"({"pvpCreationStatus":"fail_serverError","pvpSource":"login","pvpTrackingId":"bob"})",
                     R"({"pvpCreationStatus":"success","pvpSource":"previousOpponents","pvpTrackingId":"t1",)"
                     R"("quizId":"o1_1700000000","gameId":")" + gameId + R"(","opponentId":"o1","pvpIsNew":0,)"
                     R"("pvpGamesWeek":3,"pvpGamesLifetime":0})",
                     R"({"pvpCreationStatus":"fail_randomNotFound","pvpSource":"random",)"
                     R"("pvpTrackingId":"{\"genreId\":\"1\",\"authToken\":\"***\",\"userId\":\"u1\"}"})",
                     R"({"pvpCreationStatus":"fail_clientError","pvpSource":"random",)"
                     R"("pvpTrackingId":"[\"authToken\",\"T\"]"})"}));

    facade->deletePvp(*pvpStatus);
    // An opponent that is the practice bot turns the source into "bot", whatever the origin says.
    // With the quiz gone as well, quizId is left out and not written as null.
    pvpStatus->opponentId = game->practiceBotId;
    pvpStatus->quiz = nullptr;
    facade->deletePvp(*pvpStatus);
    EXPECT_EQ(texts("deletePvp"),
              (Texts{R"({"quizId":"o1_1700000000","pvpTrackingId":"t1","opponentId":"o1","pvpSource":"bestMatch",)"
                     R"("pvpIsNew":0,"pvpGamesWeek":3,"pvpGamesLifetime":0})",
                     R"({"pvpTrackingId":"t1","opponentId":"bot","pvpSource":"bot","pvpIsNew":0,"pvpGamesWeek":3,)"
                     R"("pvpGamesLifetime":0})"}));
}

// Three events with different needs: the first two carry the user's level, taken from
// globalMasteryXp, while a discovery is sent without it.
TEST_F(TrackerControllerSessionEventsTest, PlaylistChangesFreePlaylistsAndDiscoveries) {
    const auto facade = makeFacade();
    game->user->globalMasteryXp = 130;
    auto playlist = std::make_shared<test::FakeTrackedPlaylist>();
    // The category "artist" makes the playlist type "artist", and the ids are joined with a comma
    // as playlistMeta.
    playlist->categoryIds = {"rock", "artist"};
    playlist->xp = 35;
    game->playlists["pl1"] = playlist;

    facade->changeMyPlaylists(2, 1, 6, 3, "own playlists");
    // A null playlist sends nothing, so the one expected record belongs to the next call.
    facade->getFtueFreePlaylist(nullptr);
    facade->getFtueFreePlaylist(playlist.get());
    // The arguments are location, playlist id and type, but the record starts with the type. pl2
    // is not among the game's playlists, and the event doesn't need it to be.
    facade->discoverPlaylist("4thslot_purchase", "pl2", "purchase");
    EXPECT_EQ(texts("changeMyPlaylists"),
              Texts{R"({"userStarLevel":130,"nbNewlyActivatedPlaylists":2,"nbNewlyDeactivatedPlaylists":1,)"
                    R"("nbActivatedPlaylistsCount":6,"nbDeactivatedPlaylistsCount":3,"pageName":"own playlists"})"});
    EXPECT_EQ(texts("getFtueFreePlaylist"),
              Texts{R"({"userStarLevel":130,"playlistId":"pl1","playlistName":"Rock","userPlaylistStars":35,)"
                    R"("userPlaylistStarsLevel":2,"playlistMeta":"rock,artist","playlistType":"artist"})"});
    EXPECT_EQ(texts("discoverPlaylist"),
              Texts{R"({"type":"purchase","location":"4thslot_purchase","playlistId":"pl2"})"});
}

// Known section ids map to themselves and the rest fall back to "Recommendations". The match is
// case-sensitive, so "decades" falls back while "Decades" does not; an empty id falls back too.
TEST_F(TrackerControllerSessionEventsTest, DiscoverySourcesFromSectionIds) {
    const struct {
        const char* section;
        const char* source;
    } cases[] = {{"NewReleases", "NewReleases"}, {"Rereleases", "Rereleases"}, {"Decades", "Decades"},
                 {"Categories", "Categories"},   {"Sales", "Sales"},           {"Foo", "Recommendations"},
                 {"decades", "Recommendations"}, {"", "Recommendations"}};
    for (const auto& c : cases) EXPECT_EQ(TrackerController::getDiscoverySourceFromSectionId(c.section), c.source) << c.section;
}

}  // namespace
}  // namespace qx
