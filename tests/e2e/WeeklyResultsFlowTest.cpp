#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "results/ResetWeeklyScoreAnimation.h"
#include "results/WeeklyResetData.h"
#include "server/ProfileService.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/navigation/ScreenManager.h"
#include "welcome/CredentialField.h"
#include "welcome/SignUpScreen.h"
#include "welcome/WelcomeScreen.h"

namespace qx::test {
namespace {

class WeeklyResultsFlowTest : public LocalServerFixture {
protected:
    int answered(const std::string& path) const {
        int n = 0;
        for (const std::string& line : serverLog) n += line == "POST " + path + " -> 200 ok" ? 1 : 0;
        return n;
    }
    std::string heard() const {
        std::string out;
        for (const auto& line : serverLog) out += line + "\n";
        return out;
    }
};

TEST_F(WeeklyResultsFlowTest, TheClosedWeekIsCollectedAndThePowerUpsFollowTheServer) {
    ASSERT_TRUE(startApp());
    auto welcome = current<WelcomeScreen>();
    ASSERT_TRUE(welcome) << currentScreenName();
    welcome->emailField()->showText("weekly@example.com");
    ASSERT_TRUE(tap("emailLoginButton"));
    ASSERT_TRUE(until([&] { return current<SignUpScreen>() != nullptr; })) << currentScreenName();
    run(500);
    ASSERT_TRUE(tap("confirmButton"));
    ASSERT_TRUE(until([&] { return current<HomeScreen>() && ProfileService::me(); })) << currentScreenName();
    const std::string userId = ProfileService::me()->id().value_or("");
    const auto user = SessionProxy::instance().currentUser();
    ASSERT_TRUE(user);

    // The week's result, as the player object fetches it.
    bool fetched = false;
    ServerCallManager::instance().getWeeklyResetData()->onSuccess([&](const Value& reply) {
        user->processWeeklyResetData(reply);
        fetched = true;
    });
    ASSERT_TRUE(until([&] { return fetched; })) << heard();
    ASSERT_TRUE(user->weeklyResetData());

    ASSERT_TRUE(currentScreenManager()->showResetWeeklyScoreAnimation());
    ASSERT_TRUE(until([&] {
        auto screen = current<ResetWeeklyScoreAnimation>();
        return screen && screen->buttonActive();
    })) << currentScreenName();
    ASSERT_TRUE(tap("actionButton.button"));
    ASSERT_TRUE(until([&] { return answered("api/v3/pvp/weeklyreset/collect") == 1; })) << heard();
    ASSERT_TRUE(until([&] { return current<ResetWeeklyScoreAnimation>() == nullptr; })) << "nobody beaten: it leaves";

    EXPECT_EQ(user->powerups(), serverState()["players"][userId]["powerups"].get<int>());
    ASSERT_TRUE(user->weeklyResetData());
    EXPECT_EQ(user->lastResetWeekId(), static_cast<int>(user->weeklyResetData()->lastResetWeekId()));
    ASSERT_TRUE(serverState()["weeklyCollected"].contains(userId)) << "the closed week is collected";
    EXPECT_LT(serverState()["weeklyCollected"][userId].get<std::uint32_t>(), user->weeklyResetData()->lastResetWeekId());
}

}  // namespace
}  // namespace qx::test
