/*
 * Covers the TrackerController facade in general: page, promotion, notification and party records,
 * the shared field sets, the facade's lifetime and its reaction to new sessions. Records are read
 * back from the fake server as JSON text, while the field sets are filled into an empty object
 * through a probe that opens up protected members. Some state outlives a facade, such as the game
 * id, the practice quiz id and the page history, and some is new with each one, such as the
 * session flag. The lifetime tests therefore replace facades in a deliberate order and check which
 * of the two happens.
 */
#include "tracking/TrackerController.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "core/value/Json.h"
#include "platform/DeviceProfile.h"
#include "support/TrackerFixture.h"
#include "tracking/ClientLog.h"
#include "tracking/LogContext.h"
#include "tracking/ServerRequestLog.h"
#include "tracking/ServerRequestTracker.h"

namespace qx {
namespace {

using Texts = std::vector<std::string>;

// A facade whose field sets, per-facade state and received client logs the test reaches.
class FacadeProbe : public TrackerController {
public:
    using TrackerController::TrackerController;
    using TrackerController::_gameDurationTrack;
    using TrackerController::_hasSentSessionData;
    using TrackerController::addPartyData;
    using TrackerController::addsDeviceIds;
    using TrackerController::addsPartyBadgeTracking;
    using TrackerController::addsPlaylistMetaTracking;
    using TrackerController::addsPlaylistTracking;
    using TrackerController::addsPvpStatusTracking;
    using TrackerController::addsUserLevelTracking;
    using TrackerController::GameDurationTrack;

