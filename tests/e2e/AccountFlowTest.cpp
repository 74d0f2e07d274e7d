#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "core/sdk/Vono.h"
#include "server/AccountService.h"
#include "server/MobileAuthController.h"
#include "server/ProfileService.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "e2e/LocalServerFixture.h"
#include "tracking/sdk/TrackingService.h"
#include "welcome/CredentialField.h"
#include "welcome/PasswordScreen.h"
#include "welcome/WelcomeScreen.h"

namespace qx::test {
namespace {

constexpr const char* EMAIL = "ann@example.com";
constexpr const char* PASSWORD = "secret-tune";

// The signed-out road and the signed-in starts, the app against the local server.
class AccountFlowTest : public LocalServerFixture {
protected:
    // Signs up by e-mail on the welcome and sign-up screens; returns the new player's id.
    std::string signUpNewPlayer() {
        EXPECT_TRUE(startApp());
        signUpByEmail(EMAIL);
        return ProfileService::me() ? ProfileService::me()->id().value_or("") : std::string();
    }
    int appCoins() const {
        auto user = SessionProxy::instance().getUser();
        return user ? user->cash() : -1;
    }
    int serverCoins(const std::string& userId) const { return serverState()["players"][userId]["cash"].get<int>(); }
};

TEST_F(AccountFlowTest, ASignUpByEmailIsStoredAndTheNextStartSignsInByItself) {
    const std::string userId = signUpNewPlayer();
    ASSERT_FALSE(userId.empty());
    ASSERT_TRUE(serverState()["accounts"].contains(userId));
    EXPECT_EQ(serverState()["accounts"][userId]["email"], EMAIL);
    EXPECT_EQ(appCoins(), serverCoins(userId));
    run(2000);  // the stored player and profile are written
    stopApp();

    const auto before = serverLog.size();
    ASSERT_TRUE(startApp());
    EXPECT_EQ(currentScreenName(), "HomeScreen");
    ASSERT_TRUE(ProfileService::me());
    EXPECT_EQ(ProfileService::me()->id(), userId);
    // The stored player loaded, with the token the server gave it.
    auto stored = SessionProxy::instance().getUser();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getUserId(), userId);
    EXPECT_FALSE(stored->serverToken().empty());
    // The home screen shows the stored player at once; the start's own refresh then brings the
    // server's data.
    const auto refreshed = [&] {
        for (auto i = before; i < serverLog.size(); ++i)
            if (serverLog[i] == "POST api/v3/me/refresh -> 200 ok") return true;
        return false;
    };
    EXPECT_TRUE(until(refreshed)) << "the signed-in start refreshed the stored player\n" << heard();
    // The server has answered; its reply reaches the app a moment later.
    EXPECT_TRUE(until([&] { return appCoins() == serverCoins(userId); })) << appCoins() << "\n" << heard();
}

TEST_F(AccountFlowTest, ALogoutAndALoginByEmailAndPasswordGiveBackTheSamePlayerAndCoins) {
    const std::string userId = signUpNewPlayer();
    ASSERT_FALSE(userId.empty());
    // The app installs no SDK account service (reported): the client's class, made here.
    AccountService accounts(&TrackingService::instance());
    FuturePtr password = accounts.updatePassword(PASSWORD);
    ASSERT_TRUE(until([&] { return password->isComplete(); }));
    ASSERT_TRUE(password->isSuccess());
    const int coins = serverCoins(userId);
    // Flag changes go to the server in batches every 5 s, and a logout drops those not yet sent:
    // the onboarding game's flag reaches the server first, as it does for a player on the way to
    // the log-out button (without it the next login starts the onboarding again).
    const auto serverFlags = [&] {
        const auto& player = serverState()["players"][userId];
        return player.contains("flags") ? player["flags"] : localserver::Json::object();
    };
    ASSERT_TRUE(until([&] { return serverFlags().contains("ftueChallengeCompleted"); })) << serverFlags().dump();

    FuturePtr out = Game::current()->logout(std::nullopt);
    ASSERT_TRUE(until([&] { return out->isComplete() && current<WelcomeScreen>() != nullptr; })) << currentScreenName();
    EXPECT_FALSE(ProfileService::me());

    current<WelcomeScreen>()->emailField()->showText(EMAIL);
    ASSERT_TRUE(tap("emailLoginButton"));
    ASSERT_TRUE(until([&] { return current<PasswordScreen>() != nullptr; })) << currentScreenName();
    run(500);
    current<PasswordScreen>()->passwordField()->showText(PASSWORD);
    ASSERT_TRUE(tap("confirmButton"));
    ASSERT_TRUE(arriveHome([] { return ProfileService::me() != nullptr; })) << currentScreenName();
    EXPECT_EQ(ProfileService::me()->id(), userId);
    EXPECT_EQ(appCoins(), coins);
}

}  // namespace
}  // namespace qx::test
