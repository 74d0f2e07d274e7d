#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCategory.h"
#include "server/UserCounterController.h"
#include "server/UserStatusService.h"
#include "support/FakeGameHost.h"
#include "support/FakeHttpTransport.h"
#include "support/FakeMasteryManager.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

constexpr double kUserCategoryNow = 1'797'400'000;

// Player "me" signed in with a game host, warnings printed to the console.
class UserCategoryTest : public test::ServerFixture {
protected:
    UserCategoryTest() {
        loop().setEpochMs(kUserCategoryNow * 1000);
        Logger::init(LogLevel::WARN, LogLevel::ERROR);
        signIn("me", "token-me");
        user = SessionProxy::create()->getUser();
    }

    void countSessions(int n) {
        for (int i = 0; i < n; ++i) UserCounterController::instance().incrementCounter("counter_numSessions");
    }
    bool warned(const std::string& text) const {
        for (const auto& line : console)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    test::FakeGameHost host;
    test::FakeHttpTransport http;
    test::FakeMasteryManager mastery;
    std::shared_ptr<User> user;
};

TEST_F(UserCategoryTest, TheCategoryFollowsTheFlagsInTheirOrder) {
    struct Case {
        const char* name;
        Value flags;
        int xp;
        UserCategory category;
        UserCategory tracking;
    };
    const Value returning = Value::object({{"isQX2ReturningFromQX1", true}});
    const std::vector<Case> cases = {
        {"returning, 500 points", returning, 500, UserCategory::LAPSED_HIGH_ENGAGED, UserCategory::LAPSED_HIGH_ENGAGED},
        {"returning, 499 points", returning, 499, UserCategory::LAPSED_LOW_ENGAGED, UserCategory::LAPSED_LOW_ENGAGED},
        {"active", Value::object({{"isQX2ActiveFromQX1", 1}, {"isNewUserQX2", 1}}), 0, UserCategory::ACTIVE,
         UserCategory::ACTIVE},
        {"new", Value::object({{"isNewUserQX2", 1}, {"isQX2ActiveFromQX1", 0}}), 0, UserCategory::NEW_USER,
         UserCategory::NEW_USER},
        {"onboarded and returning", Value::object({{"ftueCompleted", kUserCategoryNow}, {"isQX2ReturningFromQX1", true}}), 800,
         UserCategory::EARLY, UserCategory::LAPSED_HIGH_ENGAGED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user->setFlags(c.flags);
        mastery.globalXp = c.xp;
        EXPECT_EQ(UserCategory::getUserCategory().toString(), c.category.toString());
        EXPECT_EQ(UserCategory::getTrackingUserCategory().toString(), c.tracking.toString());
    }
    EXPECT_FALSE(warned("UNDEFINED"));
}

TEST_F(UserCategoryTest, AfterTheOnboardingTheSixthCountedSessionMakesAVeteranOnceAndForAll) {
    user->setFlag("ftueCompleted", kUserCategoryNow);
    countSessions(5);
    EXPECT_EQ(UserCategory::getUserCategory(), UserCategory::EARLY);
    EXPECT_FALSE(UserStatusService::getVeteran());

    countSessions(1);
    EXPECT_EQ(UserCategory::getUserCategory(), UserCategory::VETERAN);
    EXPECT_EQ(fakes.storage->loadObject("me_veteran"), Value(static_cast<std::int64_t>(kUserCategoryNow))) << "set locally";
    EXPECT_EQ(user->getFlagValue("veteran"), Value(static_cast<std::int64_t>(kUserCategoryNow))) << "and as a user flag";

    UserCounterController::instance().resetCounter("counter_numSessions");
    EXPECT_EQ(UserCategory::getUserCategory(), UserCategory::VETERAN) << "the counter is no longer read";
    EXPECT_TRUE(UserCategory::isFTUEComplete());
}

TEST_F(UserCategoryTest, WithoutAnyFlagThePlayerIsTreatedAsEarlyWithAWarning) {
    EXPECT_EQ(UserCategory::getUserCategory(), UserCategory::EARLY);
    EXPECT_TRUE(warned("UserCategory is UNDEFINED, TREATING as EARLY"));
}

TEST_F(UserCategoryTest, WithoutTheGameObjectThereIsNoPlayer) {
    IGameHost::install(nullptr);
    EXPECT_EQ(UserCategory::getUserCategory(), UserCategory::NO_USER);
    EXPECT_FALSE(UserCategory::isFTUEComplete());
}

TEST_F(UserCategoryTest, TheEarlyMarkIsKeptUntilRecomputed) {
    user->setFlag("ftueCompleted", kUserCategoryNow);
    user->setFlag("veteran", kUserCategoryNow);
    EXPECT_TRUE(UserCategory::isEarly()) << "true before the first computation, even for a veteran";
    UserStatusService::onQuavixUserDataUpdated();
    EXPECT_FALSE(UserCategory::isEarly());
    user->setFlags(Value::object({{"isNewUserQX2", true}}));
    fakes.storage->files.clear();
    UserStatusService::purge();
    EXPECT_TRUE(UserCategory::isEarly());
}

TEST_F(UserCategoryTest, TheSetIsClosed) {
    EXPECT_EQ(UserCategory::values().size(), 8u);
    EXPECT_EQ(UserCategory::LAPSED_LOW_ENGAGED.toString(), "LAPSED_LOW_ENGAGED");
    const Either further = UserCategory::create("RETURNING");
    ASSERT_TRUE(further.isLeft());
    EXPECT_EQ(further.getLeft(), Value("UserCategory is locked"));
}

}  // namespace
}  // namespace qx