    // Notes the message, then passes the log on, so that it still becomes a record on the server.
    // Logs sent while the base class is being constructed don't come through here, as the override
    // is not in effect yet.
    void clientLog(const ClientLog& log) override {
        received.push_back(log.message());
        TrackerController::clientLog(log);
    }
    std::vector<std::string> received;
};

// Records the calls of the legacy trackers into one shared list.
class RecordingTracker : public ITracker {
public:
    // The list is held by reference, so that two trackers write into one sequence and their
    // relative order can be checked. The test owns the list and must keep it alive for as long as
    // calls can arrive.
    RecordingTracker(std::string name, std::vector<std::string>& calls) : _name(std::move(name)), _calls(calls) {}
    void init() override { _calls.push_back(_name + ":init"); }
    void logError(const std::string&, const std::string&) override { _calls.push_back(_name + ":logError"); }
    void logEvent(const std::string&, const Value&) override { _calls.push_back(_name + ":logEvent"); }
    void startTimedEvent(const std::string&) override { _calls.push_back(_name + ":startTimedEvent"); }
    void stopTimedEvent(const std::string&) override { _calls.push_back(_name + ":stopTimedEvent"); }
    void setUserId(const std::string& id) override { _calls.push_back(_name + ":setUserId:" + id); }
    void setUserInfo(std::int32_t age, const std::string& gender) override {
        _calls.push_back(_name + ":setUserInfo:" + std::to_string(age) + ":" + gender);
    }

private:
    std::string _name;
    std::vector<std::string>& _calls;
};

// Starts without a signed-in user; a test that needs user fields in its records signs in itself.
class TrackerControllerTest : public test::TrackerFixture {
protected:
    std::unique_ptr<FacadeProbe> makeProbe() { return std::make_unique<FacadeProbe>(game); }
    // The text of one record built by a field set.
    template <class Fn>
    static std::string fieldSet(Fn&& fill) {
        // Starting from an empty object shows exactly what the set adds and in which order; "{}"
        // means it added nothing.
        Value data = Value::object();
        fill(data);
        return Json::stringify(data);
    }
};

// Upper-case hex digits in groups of 8-4-4-4-12. It is used with regex_match, so text before or
// after the id fails as well.
const std::regex GUID_FORM("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");

// User fields appear just when signed in. If a context is given, a missing game or tournament id
// is written as null, but an inbox count of -1 and an empty playlist id are left out; a count of 0
// is real and stays. Without a context none of the four appears.
TEST_F(TrackerControllerTest, PageViewRecordsAreBuiltKeyByKey) {
    const auto facade = makeFacade();
    const struct {
        const char* name;
        bool signedIn;
        std::optional<std::string_view> source;
        std::optional<PageViewTrackingContext> context;
        const char* expected;
    } cases[] = {
        {"signed in, full context", true, "welcome", PageViewTrackingContext("g1", std::nullopt, 0, "pl1"),
         R"({"userStarLevel":42,"pageName":"home","pageSource":"welcome","gameId":"g1","tournamentId":null,)"
         R"("inboxCount":0,"playlistId":"pl1","device_idfa":"IDFA-1","device_idfv":"IDFV-1","country":"FR"})"},
        {"signed out, no source, no context", false, std::nullopt, std::nullopt,
         R"({"pageName":"home","pageSource":null,"device_idfa":"IDFA-1","device_idfv":"IDFV-1"})"},
        {"context without game id, inbox count -1, empty playlist", false, "quiz",
         PageViewTrackingContext(std::nullopt, "party1", -1, ""),
         R"({"pageName":"home","pageSource":"quiz","gameId":null,"tournamentId":"party1",)"
         R"("device_idfa":"IDFA-1","device_idfv":"IDFV-1"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the records and the sign-in of the case before. The first case signs in, so the
        // later ones would otherwise carry its user level and country.
        server->calls.clear();
        game->me = false;
        game->user = nullptr;
        if (c.signedIn) game->signIn(42);
        facade->pageView("home", c.source, c.context);
        EXPECT_EQ(texts("pageView"), Texts{c.expected});
    }
}

TEST_F(TrackerControllerTest, NamelessPageViewsSendNothingAndTheStackKeepsTheLastFivePages) {
    const auto facade = makeFacade();
    facade->pageView("A");
    // The log is built without being handed the facade, yet it knows the page history. With just
    // one page seen there is no page before it to name as the source.
    EXPECT_EQ(ClientLog(LogLevel::WARN).toObject()["pageSource"], Value()) << "one page has no source";
    for (const char* page : {"B", "C", "D", "E", "F"}) facade->pageView(page);
    // Neither a missing nor an empty name makes a record, even when a source is given. The count
    // of 6 is A plus the five pages of the loop.
    facade->pageView(std::nullopt, "F");
    facade->pageView("");
    EXPECT_EQ(records("pageView").size(), 6u);

    const Value log = ClientLog(LogLevel::WARN).toObject();
    // Had the nameless views entered the history, the newest page would not be F with E before it.
    EXPECT_EQ(log["pageName"].text(), "F");
    EXPECT_EQ(log["pageSource"].text(), "E");
}

// An explicit source wins, then the previous screen's name is used, then null. Five calls make
// four records, because the one without a page name is dropped.
TEST_F(TrackerControllerTest, PageActionsTakeTheirSourceFromTheHistoryWhenGivenNone) {
    const auto facade = makeFacade();
    facade->pageAction("shop", "buy", std::nullopt, std::nullopt);
    game->previousScreen = std::make_shared<test::FakeTrackedScreen>("home");
    // An empty source counts as not given and so becomes "home", the previous screen.
    facade->pageAction("shop", "buy", "coins", "");
    facade->pageAction("shop", "buy", std::nullopt, "settings");
    game->signIn(7);
    facade->pageAction(std::nullopt, "buy");
    facade->pageAction("shop", "close");
    EXPECT_EQ(texts("pageAction"),
              (Texts{R"({"pageName":"shop","pageItemAction":"buy","pageItemRef":null,"pageSource":null})",
                     R"({"pageName":"shop","pageItemAction":"buy","pageItemRef":"coins","pageSource":"home"})",
                     R"({"pageName":"shop","pageItemAction":"buy","pageItemRef":null,"pageSource":"settings"})",
                     R"({"userStarLevel":7,"pageName":"shop","pageItemAction":"close","pageItemRef":null,)"
                     R"("pageSource":"home"})"}));
}

// Builds up the state a promotion reads step by step: first a screen, then a challenge without a
// quiz, then a quiz and a tournament. quizId is written only while a challenge is active, whereas
// tournamentId is always there, null if none is set.
TEST_F(TrackerControllerTest, PromotionsCarryThePageTheChallengesQuizAndTheTournament) {
    const auto facade = makeProbe();
    game->currentScreenName = "home";
    facade->promoDisplay(PromoTypeTracking::POPUP, "vip offer 28th day overlay");
    // This promotion name gets the device ids at the front of its record, unlike the one before.
    // The empty ref is what the other call got by default, and both are written as "".
    facade->promoDisplay(PromoTypeTracking::POPUP, "gdpr consent popup", "");
    facade->promoAction(PromoTypeTracking::CAROUSEL, "party", "click", "slide2");

    game->activePvpStatus = std::make_shared<test::FakeTrackedPvPStatus>();
    facade->promoDisplay(PromoTypeTracking::INTERSTITIAL, "upsell");
    facade->promoDisplay(PromoTypeTracking::INTERSTITIAL, "upsell");
    game->activePvpStatus->quiz = std::make_shared<test::FakeTrackedQuiz>("u9_1700000000");
    game->currentScreenName.reset();
    Value party = Value::object();
    // Called for its side effect: it remembers the party's id "p1", which the next promotion sends
    // as tournamentId. The filled object itself is not used.
    facade->addPartyData(party, test::FakeTrackedParty());
    facade->promoDisplay(PromoTypeTracking::INTERSTITIAL, "upsell");

    const std::vector<Value> sent = records("promoDisplay");
    // The entries are read by index below, so a wrong count has to stop the test here.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(Json::stringify(sent[0]),
              R"({"promoType":"overlay","promoName":"vip offer 28th day overlay","promoRef":"","pageName":"home",)"
              R"("tournamentId":null})");
    EXPECT_EQ(Json::stringify(sent[1]),
              R"({"device_idfa":"IDFA-1","device_idfv":"IDFV-1","promoType":"overlay","promoName":"gdpr consent popup",)"
              R"("promoRef":"","pageName":"home","tournamentId":null})");
    EXPECT_EQ(texts("promoAction"),
              Texts{R"({"promoType":"carousel","promoName":"party","promoInteraction":"click","promoRef":"slide2",)"
                    R"("pageName":"home","tournamentId":null})"});
    // A challenge whose quiz is not known yet: the practice quiz id, the same each time.
    const std::string practiceQuizId = sent[2]["quizId"].text();
    EXPECT_TRUE(std::regex_match(practiceQuizId, GUID_FORM)) << practiceQuizId;
    EXPECT_EQ(sent[3]["quizId"].text(), practiceQuizId);
    EXPECT_EQ(facade->getPracticeQuizId(), practiceQuizId);
    // Once the challenge has a quiz, its id replaces the practice quiz id. The screen name was
    // reset before this call, so pageName is null but still written.
    EXPECT_EQ(Json::stringify(sent[4]),
              R"({"promoType":"interstitial","promoName":"upsell","promoRef":"","pageName":null,)"
              R"("quizId":"u9_1700000000","tournamentId":"p1"})");

    facade->resetPracticeQuizId();
    // After the reset the next read makes a new id, so it must differ from the one kept above.
    EXPECT_NE(facade->getPracticeQuizId(), practiceQuizId);
    // The tournament id is static state that outlasts the promotion which used it. It stays on
    // later records until it is cleared, and is then null again.
    TrackerController::clearTournamentId();
    facade->promoAction(PromoTypeTracking::INTERSTITIAL, "upsell", "close");
    EXPECT_EQ(records("promoAction").back()["tournamentId"], Value());
}

// An empty tracking id and an empty category leave their fields out, but sourceRef is written even
// when empty. A signed-in user adds sourceUserId and userId, both "u1" here.
TEST_F(TrackerControllerTest, NotificationClicks) {
    const auto facade = makeFacade();
    facade->notificationClicked("challenge", "n42");
    facade->notificationClicked("", "");
    game->signIn();
    {
        // The inner block limits the Android profile to this one click; the earlier two report
        // iOS.
        DeviceProfileScope android("android");
        facade->notificationClicked("chat_channel", "7");
    }
    EXPECT_EQ(texts("pushNotifClicked"),
              (Texts{R"({"origin":"notif","platform_os":"iOS","sourceRef":"challenge","url":"","trackingId":"n42",)"
                     R"("category":"challenge","appState":"inactive"})",
                     R"({"origin":"notif","platform_os":"iOS","sourceRef":"","url":"","appState":"inactive"})",
                     R"({"origin":"notif","platform_os":"Android","sourceRef":"chat_channel","sourceUserId":"u1",)"
                     R"("userId":"u1","url":"","trackingId":"7","category":"chat_channel","appState":"inactive"})"}));
}

// Both reminder events share one layout. A tournament that is not given is written as an empty
// string, not as null as in the page and promotion records. Experiments go out exactly as the
// object passed in.
TEST_F(TrackerControllerTest, PartyRemindersAndExperiments) {
    const auto facade = makeFacade();
    game->signIn(12);
    facade->partyReminderActivated("b1", "notifications settings");
    facade->partyReminderDeactivated("b2", "party details", "p7");
    facade->experiments(Value::object({{"installId", "i1"}, {"activatedExperiment", Value::list({"e1"})}}));
    EXPECT_EQ(texts("partyReminderActivated"),
              Texts{R"({"badgeId":"b1","pageName":"notifications settings","tournamentId":"","userStarLevel":12})"});
    EXPECT_EQ(texts("partyReminderDeactivated"),
              Texts{R"({"badgeId":"b2","pageName":"party details","tournamentId":"p7","userStarLevel":12})"});
    EXPECT_EQ(texts("experiment"), Texts{R"({"installId":"i1","activatedExperiment":["e1"]})"});
}

// The facade takes the amount from the user's current ticket count, so the count must be set
// before the call. The grant has no incoming side, hence the empty "ins", and the amount is
// written as a floating-point number, 15.0.
TEST_F(TrackerControllerTest, ANewPartyPlayersTicketsGoOutAsOneGrantFlow) {
    auto facade = makeFacade();
    game->signIn();
    game->user->ticketCount = 15;
    facade->newPartyUserTicketGrantedTransaction();
    EXPECT_EQ(texts("economicTransaction"),
              Texts{R"({"transaction":{"name":"new user grant","type":"new user grant","location":"party list",)"
                    R"("source":"new user"},"ins":[],"outs":[{"skuId":null,"skuName":null,"skuStore":null,)"
                    R"("amount":15.0,"resource":"tickets","skuMeta":null}]})"});
}

// Separates what a logout renews from what it keeps: the new facade starts with a clear session
// flag and no running game clock, but both ids carry over.
TEST_F(TrackerControllerTest, GameIdsAndSessionFlagAcrossALogout) {
    auto facade = makeProbe();
    // No game id exists until one is generated; reading doesn't create it, unlike the practice
    // quiz id.
    EXPECT_FALSE(facade->getGameId());
    facade->generateGameId();
    const std::string gameId = facade->getGameId().value_or("");
    EXPECT_TRUE(std::regex_match(gameId, GUID_FORM)) << gameId;
    EXPECT_EQ(facade->getGameId(), gameId);
    const std::string practiceQuizId = facade->getPracticeQuizId();
    // Set directly, so the flag can be tested without sending a session record.
    facade->_hasSentSessionData = true;
    EXPECT_FALSE(facade->shouldTrackNewSession());

    // The new facade is built while the old one still exists, and the old one is destroyed in the
    // assignment. Its destructor must therefore leave instance() alone when that already points to
    // the newer facade, which the next line checks.
    facade = makeProbe();  // the logout's new facade
    EXPECT_EQ(TrackerController::instance(), facade.get());
    EXPECT_TRUE(facade->shouldTrackNewSession());
    EXPECT_FALSE(facade->_gameDurationTrack);
    EXPECT_EQ(facade->getGameId(), gameId);
    EXPECT_EQ(facade->getPracticeQuizId(), practiceQuizId);
    facade->resetGameId();
    EXPECT_FALSE(facade->getGameId());
    // Destroying the current facade, on the other hand, has to clear instance(), or callers would
    // keep a dangling pointer.
    facade.reset();
    EXPECT_EQ(TrackerController::instance(), nullptr);
}

// Code that asks before a facade exists gets a pending future, and code that asks later gets one
// that has already succeeded, so both can use the same call.
TEST_F(TrackerControllerTest, CreatedCompletesAtConstructionOrHasAlreadySucceeded) {
    const FuturePtr early = TrackerController::created();
    EXPECT_EQ(TrackerController::created(), early) << "one shared pending future";
    int completions = 0;
    // The callback checks that instance() is set before the future completes; a waiting caller may
    // use the facade straight away.
    early->onSuccess([&] {
        ++completions;
        EXPECT_NE(TrackerController::instance(), nullptr);
    });
    EXPECT_FALSE(early->isComplete());
    const auto facade = makeFacade();
    // The callback has run exactly once by the time makeFacade() returns.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(TrackerController::created()->isSuccess());
}

// The push fake's trackingUpdates serves as a counter of new-session steps: one at construction
// and one for each session that starts afterwards. The test follows it from 1 to 5.
TEST_F(TrackerControllerTest, EachNewSessionClearsTheSessionFlagAndTheSessionCounts) {
    auto first = makeProbe();
    EXPECT_EQ(fakes.push->trackingUpdates, 1) << "the construction's new-session step";
    // The first record sent opens the first session, so the step runs a second time although the
    // facade is the same.
    first->pageView("home");  // the sink's first session
    ASSERT_EQ(sessionsStarted.size(), 1u);
    EXPECT_EQ(fakes.push->trackingUpdates, 2);

    // Sets up three things the next session must clear or keep: the sent flag, a quiz count and a
    // successful request.
    first->_hasSentSessionData = true;
    LogContext::incrementPvpQuiz();
    ServerRequestTracker::instance().startServerRequestTracking("api/v3/a", "r1")->completeWithSuccess();
    server->fireLoggingOut();  // a new session
    ASSERT_EQ(sessionsStarted.size(), 2u);
    EXPECT_TRUE(first->shouldTrackNewSession());
    EXPECT_EQ(fakes.push->trackingUpdates, 3);
    const Value log = ClientLog(LogLevel::WARN).toObject();
    // The quiz was counted before the logout, so it remains in the count since app start and is
    // gone from the count since session start.
    EXPECT_EQ(log["nbPvpQuizSinceAppStart"].toInt(), 1);
    EXPECT_EQ(log["nbPvpQuizSinceSessionStart"].toInt(), 0);
    auto failed = ServerRequestTracker::instance().startServerRequestTracking("api/v3/a", "r2");
    failed->completeWithFailureIOError(2032);
    // The success of "r1" belongs to the earlier session, so the session count is 0, while the
    // count for the same URL survives and is still 1.
    EXPECT_EQ(failed->numSuccessSession(), 0);
    EXPECT_EQ(failed->numSuccessUrl(), 1);

    // The facade replaced at logout no longer reacts.
    first->_hasSentSessionData = true;
    // The first facade is kept alive on purpose. If it still listened, the next session would
    // raise the counter by two and clear its flag.
    auto second = makeProbe();
    EXPECT_EQ(fakes.push->trackingUpdates, 4);
    fakes.application->deactivate();
    // Ten seconds in the background are enough here for the return to start a new session.
    loop().advance(10000);
    fakes.application->activate();
    ASSERT_EQ(sessionsStarted.size(), 3u);
    EXPECT_EQ(fakes.push->trackingUpdates, 5) << "only the new facade's step";
    // The flag set by hand above is still set, which shows that the older facade did not handle
    // the session start.
    EXPECT_FALSE(first->shouldTrackNewSession());
}

// A log needs a current facade to be sent. Without one it is kept and goes out when the next
// facade is constructed, once and not again for later facades.
TEST_F(TrackerControllerTest, ClientLogsReachOnlyTheCurrentFacadeAndThoseMadeEarlierGoOutOnce) {
    Logger::customError(ErrorType::ERROR_BAD_AUTH_DATA, "stored player without token");
    EXPECT_TRUE(records("clientLog").empty());

    auto first = makeProbe();
    // Reaches the first facade while it is current, and so becomes the second record, after the
    // kept one.
    ClientLogTracker::instance().logCustomError(ErrorType::ERROR_GAME_STATE_STORE_OBJECT_FAILURE, "disk full", true);
    auto second = makeProbe();
    Logger::customError(ErrorType::ERROR_DATE_COMPARE, "after logout");
    // The first facade still exists but does not become current again. The next log therefore
    // waits instead of going to it.
    second.reset();
    Logger::customError(ErrorType::ERROR_DATE_COMPARE, "while none exists");

    // The kept log isn't in this list because it is sent inside the base constructor, before the
    // probe's override takes effect. "after logout" is missing too, since by then the second
    // facade was current.
    EXPECT_EQ(first->received, std::vector<std::string>{"disk full"}) << "the kept log went out at construction";
    const std::vector<Value> sent = records("clientLog");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0]["errorId"].toInt(), 10008);
    EXPECT_EQ(sent[1]["level"].toInt(), 5);
    EXPECT_EQ(sent[1]["errorId"].toInt(), 30107);
    EXPECT_EQ(sent[2]["message"].text(), "after logout");

