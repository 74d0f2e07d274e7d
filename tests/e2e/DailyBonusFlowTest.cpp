/*
 * Checks that the daily-bonus calendar is loaded at start and fetched again by itself once the
 * next card comes due. A first run signs in and stores the session; with the app stopped, the
 * server's calendar is rewritten so that a card falls due in 30 s, and a second run waits for it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "dailyBonus/DailyBonus.h"
#include "dailyBonus/DailyBonusController.h"
#include "e2e/LocalServerFixture.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx::test {
namespace {

class DailyBonusFlowTest : public LocalServerFixture {
protected:
    // Null both without a user and without a calendar, so it can be polled from the moment the app
    // starts.
    static DailyBonusPtr heldCalendar() {
        const auto user = SessionProxy::instance().currentUser();
        return user ? user->getDailyBonus() : nullptr;
    }
};

TEST_F(DailyBonusFlowTest, TheCalendarArrivesAtStartAndAgainWhenTheRewardTimeComes) {
    createAccount();
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    ASSERT_TRUE(until([] { return heldCalendar() != nullptr; })) << heard();
    const std::string userId = SessionProxy::instance().currentUser()->getUserId();
    run(2000);  // the stored player and profile are written
    stopApp();

    // Today's card was claimed; the next one comes in 30 s.
    const auto now = static_cast<std::int64_t>(serverClock.nowMs() / 1000);
    // The server clock counts milliseconds while the calendar's dates are in seconds.
    editServerState([&](localserver::Json& state) {
        state["dailyBonus"][userId] = {{"month", 0},
                                       {"claimed", localserver::Json::array({{{"cash", 100}}})},
                                       {"nextRewardDate", now + 30},
                                       {"deadline", now + 30 + 86400},
                                       {"hasBrokenStreak", false},
                                       {"lastUpdateDate", now}};
    });
    ASSERT_TRUE(startApp());
    // No sign-in this time: the player stored by the first run is restored.
    ASSERT_TRUE(until([] { return heldCalendar() != nullptr; })) << heard();
    const DailyBonusPtr atStart = heldCalendar();
    EXPECT_EQ(atStart->calendar().size(), 28u);
    // Day indexes start at 0, so with one card claimed the current day is 1.
    EXPECT_EQ(atStart->currentDayIndex(), 1);
    EXPECT_EQ(atStart->getRewardToGrant(), nullptr) << "nothing due before the reward time";
    ASSERT_TRUE(DailyBonusController::instance());
    EXPECT_EQ(DailyBonusController::instance()->nextRewardTime(), now + 30);

    // Counted beforehand so that the fetch made at start does not satisfy the wait. The limit of
    // 40000 ms leaves 10 s beyond the 30 s until the card is due.
    const int gets = answered("api/v3/daily-bonus/get");
    ASSERT_TRUE(until([&] { return answered("api/v3/daily-bonus/get") > gets && heldCalendar() != atStart; }, 40000))
        << heard();
    const DailyBonusPtr fetched = heldCalendar();
    EXPECT_EQ(fetched->lastUpdateTimestamp(), now + 30);
    ASSERT_TRUE(fetched->getRewardToGrant()) << "the next card is due";
    EXPECT_EQ(fetched->getRewardToGrant()->dayIndex(), 1);
    EXPECT_TRUE(fetched->calendar()[1]->isTodaysItem());
}

}  // namespace
}  // namespace qx::test
