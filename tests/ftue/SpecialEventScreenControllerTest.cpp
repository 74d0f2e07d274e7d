#include <gtest/gtest.h>

#include <memory>

#include "core/util/TimeUtil.h"
#include "core/value/Value.h"
#include "ftue/SpecialEventScreenController.h"
#include "server/ISpecialEventScreenController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/CoreFixture.h"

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
    EXPECT_EQ(ISpecialEventScreenController::installed(), &controller);
    EXPECT_FALSE(controller.hasPendingSpecialEvent()) << "no weekly reset data";
    struct Case {
        int week;
        bool pending;
    };
    for (const Case& c : {Case{202650, true}, Case{202552, true}, Case{202651, false}, Case{202652, false}}) {
        user->processWeeklyResetData(Value::object({{"lastResetWeekId", c.week}, {"nextClaimDate", 1797500000}}));
        EXPECT_EQ(controller.hasPendingSpecialEvent(), c.pending) << c.week;
    }
    user->processWeeklyResetData();
    EXPECT_FALSE(controller.hasPendingSpecialEvent()) << "the data dropped";
}

}  // namespace
}  // namespace qx