    first = makeProbe();
    // One more than before: the waiting log was added and the three earlier ones were not
    // repeated.
    ASSERT_EQ(records("clientLog").size(), 4u);
    EXPECT_EQ(records("clientLog")[3]["message"].text(), "while none exists");
}

TEST_F(TrackerControllerTest, LogsAreForwardedAsTheirRecords) {
    const auto facade = makeFacade();
    ClientLog log(LogLevel::DEBUG, 0, "[Main] started");
    facade->clientLog(log);
    // The expectation is taken from the log's own toObject(), so this checks that the facade
    // forwards the record unchanged and says nothing about its fields.
    EXPECT_EQ(texts("clientLog"), Texts{Json::stringify(log.toObject())});
}

// Covers the building blocks the larger records are made of, above all when a field is null and
// when it is left out.
TEST_F(TrackerControllerTest, UserLevelPlaylistAndChallengeFieldSets) {
    const auto facade = makeProbe();
    game->signIn(250);
    game->playlists["pl1"] = std::make_shared<test::FakeTrackedPlaylist>();
    game->playlists["pl1"]->categoryIds = {"rock", "artist"};
    game->playlists["pl2"] = std::make_shared<test::FakeTrackedPlaylist>();
    game->playlists["pl2"]->categoryIds = {"pop"};

    EXPECT_EQ(fieldSet([&](Value& d) { facade->addsUserLevelTracking(d, game->user.get()); }), R"({"userStarLevel":250})");
    // Without a user this set writes null. A signed-out page view has no userStarLevel at all, so
    // leaving it out there is up to the caller and not to this set.
    EXPECT_EQ(fieldSet([&](Value& d) { facade->addsUserLevelTracking(d, nullptr); }), R"({"userStarLevel":null})");
    // Name and stars are taken from the arguments, while meta and type are looked up in the game
    // by playlist id. 30 stars give level 2.
    EXPECT_EQ(fieldSet([&](Value& d) { facade->addsPlaylistTracking(d, "pl1", "Queen", 30); }),
              R"({"playlistId":"pl1","playlistName":"Queen","userPlaylistStars":30,"userPlaylistStarsLevel":2,)"
              R"("playlistMeta":"rock,artist","playlistType":"artist"})");
    // Without the category "artist" the type is "curated".
    EXPECT_EQ(fieldSet([&](Value& d) { facade->addsPlaylistMetaTracking(d, "pl2"); }),
              R"({"playlistMeta":"pop","playlistType":"curated"})");
    // An unknown id keeps the fields that come from the arguments and drops those that need the
    // lookup. 2000 stars give level 5.
    EXPECT_EQ(fieldSet([&](Value& d) { facade->addsPlaylistTracking(d, "unknown", "?", 2000); }),
              R"({"playlistId":"unknown","playlistName":"?","userPlaylistStars":2000,"userPlaylistStarsLevel":5})");
    EXPECT_EQ(fieldSet([&](Value& d) { facade->addsPlaylistMetaTracking(d, ""); }), "{}");

    test::FakeTrackedPvPStatus pvp;
    // The week's games are 3 + 4 = 7 and the lifetime games 30 + 40 = 70; both sum the two
    // players' scores.
    pvp.userScore = 3;
    pvp.opponentScore = 4;
    pvp.globalUserScore = 30;
    pvp.globalOpponentScore = 40;
    // With no quiz and an empty game id, both id fields are left out.
    EXPECT_EQ(fieldSet([&](Value& d) { facade->addsPvpStatusTracking(d, pvp, ""); }),
              R"({"pvpTrackingId":"t1","opponentId":"o1","pvpSource":"random","pvpIsNew":0,"pvpGamesWeek":7,)"
              R"("pvpGamesLifetime":70})");
    // Turns the optional parts on at once: the quiz and game ids lead the record, the bot opponent
    // makes the source "bot", the first challenge sets pvpIsNew to 1, and the influencer flag adds
    // the opponent's id once more at the end.
    pvp.quiz = std::make_shared<test::FakeTrackedQuiz>("o1_1700");
    pvp.opponentId = "bot";
    pvp.firstChallenge = true;
    pvp.influencerBot = true;
    EXPECT_EQ(fieldSet([&](Value& d) { facade->addsPvpStatusTracking(d, pvp, "g1"); }),
              R"({"quizId":"o1_1700","gameId":"g1","pvpTrackingId":"t1","opponentId":"bot","pvpSource":"bot",)"
              R"("pvpIsNew":1,"pvpGamesWeek":7,"pvpGamesLifetime":70,"influencerBotQXId":"bot"})");
}

