/*
 * Presses Escape in the app's window under a chosen device profile and checks which screen, popup
 * or window state follows. A test first calls startOn, then brings up screens with open and sends
 * the key with escape. These helpers assert inside themselves, and a fatal failure there leaves
 * just the helper, so the tests wrap the calls in ASSERT_NO_FATAL_FAILURE to stop as well. Pauses
 * after a change of screen let it settle before the next key.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/Game.h"
#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "party/hub/PartyFTUEScreen.h"
#include "party/hub/PartyListScreen.h"
#include "party/logic/PartyManager.h"
#include "profile/ProfileController.h"
#include "profile/screens/ProfileScreen.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "settings/SettingsController.h"
#include "settings/screens/NotificationsSettings.h"
#include "settings/screens/SettingsScreen.h"
#include "shop/ShopController.h"
#include "support/WindowKeys.h"
#include "support/WindowState.h"

namespace qx::test {
namespace {

// Escape pressed in the game window, as the run command starts the app: the back key of the
// android profile, none on the others.
class BackKeyFlowTest : public LocalServerFixture {
protected:
    // Signed in on that profile, at home, the app hearing the window's keys.
    void startOn(const std::string& profile) {
        // Set before the app starts, so that it starts on this profile, and kept in a member
        // because a local scope would end with this function.
        _device = std::make_unique<DeviceProfileScope>(profile);
        useWindow();
        createAccount();
        ASSERT_NO_FATAL_FAILURE(startSignedIn());
        ASSERT_TRUE(until([&] { return current<HomeScreen>() != nullptr; }));
        run(1000);
    }
    // Opens a screen as the app does and waits until it shows and has settled.
    void open(const std::string& what, const std::function<void()>& show, const std::function<bool()>& shown) {
        show();
        ASSERT_TRUE(untilPastInterstitials(shown)) << what << ": " << currentScreenName();
        run(1500);
    }
    static void escape() { ASSERT_TRUE(WindowKeys::press(WindowKeys::Key::Escape)) << "the app has a window"; }

    // Outlives the test body and TearDown, as it goes with the fixture object.
    std::unique_ptr<DeviceProfileScope> _device;
};

TEST_F(BackKeyFlowTest, OnAndroidEscapeRunsTheBackActionOfEachScreen) {
    ASSERT_NO_FATAL_FAILURE(startOn("android"));
    auto user = SessionProxy::instance().currentUser();
    ASSERT_TRUE(user);
    const auto isHome = [&] { return current<HomeScreen>() != nullptr; };
    // One row of the table: show opens the screen, shown tells that it is up, and back is polled
    // after the key. The name serves the failure messages alone.
    struct Case {
        const char* screen;
        std::function<void()> show;
        std::function<bool()> shown;
        // Where the back key leads.
        std::function<bool()> back;
    };
    const Case cases[] = {
        // A screen whose header has a back button: its action, back to the previous screen.
        {"shop", [] { ShopController::instance()->openCashShop("home"); },
         [&] { return currentScreenName() == "ShopCoinsScreen"; }, isHome},
        {"profile", [] { ProfileController::instance()->showUserProfile(); },
         [&] { return current<ProfileScreen>() != nullptr; }, isHome},
        {"settings", [] { SettingsController::instance().showSettingsScreen(); },
         [&] { return current<SettingsScreen>() != nullptr; }, isHome},
        // The party introduction registers nothing: the key leads home.
        {"party intro", [] { PartyManager::showPartyList(); }, [&] { return current<PartyFTUEScreen>() != nullptr; },
         isHome},
        {"party list",
         [&] {
             // The same call as in the party intro row leads to the list once this flag is set, so
             // this row must come after that one.
             user->setFlag("PartyButtonHit", true);
             PartyManager::showPartyList();
         },
         [&] { return current<PartyListScreen>() != nullptr; }, isHome},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ASSERT_NO_FATAL_FAILURE(open(c.screen, c.show, c.shown));
        ASSERT_NO_FATAL_FAILURE(escape());
        // Not fatal, so that a screen whose back action fails does not keep the following rows
        // from running.
        EXPECT_TRUE(until(c.back)) << currentScreenName();
        run(1000);
    }

    // A screen opened from another goes back to it; a popup is closed by the key first.
    ASSERT_NO_FATAL_FAILURE(open("settings", [] { SettingsController::instance().showSettingsScreen(); },
                                 [&] { return current<SettingsScreen>() != nullptr; }));
    // Opened on top of settings, which is what the last key press of this test must return to.
    ASSERT_NO_FATAL_FAILURE(open("notifications", [] { SettingsController::instance().showNotificationsSettings(); },
                                 [&] { return current<NotificationsSettings>() != nullptr; }));
    // With the popup over the notifications screen, two presses are needed: the first completes
    // this future as a failure and leaves the screen alone, the second goes back to settings.
    FuturePtr answered = currentScreenManager()->showTwoButtonPopupWithFuture("title", "text");
    run(1000);
    ASSERT_NO_FATAL_FAILURE(escape());
    // Fatal, because the outcome checked next means something only once the future is complete.
    ASSERT_TRUE(until([&] { return answered->isComplete(); }));
    EXPECT_TRUE(answered->isFailure()) << "the back key is no yes";
    EXPECT_TRUE(current<NotificationsSettings>()) << currentScreenName();
    run(1000);
    ASSERT_NO_FATAL_FAILURE(escape());
    EXPECT_TRUE(until([&] { return current<SettingsScreen>() != nullptr; })) << currentScreenName();
}

TEST_F(BackKeyFlowTest, OnAndroidEscapeAtHomeMovesTheAppToTheBackgroundAndItComesBackOnItsState) {
    ASSERT_NO_FATAL_FAILURE(startOn("android"));
    // Holding the pointer keeps this home screen alive, so its address can't be reused and the
    // comparison at the end proves that it is the same object.
    const auto home = current<HomeScreen>();
    ASSERT_TRUE(home);
    Stage& device = *stage;
    // Without a positive rate to start from, the zero expected in the background would prove
    // nothing.
    ASSERT_GT(device.frameRate(), 0);
    ASSERT_NO_FATAL_FAILURE(escape());
    EXPECT_TRUE(WindowState::minimized()) << "the system takes the back key the app leaves it";
    run(1000);
    EXPECT_EQ(device.frameRate(), 0) << "the app's background steps ran";
    // Counted once the app is in the background, so refreshes made during the start are left out:
    // with 2 answered so far, the return must bring a third.
    const int refreshes = answered("api/v3/me/refresh");

    ASSERT_TRUE(WindowState::restore());
    EXPECT_FALSE(WindowState::minimized());
    EXPECT_TRUE(until([&] { return device.frameRate() > 0; })) << "the foreground steps ran";
    EXPECT_TRUE(until([&] { return answered("api/v3/me/refresh") > refreshes; })) << "and brought the player's data up to date";
    run(1000);
    EXPECT_EQ(current<HomeScreen>(), home) << "the same home, on its state";
}

TEST_F(BackKeyFlowTest, OnAnIPhoneEscapeIsNoKeyOfTheDevice) {
    ASSERT_NO_FATAL_FAILURE(startOn("iphone"));
    ASSERT_NO_FATAL_FAILURE(open("settings", [] { SettingsController::instance().showSettingsScreen(); },
                                 [&] { return current<SettingsScreen>() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(escape());
    // That nothing happens can't be polled for, as until would succeed at once on the screen
    // already showing; a fixed time has to pass before the check.
    run(3000);
    EXPECT_TRUE(current<SettingsScreen>()) << currentScreenName();
    // Nor at home: the app stays in the foreground.
    ASSERT_NO_FATAL_FAILURE(open("home", [] { Game::current()->showMainScreen(); },
                                 [&] { return current<HomeScreen>() != nullptr; }));
    // The same key that minimizes the window from home on the android profile.
    ASSERT_NO_FATAL_FAILURE(escape());
    run(1000);
    EXPECT_FALSE(WindowState::minimized());
}

}  // namespace
}  // namespace qx::test
