/*
 * Checks two pieces of the controller's date logic without opening a screen: when a weekly reset
 * counts as pending, and where the session's next bonus time goes after an award. Both are
 * measured against a fixed server clock.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/util/TimeUtil.h"
#include "core/value/Value.h"
#include "ftue/SpecialEventScreenController.h"
#include "server/ISpecialEventScreenController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/CoreFixture.h"
#include "support/FakeDailyBonusController.h"

namespace qx {
namespace {

class SpecialEventScreenControllerTest : public test::CoreFixture {
protected:
    SpecialEventScreenControllerTest() {
        SessionProxy::instance().setUser(user);
        // 2026-12-16, a Wednesday of ISO week 202651.
        TimeUtil::setServerTime(1797400000);
    }
    std::shared_ptr<User> user = std::make_shared<User>();
};

TEST_F(SpecialEventScreenControllerTest, TheWeeklyResetWaitsWhileItsWeekIsBeforeTheServerClocksWeek) {
    SpecialEventScreenController controller;
    // Constructing the controller is enough to make it the installed one.
    EXPECT_EQ(ISpecialEventScreenController::installed(), &controller);
    EXPECT_FALSE(controller.hasPendingSpecialEvent()) << "no weekly reset data";
    struct Case {
        int week;
        bool pending;
    };
    // Only a week before 202651 is pending. 202552 belongs to the year before and is still lower;
    // the current week and a later one are not due.
    for (const Case& c : {Case{202650, true}, Case{202552, true}, Case{202651, false}, Case{202652, false}}) {
        user->processWeeklyResetData(Value::object({{"lastResetWeekId", c.week}, {"nextClaimDate", 1797500000}}));
        EXPECT_EQ(controller.hasPendingSpecialEvent(), c.pending) << c.week;
    }
    user->processWeeklyResetData();
    EXPECT_FALSE(controller.hasPendingSpecialEvent()) << "the data dropped";
}

TEST_F(SpecialEventScreenControllerTest, AnAwardedBonusMovesTheNextCardToTheServersTimeElseADayOn) {
    SpecialEventScreenController controller;
    test::FakeDailyBonusController bonus;
    struct Case {
        const char* name;
        double sessionTime;
        double serverNext;  // the controller's next reward time; -1 unknown
        double after;
    };
    const double now = TimeUtil::serverTime();
    // The server's time wins when it lies ahead: in the first case a day after the missed card
    // would still be two days in the past. In the last two cases it is not ahead (now - 60) or
    // unknown (-1), so a day is added to the session's time: now - 60 + 86400.
    const Case cases[] = {
        // A card missed days ago, revived and claimed: the server's next card is tomorrow, not a
        // day after the missed one.
        {"after missed days", now - 3 * 86400, now + 86400 - 60, now + 86400 - 60},
        {"today's card", now - 60, now + 86400 - 60, now + 86400 - 60},
        {"no answer from the server", now - 60, now - 60, now - 60 + 86400},
        {"nothing known", now - 60, -1, now - 60 + 86400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionProxy::instance().dailyBonusTimestamp = c.sessionTime;
        bonus.next = c.serverNext;
        // Reads the session time and the fake's next time set just above, and writes its result
        // back to the same session field.
        controller.dailyBonusAwarded();
        EXPECT_DOUBLE_EQ(SessionProxy::instance().dailyBonusTimestamp, c.after);
    }
}

}  // namespace
}  // namespace qx