TEST_F(TrackerControllerTest, PartyAndBadgeFieldSets) {
    const auto facade = makeProbe();
    const std::vector<std::shared_ptr<const ITrackedPartyBadge>> badges = {
        std::make_shared<test::FakeTrackedPartyBadge>("rock", 2, "Rock"),
        std::make_shared<test::FakeTrackedPartyBadge>("pop", 5, "Pop")};
    // The amounts are 2 and 5, so "All" is 7, while nbBadge counts the 2 entries. The third
    // argument is the badge in use, which may be null.
    EXPECT_EQ(fieldSet([&](Value& d) { facade->addsPartyBadgeTracking(d, badges, badges[1].get()); }),
              R"({"nbBadge":2,"badgeId":"pop","badgeName":"Pop","badgeOwned":"{\"rock\":2,\"pop\":5,\"All\":7}"})");
    // With no badges the total is still written as 0, but badgeId and badgeName are left out.
    EXPECT_EQ(fieldSet([&](Value& d) { facade->addsPartyBadgeTracking(d, {}, nullptr); }),
              R"({"nbBadge":0,"badgeOwned":"{\"All\":0}"})");

    test::FakeTrackedParty party;
    // Shows which setting wins: limited rounds beat the duration text, and an empty duration means
    // "normal". Among the requirements VIP beats a badge, so the first case says "vip" although it
    // lists one.
    const struct {
        bool limitedRounds;
        const char* duration;
        ITrackedParty::Requirements needs;
        const char* type;
        const char* requirements;
    } cases[] = {
        {true, "daily 24 hours", {true, {"rock"}}, "roundsBased", "vip"},
        {false, "lightning 4 hours", {false, {"rock"}}, "lightning 4 hours", "badge"},
        {false, "", {false, {}}, "normal", "none"},
    };
    for (const auto& c : cases) {
        // One party object is reused, so all three settings are assigned in each round.
        party.limitedRounds = c.limitedRounds;
        party.duration = c.duration;
        party.needs = c.needs;
        EXPECT_EQ(fieldSet([&](Value& d) { facade->addPartyData(d, party); }),
                  std::string(R"({"tournamentId":"p1","tournamentBadgeId":"b1","tournamentType":")") + c.type +
                      R"(","tournamentName":"Party","requirements":")" + c.requirements + R"("})");
    }
    // Still holds the settings of the last case, hence "normal" and "none". The bucket field
    // appears only now that an id is set.
    party.bucketId = "bucket3";
    EXPECT_EQ(fieldSet([&](Value& d) { facade->addPartyData(d, party); }),
              R"({"tournamentId":"p1","tournamentBadgeId":"b1","tournamentType":"normal","tournamentName":"Party",)"
              R"("requirements":"none","myBucketId":"bucket3"})");
}

