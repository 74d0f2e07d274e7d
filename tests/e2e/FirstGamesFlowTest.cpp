#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "e2e/LocalServerFixture.h"
#include "ftue/SpecialEventScreenController.h"
#include "home/HomeScreen.h"
#include "home/PvpList.h"
#include "pvp/PvPStatus.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "welcome/CredentialField.h"
#include "welcome/SignUpScreen.h"
#include "welcome/WelcomeScreen.h"

namespace qx::test {
namespace {

// A new player's first games in the app as scripts/run-app.sh starts it with the bundled server.
class FirstGamesFlowTest : public LocalServerFixture {
protected:
    // The games that the home list shows, by the opponent's id.
    static std::vector<std::string> homeGames() {
        std::vector<std::string> out;
        auto* screens = currentScreenManager();
        auto home = screens ? std::dynamic_pointer_cast<HomeScreen>(screens->getCurrentScreen()) : nullptr;
        if (home && home->pvpList())
            for (const auto& cell : home->pvpList()->listDefinitions())
                if (cell.pvpStatus) out.push_back(cell.pvpStatus->getOpponentId());
        return out;
    }
    static std::string joined(const std::vector<std::string>& ids) {
        std::string out;
        for (const auto& id : ids) out += (out.empty() ? "" : ",") + id;
        return out;
    }
    // On the welcome screen: the address typed, "Sign in", then "Create account".
    void createAccountByEmail(const std::string& email) {
        auto welcome = current<WelcomeScreen>();
        ASSERT_TRUE(welcome) << currentScreenName();
        welcome->emailField()->showText(email);
        ASSERT_TRUE(tap("emailLoginButton"));
        ASSERT_TRUE(until([&] { return current<SignUpScreen>() != nullptr; })) << currentScreenName();
        run(500);
        ASSERT_TRUE(tap("confirmButton"));
    }
};

TEST_F(FirstGamesFlowTest, ANewAccountGoesThroughTheOnboardingAndOwnsThePlaylistItPlayed) {
    ASSERT_TRUE(startApp());
    EXPECT_EQ(firstEditionNoticeOver, std::vector<std::string>{"WelcomeScreen"}) << "the notice greets the run";
    ASSERT_NO_FATAL_FAILURE(createAccountByEmail("first@example.com"));
    std::string picked;
    ASSERT_NO_FATAL_FAILURE(playTheOnboardingRound(&picked));
    const auto user = SessionProxy::instance().getUser();
    ASSERT_TRUE(user);
    const auto owned = user->getUserPlaylistIds();
    EXPECT_FALSE(owned.empty()) << "the onboarding granted the player's playlists";
    EXPECT_NE(std::find(owned.begin(), owned.end(), picked), owned.end()) << picked;
    screenshot("first-games-home");
    ADD_FAILURE() << "home games: " << joined(homeGames()) << " ftue "
                  << SpecialEventScreenController::instance()->ftueCurrentStateName() << "\n"
                  << heard();
}

}  // namespace
}  // namespace qx::test
