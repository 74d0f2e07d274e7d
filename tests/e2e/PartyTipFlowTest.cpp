#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game.h"
#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "platform/DeviceProfile.h"
#include "profile/ProfileController.h"
#include "server/IPartyService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserCounterController.h"
#include "support/WindowKeys.h"
#include "support/WindowState.h"

namespace qx::test {
namespace {

// The first-party tip over home in the app as the run command starts it: a player who has played
// five games, never opened the party list and wants to see the type of today's party.
class PartyTipFlowTest : public LocalServerFixture {
protected:
    // Signed in on that profile, at home, the app hearing the window's keys.
    void startOn(const std::string& profile) {
        _device = std::make_unique<DeviceProfileScope>(profile);
        useWindow();
        createAccount();
        ASSERT_NO_FATAL_FAILURE(startSignedIn());
        ASSERT_TRUE(until([&] { return current<HomeScreen>() != nullptr; }));
        for (int i = 0; i < 5; ++i) UserCounterController::instance().incrementCounter(HomeScreen::PLAYED_COUNTER);
        auto user = SessionProxy::instance().currentUser();
        ASSERT_TRUE(user && dailyParty());
        ASSERT_FALSE(user->hasFlag(HomeScreen::PARTY_BUTTON_HIT_FLAG));
        user->updatePartyTypesToNotifyAndDisplay({}, {dailyParty()->badgeId()}, true);
        run(1000);
    }
    // Home again (a new stay), with the tip faded in.
    std::shared_ptr<HomeScreen> homeWithTip() {
        ProfileController::instance()->showUserProfile();
        EXPECT_TRUE(until([&] { return current<HomeScreen>() == nullptr; }));
        run(1500);
        Game::current()->showMainScreen();
        std::shared_ptr<HomeScreen> home;
        EXPECT_TRUE(untilPastInterstitials([&] {
            home = current<HomeScreen>();
            return home && home->partyTip();
        })) << currentScreenName() << ", the party of interest: "
            << (IPartyService::installed() && IPartyService::installed()->getOpenPartyImInterestedIn() ? "one" : "none");
        run(1500);
        return home && home->partyTip() ? home : nullptr;
    }

    std::unique_ptr<DeviceProfileScope> _device;
};

TEST_F(PartyTipFlowTest, OnAndroidATapOrTheBackKeyClosesTheTipAndHomeStays) {
    ASSERT_NO_FATAL_FAILURE(startOn("android"));
    for (const std::string way : {"tap", "back"}) {
        SCOPED_TRACE(way);
        auto home = homeWithTip();
        ASSERT_TRUE(home);
        screenshot(shotName("party-tip-" + way));
        if (way == "tap")
            click(home);
        else
            ASSERT_TRUE(WindowKeys::press(WindowKeys::Key::Escape));
        run(500);
        EXPECT_FALSE(home->partyTip());
        EXPECT_EQ(current<HomeScreen>(), home);
        EXPECT_FALSE(WindowState::minimized()) << "the back key went to the tip, not to the system";
    }
}

// The tap that brings home (here the profile's back button, as a result's home button or an
// interstitial's close) is not a tap on the tip that home then shows: the tip stays until the next.
TEST_F(PartyTipFlowTest, TheTapThatBringsHomeLeavesTheTipItBrings) {
    ASSERT_NO_FATAL_FAILURE(startOn("iphone"));
    ProfileController::instance()->showUserProfile();
    ASSERT_TRUE(until([&] { return current<HomeScreen>() == nullptr; }));
    run(1500);
    ASSERT_TRUE(press(onScreen("backButton"))) << currentScreenName();
    std::shared_ptr<HomeScreen> home;
    ASSERT_TRUE(untilPastInterstitials([&] { return (home = current<HomeScreen>()) != nullptr; }));
    run(1500);
    EXPECT_TRUE(home->partyTip()) << "the back button's tap took the tip away as it came";
    click(home);
    run(500);
    EXPECT_FALSE(home->partyTip()) << "the next tap closes it";
}

}  // namespace
}  // namespace qx::test