TEST_F(TrackerControllerTest, DeviceIdsAreAlwaysWritten) {
    const auto facade = makeProbe();
    EXPECT_EQ(fieldSet([&](Value& d) { facade->addsDeviceIds(d); }),
              R"({"device_idfa":"IDFA-1","device_idfv":"IDFV-1"})");
    // Drops the shared instance the ids are read from. The keys must remain, with null values, so
    // the record keeps its shape.
    Vono::resetInstance();  // no SDK tools yet
    EXPECT_EQ(fieldSet([&](Value& d) { facade->addsDeviceIds(d); }), R"({"device_idfa":null,"device_idfv":null})");
}

// Time moves only by the loop's advance(), in milliseconds. Whole seconds are cut, not rounded:
// 2999 ms give 2 and one more gives 3.
TEST_F(TrackerControllerTest, TheGameClockMeasuresWholeSecondsFromOneStart) {
    // The clock starts at construction and is const, so stop() merely reads the elapsed time and
    // can be called again.
    const FacadeProbe::GameDurationTrack clock;
    loop().advance(2999);
    EXPECT_EQ(clock.stop(), 2);
    loop().advance(1);
    EXPECT_EQ(clock.stop(), 3);
    EXPECT_EQ(clock.stop(), 3) << "stop ends nothing";
}

// A call reaches both trackers before the next call begins, in the order they were added. The
// shared list shows this as a, b, a, b and not as all of a's calls first.
TEST_F(TrackerControllerTest, LegacyTrackersGetEachCallInOrderOfRegistration) {
    const auto facade = makeFacade();
    std::vector<std::string> calls;
    facade->addLegacyTracker(std::make_shared<RecordingTracker>("a", calls));
    facade->addLegacyTracker(std::make_shared<RecordingTracker>("b", calls));
    facade->initLegacyTracking();
    facade->setLegacyUserId("u1");
    facade->setLegacyUserInfo(31, "female");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:init", "b:init", "a:setUserId:u1", "b:setUserId:u1",
                                               "a:setUserInfo:31:female", "b:setUserInfo:31:female"}));
}

}  // namespace
}  // namespace qx
