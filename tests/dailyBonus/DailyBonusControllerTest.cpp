/*
 * Runs DailyBonusController against a loopback HTTP server and checks the requests it sends, the
 * calendar and balances of the user, and the events it raises. Two kinds of time are at work:
 * loop().advance moves the clock that the reward timer follows, while processEventsUntil lets real
 * requests and replies travel, so timer tests need first one and then the other. A test registers
 * the server's replies before the action that asks for them, and calls settle() before stating
 * that nothing was sent. Calendars are compared by pointer, which tells one kept in place from one
 * replaced by a reply.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoServiceHooks.h"
#include "core/util/TimeUtil.h"
#include "core/value/Json.h"
#include "dailyBonus/DailyBonus.h"
#include "dailyBonus/DailyBonusController.h"
#include "server/MobileAuthController.h"
#include "server/ServerError.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/TrackerController.h"
#include "tracking/sdk/TrackingService.h"
#include "support/FakeFourthSlotRecoController.h"
#include "support/FakeGameHost.h"
#include "support/FakePartyService.h"
#include "support/FakeSpecialEventScreenController.h"
#include "support/FakeStorageManager.h"
#include "support/FakeTrackerGameAccess.h"
#include "support/FakeTrackingServerAccess.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServerFixture.h"

namespace qx::test {
namespace {

using Response = LoopbackHttpServer::Response;
using Controller = DailyBonusController;

constexpr double NOW = 1700000000;
constexpr const char* GET = "api/v3/daily-bonus/get";
constexpr const char* CLAIM = "api/v3/daily-bonus/claim";
constexpr const char* RESET = "api/v3/daily-bonus/reset";

// A calendar of that many cards, the first `given` of them claimed, changed at `updated`.
std::string calendarJson(int cards, int given, const std::string& first = R"({"cash":100})", double updated = NOW - 100) {
    // Dates are cast to whole numbers, as std::to_string on a double would add decimals.
    std::string out = R"({"lastUpdateDate":)" + std::to_string(static_cast<long long>(updated)) +
                      R"(,"nextRewardDate":)" + std::to_string(static_cast<long long>(NOW + 86400)) + R"(,"calendar":[)";
    for (int i = 0; i < cards; ++i) {
        // The special reward goes to the first unclaimed card, not to card 0. With 3 cards, 1
        // given and {"cash":250}, card 0 is claimed, card 1 holds 250 and card 2 the usual 100. If
        // all cards are given it appears nowhere.
        const std::string reward = i == given ? first : R"({"cash":100})";
        out += std::string(i ? "," : "") + R"({"baseReward":)" + reward +
               (i < given ? R"(,"claimedReward":{"cash":100})" : "") + "}";
    }
    return out + "]}";
}

// The controller against the loopback server, with player "42" signed in and the session's
// daily-bonus time reached.
class DailyBonusControllerTest : public ServerFixture {
protected:
    DailyBonusControllerTest() {
        // The hooks have to be in place before Vono is configured and initialized below, so that
        // its tracking reaches the fake server access.
        VonoServiceHooks hooks;
        TrackingService::installVonoHooks(hooks, trackingServer);
        Vono::setServiceHooks(std::move(hooks));
        Vono::config("qx2_dev", "2.1.0", "dev", registry);
        EXPECT_TRUE(GameConfig::setServerUrl(server.url()));
        // Both clocks are set to the same moment, the loop in milliseconds and the server time in
        // seconds; reward times are compared with the latter.
        loop().setEpochMs(NOW * 1000);
        TimeUtil::setServerTime(NOW);
        signIn("42", "token-42");
        session = SessionProxy::create();
        Vono::initialize()->complete();
        session->setUser(std::make_shared<User>());
        session->dailyBonusTimestamp = NOW - 10;
    }
    // Ends the controller while the session, the fakes and the server still exist.
    ~DailyBonusControllerTest() override { controller.reset(); }

    std::shared_ptr<User> user() const { return session->currentUser(); }
    // The player holds that calendar.
    DailyBonusPtr hold(const std::string& json) {
        // Goes through the same user update that takes a server's user object, and hands back the
        // stored calendar so that tests can compare pointers later.
        user()->updateWithObject(Json::parse(R"({"dailyBonus":)" + json + "}").getRight(), false);
        return user()->getDailyBonus();
    }
    // Kept out of the constructor because the controller reads the stored reward time when it is
    // built, and some tests store one first. A second call replaces the controller.
    void make() { controller = std::make_unique<Controller>(); }
    // Runs until the future ends and the replies in flight were read.
    bool untilDone(const FuturePtr& future) {
        // Gives false if the wait runs out first, so callers assert on it before they read the
        // result.
        const bool done = LoopbackHttpServer::processEventsUntil([&] { return future->isComplete(); });
        settle();
        return done;
    }
    void settle() {
        // The condition is never true, so this always waits out its full limit. That gives an
        // unwanted request time to arrive, without which a check for zero requests would prove
        // little.
        LoopbackHttpServer::processEventsUntil([] { return false; }, 150);
        // Runs what the replies have queued on the loop.
        loop().flush();
    }
    std::size_t sent(const char* path) const { return server.requestsTo(path).size(); }
    static std::string errorOf(const FuturePtr& future) {
        // The left side is read only from a failed future; a successful or pending one gives a
        // fixed text that matches no error code.
        return future->isFailure() ? ServerError::textOf(future->result()->getLeft()) : std::string("not failed");
    }

    // The economic transactions posted so far, as JSON texts.
    std::vector<std::string> transactions() const {
        std::vector<std::string> out;
        for (const auto& call : trackingServer->calls) {
            // One tracking call can carry several events, so each record is looked at on its own.
            const Value records = call.events();
            for (std::size_t i = 0; i < records.size(); ++i)
                if (records[i]["eventName"].text() == "economicTransaction") out.push_back(Json::stringify(records[i]));
        }
        return out;
    }

    std::shared_ptr<FakeTrackingServerAccess> trackingServer = std::make_shared<FakeTrackingServerAccess>();
    LoopbackHttpServer server;
    FakeGameHost host;
    FakePartyService party;
    // Declared before specialEvents, which holds a pointer to it, so it is built earlier and
    // destroyed later.
    std::vector<std::string> events;
    FakeSpecialEventScreenController specialEvents{&events};
    std::shared_ptr<SessionProxy> session;
    std::unique_ptr<Controller> controller;
};

TEST_F(DailyBonusControllerTest, TheStoredTimeReadsTheSameInBothForms) {
    // The time may be stored as a bare number or as an object under "key"; both must give the same
    // time and arm the timer.
    const Value forms[] = {Value(NOW + 60), Value::object({{"key", NOW + 60}})};
    for (const Value& stored : forms) {
        SCOPED_TRACE(stored.toText());
        fakes.storage->storeObject(Controller::NEXT_DAILY_BONUS_TIME, stored);
        make();
        EXPECT_EQ(controller->nextRewardTime(), NOW + 60);
        EXPECT_TRUE(controller->rewardTimerArmed());
    }
    // With nothing stored the time reads -1 and no timer is armed.
    fakes.storage->remove(Controller::NEXT_DAILY_BONUS_TIME);
    make();
    EXPECT_EQ(controller->nextRewardTime(), -1);
    EXPECT_FALSE(controller->rewardTimerArmed());
}

TEST_F(DailyBonusControllerTest, OneRewardTimerFollowsTheLastTimeSet) {
    make();
    // A time already past is still stored, in the keyed form, but arms no timer.
    controller->setNextRewardTime(NOW - 5);
    EXPECT_FALSE(controller->rewardTimerArmed());
    EXPECT_EQ(fakes.storage->loadObject(Controller::NEXT_DAILY_BONUS_TIME).get("key").toNumber(), NOW - 5);

    server.respond(GET, Response::ok(R"({"dailyBonus":)" + calendarJson(3, 0) + "}"));
    controller->setNextRewardTime(NOW + 100);
    // Replaces the timer for NOW + 100 instead of adding a second one.
    controller->setNextRewardTime(NOW + 50);
    // 49 s stops one second before the card is due, and the 2 s further down pass it.
    loop().advance(49000);
    settle();
    EXPECT_EQ(sent(GET), 0u);
    loop().advance(2000);
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return !events.empty(); }));
    EXPECT_EQ(sent(GET), 1u);
    EXPECT_EQ(events, std::vector<std::string>{"SpecialEventScreenController.displaySpecialEventIfNecessary"});
    ASSERT_TRUE(user()->getDailyBonus());
    // Goes past NOW + 100, where the first timer would have fired. The fetched calendar's next
    // card is a day away, so the count has to stay at one.
    loop().advance(100000);
    settle();
    EXPECT_EQ(sent(GET), 1u);
}

// A server clock set back after arming (its replies carry whole seconds) does not fetch the
// calendar before the card is due.
TEST_F(DailyBonusControllerTest, TheRewardTimerWaitsOutAServerClockSetBack) {
    make();
    server.respond(GET, Response::ok(R"({"dailyBonus":)" + calendarJson(3, 0) + "}"));
    controller->setNextRewardTime(NOW + 20);
    loop().advance(10000);
    // By the loop, 10 of the 20 seconds have passed; the server clock is put one second behind, at
    // NOW + 9.
    TimeUtil::setServerTime(NOW + 9);
    // The original delay has now run out, but server time is only NOW + 19, so the timer must arm
    // itself again rather than fetch.
    loop().advance(10000);
    settle();
    EXPECT_EQ(sent(GET), 0u);
    EXPECT_TRUE(controller->rewardTimerArmed());
    // The missing second brings server time to NOW + 20, and the fetch goes out.
    loop().advance(1000);
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return !events.empty(); }));
    EXPECT_EQ(sent(GET), 1u);
}

TEST_F(DailyBonusControllerTest, AFailedFetchStillWakesTheArrivalEvents) {
    make();
    // The arrival events wait for the fetch to end, not for it to succeed, so even an error must
    // wake them.
    server.respond(GET, Response::withStatus(500, R"({"error":"SERVER_ERROR"})"));
    controller->setNextRewardTime(NOW + 1);
    loop().advance(1000);
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return !events.empty(); }));
    EXPECT_EQ(sent(GET), 1u);
    EXPECT_EQ(user()->getDailyBonus(), nullptr);
}

TEST_F(DailyBonusControllerTest, LogoutCancelsTheRewardTimer) {
    make();
    controller->setNextRewardTime(NOW + 10);
    MobileAuthController::instance().loggingOut.dispatch();
    EXPECT_FALSE(controller->rewardTimerArmed());
    // Passes the due time by ten seconds to show that nothing fires after the logout.
    loop().advance(20000);
    settle();
    EXPECT_EQ(sent(GET), 0u);
    // Only the timer is cancelled; the time itself is kept.
    EXPECT_EQ(controller->nextRewardTime(), NOW + 10);
}

TEST_F(DailyBonusControllerTest, ClaimsSendTheirFlagsAndMarkTheCard) {
    struct Case {
        const char* name;
        bool trade, revive, doubled;
        const char* tradeReward;
        const char* rewardedRevive;
        bool traded;
    };
    // A trade and a double both send tradeReward as "true", but only the trade marks the card as
    // traded. The revive flag is independent of both.
    const Case cases[] = {
        {"collected", false, false, false, "", "", false},
        {"doubled", false, false, true, "true", "", false},
        {"traded", true, false, false, "true", "", true},
        {"revived and doubled", false, true, true, "true", "true", false},
    };
    make();
    // Registered once, this reply answers the claims of all four cases.
    server.respond(CLAIM, Response::ok(R"({"user":{"cash":700}})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // sent(CLAIM) grows by one each round, so the calendars are dated NOW - 100, NOW - 99 and
        // so on, each later than the one it follows.
        const DailyBonusPtr calendar = hold(calendarJson(3, 0, R"({"cash":100})", NOW - 100 + sent(CLAIM)));
        const DailyBonusItemPtr item = calendar->getRewardToGrant();
        ASSERT_TRUE(item);
        const FuturePtr claim = controller->claimBonus(item, c.trade, c.revive, c.doubled);
        ASSERT_TRUE(untilDone(claim));
        ASSERT_TRUE(claim->isSuccess()) << errorOf(claim);
        const auto request = server.requestsTo(CLAIM).back();
        EXPECT_EQ(request.field("tradeReward"), c.tradeReward);
        EXPECT_EQ(request.field("rewardedRevive"), c.rewardedRevive);
        EXPECT_FALSE(request.hasField("vonoVipEndDate"));
        EXPECT_TRUE(item->hasBeenGiven());
        EXPECT_EQ(item->hasBeenTraded(), c.traded);
        // The balance is the one in the reply, not the old balance plus the card's 100.
        EXPECT_EQ(user()->cash(), 700);
    }
}

TEST_F(DailyBonusControllerTest, ClaimsAndTradesAreTracked) {
    struct Case {
        const char* name;
        const char* first;
        bool trade;
        const char* tracked;  // a piece of the transaction; empty: none
        const char* recommendation;
    };
    // A traded card is tracked by what was given up: 2 VIP days, not the 900 cash received. Traded
    // coins leave no transaction, and a playlist also asks for a recommendation in its own genre.
    const Case cases[] = {
        {"collected coins", R"({"cash":250})", false, R"("claim spin bonus")", ""},
        {"traded VIP days", R"({"vipDays":2})", true, "spin.vip_days.tradein.2", ""},
        {"traded coins", R"({"cash":250})", true, "", ""},
        {"collected playlist", R"({"playlist":{"genreId":"g7","genreName":"Soul"}})", false, R"("Soul")",
         "FourthSlotRecoController.getNext:buy,g7"},
    };
    auto tracker = std::make_unique<TrackerController>(std::make_shared<FakeTrackerGameAccess>());
    FakeFourthSlotRecoController reco;
    make();
    server.respond(CLAIM, Response::ok(R"({"user":{}})"));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Dates each calendar one second after the previous one, since all cases share one user.
        std::string json = calendarJson(3, 0, c.first, NOW - 100 + static_cast<double>(i));
        const DailyBonusPtr calendar = hold(json);
        const DailyBonusItemPtr item = calendar->calendar()[0];
        // The trade value of a card is what it trades for.
        if (c.trade) item->updateFromObject(Json::parse(std::string(R"({"baseReward":)") + c.first + R"(,"tradeValue":{"cash":900}})").getRight());
        // The list of transactions grows over all cases, so each one compares with the count
        // before its claim.
        const std::size_t before = transactions().size();
        reco.calls.clear();
        const FuturePtr claim = controller->claimBonus(item, c.trade);
        ASSERT_TRUE(untilDone(claim));
        ASSERT_TRUE(claim->isSuccess()) << errorOf(claim);
        // Tracking may arrive after the claim has ended, so this waits for a new transaction where
        // one is expected. Otherwise it goes straight on, and settle() gives an unwanted one time
        // to show up.
        ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return std::string(c.tracked).empty() || transactions().size() > before; }));
        settle();
        const std::vector<std::string> now = transactions();
        if (std::string(c.tracked).empty()) {
            EXPECT_EQ(now.size(), before);
        } else {
            ASSERT_EQ(now.size(), before + 1);
            EXPECT_NE(now.back().find(c.tracked), std::string::npos) << now.back();
        }
        EXPECT_EQ(reco.calls, std::string(c.recommendation).empty() ? std::vector<std::string>{}
                                                                    : std::vector<std::string>{c.recommendation});
    }
}

TEST_F(DailyBonusControllerTest, AClaimReplyLeavesTheMarkedCalendarInPlace) {
    make();
    const DailyBonusPtr calendar = hold(calendarJson(3, 0));
    // The reply carries a newer calendar in which the card is still unclaimed. If it were taken
    // over, the pointer would change and the card would look open again.
    server.respond(CLAIM, Response::ok(R"({"user":{"cash":300,"dailyBonus":)" + calendarJson(3, 0, R"({"cash":100})", NOW) + "}}"));
    std::vector<DailyBonusPtr> collected;
    controller->dailyBonusCollected().add([&](const DailyBonusPtr& c) { collected.push_back(c); });
    const FuturePtr claim = controller->claimBonus(calendar->calendar()[0]);
    ASSERT_TRUE(untilDone(claim));
    ASSERT_TRUE(claim->isSuccess()) << errorOf(claim);
    EXPECT_EQ(user()->getDailyBonus(), calendar);
    EXPECT_TRUE(calendar->calendar()[0]->hasBeenGiven());
    EXPECT_EQ(user()->cash(), 300);
    // The event comes exactly once and carries the calendar that the user already holds.
    EXPECT_EQ(collected, std::vector<DailyBonusPtr>{calendar});
    // Two cards are still open, so there is no reason to fetch another calendar.
    EXPECT_EQ(sent(GET), 0u);
}

TEST_F(DailyBonusControllerTest, AClaimReplysCalendarGivesTheNextRewardTime) {
    make();
    const DailyBonusPtr calendar = hold(calendarJson(3, 0));
    // Taking over a calendar already sets the reward time from its nextRewardDate, a day ahead.
    ASSERT_EQ(controller->nextRewardTime(), NOW + 86400);
    // After missed days the server's next card is not a day after the one the client knew of.
    const double next = NOW + 2 * 86400 - 60;
    // Written out by hand because calendarJson always puts the next reward at NOW + 86400, while
    // this reply needs NOW + 172740.
    const std::string answered = R"({"lastUpdateDate":)" + std::to_string(static_cast<long long>(NOW)) +
                                 R"(,"nextRewardDate":)" + std::to_string(static_cast<long long>(next)) +
                                 R"(,"calendar":[{"baseReward":{"cash":100},"claimedReward":{"cash":100}},)"
                                 R"({"baseReward":{"cash":100}},{"baseReward":{"cash":100}}]})";
    server.respond(CLAIM, Response::ok(R"({"user":{"cash":300,"dailyBonus":)" + answered + "}}"));
    const FuturePtr claim = controller->claimBonus(calendar->calendar()[0]);
    ASSERT_TRUE(untilDone(claim));
    ASSERT_TRUE(claim->isSuccess()) << errorOf(claim);
    // Only the time is taken from the reply's calendar; adding a day to the client's own knowledge
    // would give a different one.
    EXPECT_EQ(controller->nextRewardTime(), next);
    EXPECT_EQ(user()->getDailyBonus(), calendar) << "the marked calendar stays in place";
    EXPECT_TRUE(controller->rewardTimerArmed());
}

TEST_F(DailyBonusControllerTest, TheLastCardAnnouncesTheCompleteCalendarThenFetchesTheNext) {
    make();
    // Two of the three cards are claimed, so the one claimed here completes the calendar.
    const DailyBonusPtr calendar = hold(calendarJson(3, 2));
    server.respond(CLAIM, Response::ok(R"({"user":{}})"));
    server.respond(GET, Response::ok(R"({"dailyBonus":)" + calendarJson(3, 0, R"({"cash":100})", NOW) + "}"));
    bool completeWhenAnnounced = false;
    // Listeners must see the finished calendar while the user still holds it. The check runs
    // inside the callback because the calendar is replaced soon afterwards.
    controller->dailyBonusCollected().add([&](const DailyBonusPtr& c) {
        completeWhenAnnounced = c == calendar && c->isComplete() && user()->getDailyBonus() == calendar;
    });
    const FuturePtr claim = controller->claimBonus(calendar->getRewardToGrant());
    ASSERT_TRUE(untilDone(claim));
    EXPECT_TRUE(completeWhenAnnounced);
    // The finished calendar is dropped before the next one arrives, so the user can be without one
    // for a while.
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return user()->getDailyBonus() != nullptr; }));
    EXPECT_EQ(sent(GET), 1u);
    EXPECT_NE(user()->getDailyBonus(), calendar);
}

TEST_F(DailyBonusControllerTest, RefusedClaimsLeaveTheCardOpen) {
    make();
    // An invalid state drops the calendar and fetches a fresh one.
    DailyBonusPtr calendar = hold(calendarJson(3, 0));
    server.respond(CLAIM, Response::ok(R"({"error":"INVALID_STATE"})"));
    // The fresh calendar shows the first card as claimed, so client and server agree again after
    // the refusal.
    server.respond(GET, Response::ok(R"({"dailyBonus":)" + calendarJson(3, 1, R"({"cash":100})", NOW) + "}"));
    FuturePtr claim = controller->claimBonus(calendar->calendar()[0]);
    ASSERT_TRUE(untilDone(claim));
    EXPECT_EQ(errorOf(claim), "INVALID_STATE");
    // The refusal does not mark the card, even on the calendar that is being dropped.
    EXPECT_FALSE(calendar->calendar()[0]->hasBeenGiven());
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return user()->getDailyBonus() != nullptr; }));
    EXPECT_EQ(sent(GET), 1u);
    EXPECT_NE(user()->getDailyBonus(), calendar);

    // A streak card shows its tier at once; refused, the tier is put back.
    user()->setMasteryBonusTier(2);
    // Dated after the calendar just fetched, with card 0 claimed and the streak card next in line.
    calendar = hold(calendarJson(3, 1, R"({"masteryBonusTier":3})", NOW + 1));
    server.respond(CLAIM, Response::ok(R"({"error":"SERVER_ERROR"})"));
    claim = controller->claimBonus(calendar->getRewardToGrant());
    // Read before any reply can be processed, so the 3 is the client's own early change; the error
    // then restores the 2.
    EXPECT_EQ(user()->masteryBonusTier(), 3);
    ASSERT_TRUE(untilDone(claim));
    EXPECT_EQ(errorOf(claim), "SERVER_ERROR");
    EXPECT_EQ(user()->masteryBonusTier(), 2);
    // Unlike an invalid state, this error keeps the calendar, so the count of fetches stays at one
    // from the first part.
    EXPECT_EQ(user()->getDailyBonus(), calendar);
    EXPECT_FALSE(calendar->calendar()[1]->hasBeenGiven());
    EXPECT_EQ(sent(GET), 1u);
}

TEST_F(DailyBonusControllerTest, AResetWaitsForTheSessionRefreshAndEndsAtTierZero) {
    make();
    user()->setMasteryBonusTier(4);
    // While the session refreshes, the reset is held back, and stopRefreshInProgress lets it go.
    session->startRefreshInProgress();
    // The reply names tier 5 on purpose: the zero expected below must win over both that and the 4
    // set before.
    server.respond(RESET, Response::ok(R"({"user":{"masteryBonusTier":5,"vip":{"endDate":1700100000},"badges":{"rock":{}},"dailyBonus":)" +
                                       calendarJson(28, 0, R"({"cash":100})", NOW + 5) + "}}"));
    const FuturePtr reset = controller->resetCalendar();
    settle();
    EXPECT_EQ(sent(RESET), 0u);
    session->stopRefreshInProgress();
    ASSERT_TRUE(untilDone(reset));
    ASSERT_TRUE(reset->isSuccess()) << errorOf(reset);
    ASSERT_EQ(sent(RESET), 1u);
    // The request tells the server the player's offset from its time zone reference, so that field
    // must be present.
    EXPECT_TRUE(server.requestsTo(RESET)[0].hasField("timezoneOffset"));
    EXPECT_EQ(user()->masteryBonusTier(), 0);
    ASSERT_TRUE(user()->getDailyBonus());
    EXPECT_EQ(user()->getDailyBonus()->calendar().size(), 28u);
    // The reply's VIP end becomes a flag and its badges go to the party service.
    EXPECT_EQ(user()->getFlagValue("timestampVipMinutesExpiration").toNumber(), 1700100000);
    // The entry gives the number of badges, here the single "rock".
    EXPECT_EQ(party.calls, std::vector<std::string>{"badges:1"});
}

TEST_F(DailyBonusControllerTest, TheHeldCalendarIsGivenAtOnceAndTodaysCardNamed) {
    make();
    // Without a calendar there is no card of today, and the index is empty rather than 0.
    EXPECT_EQ(controller->rewardToGrantFullDayIndex(), std::nullopt);
    const DailyBonusPtr calendar = hold(calendarJson(3, 1));
    const FuturePtr got = controller->getOrFetchDailyBonusData();
    // No events are processed in between: a held calendar completes the future within the call.
    ASSERT_TRUE(got->isSuccess());
    EXPECT_EQ(got->result()->getRight().as<DailyBonus>(), calendar);
    // The index counts from zero, so with one card claimed the next one is 1.
    EXPECT_EQ(controller->rewardToGrantFullDayIndex(), 1);
    EXPECT_EQ(sent(GET), 0u);
}

}  // namespace
}  // namespace qx::test
