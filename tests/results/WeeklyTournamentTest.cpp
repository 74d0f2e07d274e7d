/*
 * Checks how a weekly reset time reaches the clock and a local notification, how a server reply
 * becomes typed reset data, and how text fields follow the player's best score. A new time goes in
 * through the controller; the tests then read the clock's target back from ClockUIManager and the
 * reminder from the push fake's list. The score part works through static calls and a signal on
 * User, so its test takes out the field it registered before it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "core/value/Json.h"
#include "platform/Random.h"
#include "platform/display/TextField.h"
#include "results/BestWeeklyScoreUIManager.h"
#include "results/WeeklyResetData.h"
#include "results/WeeklyTournamentController.h"
#include "server/User.h"
#include "support/CoreFixture.h"
#include "support/FakeNativeServices.h"
#include "support/FakeTextProvider.h"
#include "ui/ClockUIManager.h"

namespace qx {
namespace {

// The largest signed 32-bit value is 2,147,483,647, so any step that narrowed this time to an int
// would change it and fail the comparisons below.
constexpr std::int64_t RESET = 2'200'000'000;  // past 2038: needs 64 bits

class WeeklyTournamentControllerTest : public test::CoreFixture {
protected:
    // The body runs after all members are built, so this field is filled for the test bodies but
    // not yet while controller is being constructed.
    WeeklyTournamentControllerTest() { registry = natives.registry(); }
    const std::vector<test::FakePushNotificationManager::LocalNotification>& scheduled() const {
        return natives.push->localNotifications;
    }

    test::FakeNativeServices natives;
    NativeServiceRegistryPtr registry;
    test::FakeTextProvider texts;
    // Declared last and therefore destroyed first, while the fakes above still exist.
    WeeklyTournamentController controller;
};

TEST_F(WeeklyTournamentControllerTest, ANewTimeRetargetsTheClockAndSchedulesOnceUnderOneId) {
    EXPECT_EQ(IWeeklyTournamentController::installed(), &controller);
    EXPECT_EQ(WeeklyTournamentController::instance(), &controller);

    controller.setWeeklyScoreResetTimestamp(RESET);
    controller.setWeeklyScoreResetTimestamp(RESET);
    ASSERT_EQ(scheduled().size(), 1u) << "an equal value schedules nothing";
    EXPECT_EQ(ClockUIManager::targetTimestamp(), RESET);
    EXPECT_EQ(controller.weeklyScoreResetTimestamp(), static_cast<double>(RESET));

    // The reference points into the fake's vector. Scheduling another notification may move the
    // elements, so n must not be read after the next new time is set; the later checks index the
    // vector afresh.
    const auto& n = scheduled()[0];
    // The reminder is delayed by a random part of ten minutes, so only the range can be checked
    // here. The exact arithmetic is tested through notificationTime, which takes the random number
    // as an argument.
    EXPECT_GE(n.timestamp, RESET);
    EXPECT_LE(n.timestamp, RESET + 599);
    EXPECT_EQ(n.key, "WeeklyTournamentController.LOCAL_NOTIF_ID");
    EXPECT_EQ(n.recurrenceType, 2);
    EXPECT_EQ(n.groupId, "PvP_yourTurn");
    EXPECT_EQ(n.categoryId, "PvP_yourTurn");
    EXPECT_FALSE(n.deepLinkPath);
    EXPECT_FALSE(n.iconPath);
    EXPECT_FALSE(n.makeSquare);
    EXPECT_EQ(n.message, "WEEKLY_SCORE_RESET_NOTIFICATION");
    EXPECT_EQ(n.title, "WEEKLY_SCORE_RESET_NOTIFICATION_TITLE \xF0\x9F\x92\xAA");

    // 604800 seconds is 7 * 24 * 3600, the same moment one week later.
    controller.setWeeklyScoreResetTimestamp(RESET + 604800);
    ASSERT_EQ(scheduled().size(), 2u);
    EXPECT_EQ(scheduled()[1].id, scheduled()[0].id) << "the same key keeps its notification id";
    EXPECT_EQ(ClockUIManager::targetTimestamp(), RESET + 604800);
}

TEST_F(WeeklyTournamentControllerTest, NotificationTimeSpreadsOverTenMinutesNeverReachingThem) {
    EXPECT_EQ(WeeklyTournamentController::notificationTime(RESET, 0.0), RESET);
    EXPECT_EQ(WeeklyTournamentController::notificationTime(RESET, 0.5), RESET + 300);
    // 0.9999 * 600 is 599.94, and the fraction is cut, not rounded.
    EXPECT_EQ(WeeklyTournamentController::notificationTime(RESET, 0.9999), RESET + 599);
    // The largest double below 1 gives a delay just under 600, which must be cut to 599 before it
    // is added. Doubles near 2,200,000,000 lie about 0.0000005 apart, so a sum taken first would
    // round up to RESET + 600.
    EXPECT_EQ(WeeklyTournamentController::notificationTime(RESET, std::nextafter(1.0, 0.0)), RESET + 599);
}

TEST_F(WeeklyTournamentControllerTest, AReminderOfADisabledCategoryIsNotScheduledButTheTimeIsKept) {
    natives.push->categoriesOff = {"PvP_yourTurn"};
    controller.setWeeklyScoreResetTimestamp(RESET);
    EXPECT_TRUE(scheduled().empty());
    EXPECT_EQ(ClockUIManager::targetTimestamp(), RESET);
}

TEST_F(WeeklyTournamentControllerTest, EndOfTournamentIsStrictlyPastTheResetSecond) {
    EXPECT_FALSE(controller.hasReachedEndTournament()) << "no time known";
    // The clock already stands at RESET while the controller has no time yet, which shows that an
    // unknown reset does not count as one in the past.
    loop().setEpochMs(static_cast<double>(RESET) * 1000);
    EXPECT_FALSE(controller.hasReachedEndTournament());
    controller.setWeeklyScoreResetTimestamp(RESET);
    EXPECT_FALSE(controller.hasReachedEndTournament()) << "at the exact second";
    loop().advance(1000);
    EXPECT_TRUE(controller.hasReachedEndTournament()) << "one second later";
}

TEST(WeeklyResetDataTest, RepliesGiveUnsignedCountsWithFractionsCut) {
    struct Case {
        const char* reply;
        std::uint32_t week, opponents, matches;
        std::int64_t claim;
        std::vector<std::string> won;
    };
    // The first reply leaves out the counts and the list, which then read as 0 and empty. The
    // second mixes types: 202101.7 becomes 202101, the text "12" becomes 12, and the number 7
    // among the ids becomes the text "7".
    const std::vector<Case> cases = {
        {R"({"lastResetWeekId":202101,"nextClaimDate":1610323200})", 202101, 0, 0, 1610323200, {}},
        {R"({"lastResetWeekId":202101.7,"nextClaimDate":2200000000.9,"numOpponents":4.9,"numMatches":"12",)"
         R"("wonAgainstOpponentIds":["a",7]})",
         202101, 4, 12, 2200000000, {"a", "7"}},
    };
    for (const auto& c : cases) {
        auto data = WeeklyResetData::fromReply(Json::parse(c.reply).value());
        EXPECT_EQ(data->lastResetWeekId(), c.week) << c.reply;
        EXPECT_EQ(data->nextClaimDate(), c.claim) << c.reply;
        EXPECT_EQ(data->numOpponents(), c.opponents) << c.reply;
        EXPECT_EQ(data->numMatches(), c.matches) << c.reply;
        EXPECT_EQ(data->wonAgainstOpponentIds(), c.won) << c.reply;
    }
}

class BestWeeklyScoreFollowTest : public test::CoreFixture {
protected:
    // The duplicate registration is recognised by its log line, so the logger is set up for each
    // test and reset in the destructor, leaving no levels behind for other tests.
    BestWeeklyScoreFollowTest() { Logger::init(LogLevel::INFO, LogLevel::ERROR); }
    ~BestWeeklyScoreFollowTest() override { Logger::reset(); }
    static std::shared_ptr<TextField> field() { return std::make_shared<TextField>(); }
};

TEST_F(BestWeeklyScoreFollowTest, FieldsShowTheScoreAtOnceAndFollowThePlayer) {
    EXPECT_EQ(BestWeeklyScoreUIManager::getCount(), 0);
    BestWeeklyScoreUIManager::setBestWeeklyScore(1240);
    auto late = field();
    BestWeeklyScoreUIManager::addInstance(late);
    EXPECT_EQ(late->text(), "1,240") << "a field registered after the score shows it at once";

    // The score now arrives by the signal alone, without a call to the manager.
    User::bestWeeklyScoreChanged().dispatch(1500);
    EXPECT_EQ(late->text(), "1,500");

    // The marker text makes a rewrite visible: had the equal score been written again, the field
    // would read "1,500".
    late->setText("edited");
    BestWeeklyScoreUIManager::setBestWeeklyScore(1500);
    EXPECT_EQ(late->text(), "edited") << "an equal score rewrites nothing";

    BestWeeklyScoreUIManager::addInstance(late);
    EXPECT_EQ(BestWeeklyScoreUIManager::getCount(), 1);
    EXPECT_EQ(late->text(), "1,500") << "registering again rewrites every field";
    bool warned = false;
    for (const auto& line : console) warned |= line.find("adding twice the same element") != std::string::npos;
    EXPECT_TRUE(warned);

    BestWeeklyScoreUIManager::removeInstance(late);
    EXPECT_EQ(BestWeeklyScoreUIManager::getCount(), 0);
    // The removed field keeps its last text, since new scores no longer reach it.
    BestWeeklyScoreUIManager::setBestWeeklyScore(7);
    EXPECT_EQ(late->text(), "1,500");
}

}  // namespace
}  // namespace qx
