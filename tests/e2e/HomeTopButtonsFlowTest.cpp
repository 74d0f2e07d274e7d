#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/value/ClassName.h"
#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "home/HomeScreenTransition.h"
#include "home/PvpListNotification.h"
#include "platform/display/TextField.h"
#include "server/ProfileService.h"
#include "support/RecordingScreen.h"
#include "welcome/SignUpScreen.h"
#include "welcome/WelcomeScreen.h"

namespace qx::test {
namespace {

// The home screen's top bar and buttons, the app against the local server.
class HomeTopButtonsFlowTest : public LocalServerFixture {
protected:
    std::shared_ptr<HomeScreen> home() const { return current<HomeScreen>(); }
    std::string heard() const {
        std::string out;
        for (const auto& line : serverLog) out += line + "\n";
        return out;
    }
    std::string coins() const {
        auto h = home();
        auto field = h ? h->topAnchor()->getDescendantAs<TextField>("userCoinAmount") : nullptr;
        return field ? field->text() : "<none>";
    }
};

TEST_F(HomeTopButtonsFlowTest, AfterSignUpTheNewGameButtonOpensTheCreateGameScreenAndTheRevealOpensHomeAtTheNextStart) {
    ASSERT_TRUE(startApp());
    // The create-game screen under its registered name, a stand-in while none is linked.
    if (!ClassName::isRegistered("CreateGameScreen")) standIns().screen("CreateGameScreen");
    auto welcome = current<WelcomeScreen>();
    ASSERT_TRUE(welcome) << currentScreenName();
    welcome->emailField()->showText("top@example.com");
    ASSERT_TRUE(tap("emailLoginButton"));
    ASSERT_TRUE(until([&] { return current<SignUpScreen>() != nullptr; })) << currentScreenName();
    run(500);
    ASSERT_TRUE(tap("confirmButton"));
    ASSERT_TRUE(until([&] { return home() && ProfileService::me(); })) << currentScreenName() << "\n" << heard();
    const std::string userId = ProfileService::me()->id().value_or("");
    run(1000);
    const std::string cash = std::to_string(serverState()["players"][userId]["cash"].get<int>());
    EXPECT_EQ(coins(), cash);
    // A new player has never opened the party hub: the server's flags say so.
    EXPECT_FALSE(serverState()["players"][userId]["flags"].contains("PartyButtonHit"));
    EXPECT_TRUE(home()->newNotification().isPlaying());

    ASSERT_TRUE(tap("homeGirl"));
    ASSERT_TRUE(until([&] { return currentScreenName() == "CreateGameScreen"; })) << currentScreenName();
    currentScreenManager()->showPreviousScreen();
    ASSERT_TRUE(until([&] { return home() != nullptr; })) << currentScreenName();
    EXPECT_EQ(coins(), cash);

    // The next start shows home from the stored player behind the intro's reveal.
    run(2000);
    stopApp();
    ASSERT_TRUE(startApp());
    ASSERT_TRUE(until([&] { return home() && !home()->transition().isTransitionPending(); })) << currentScreenName();
    EXPECT_FALSE(home()->transition().introAnimationForeground()) << "the black cover is gone";
    EXPECT_EQ(home()->mask(), nullptr);
    ASSERT_TRUE(until([&] { return coins() == cash; })) << coins() << "\n" << heard();
}

}  // namespace
}  // namespace qx::test
