/*
 * Drives the sign-up of a new player on a device the local server places in France, checking when
 * the privacy consent appears and when it must not. Both tests set the country in the server state
 * before starting the app, then share one helper that accepts the popup and confirms the account.
 * From there the first test goes home and checks that no second consent comes up, while the second
 * follows the onboarding machine from the intro to the shop tip.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"
#include "e2e/LocalServerFixture.h"
#include "ftue/SpecialEventScreenController.h"
#include "ftue/screens/FTUEIntro.h"
#include "ftue/screens/FTUELoadingPlaylists.h"
#include "ftue/screens/FTUENewUserPickPlaylist.h"
#include "ftue/screens/FTUEPersonalizePlaylists.h"
#include "home/FTUEShopTip.h"
#include "home/HomeScreen.h"
#include "platform/display/Stage.h"
#include "practice/PracticeModeMachine.h"
#include "results/ResultScreen.h"
#include "server/UserStatusService.h"
#include "shop/vip/VipTrialOfferInterstitial.h"
#include "support/QuizFlowDriver.h"
#include "platform/display/MouseEvent.h"
#include "server/ProfileService.h"
#include "settings/DeviceConsentManager.h"
#include "settings/popups/GDPRConsentPopUp.h"
#include "welcome/CredentialField.h"
#include "welcome/SignUpScreen.h"
#include "welcome/WelcomeScreen.h"

namespace qx::test {
namespace {

// The privacy consent of a device, the app against the local server.
class ConsentFlowTest : public LocalServerFixture {
protected:
    // The cast gives null for a different popup just as for no popup or no screen manager, so a
    // null result says only that the consent is not the current popup.
    std::shared_ptr<PrivacyConsentPopUp> consentPopup() const {
        ScreenManager* screens = currentScreenManager();
        return screens ? std::dynamic_pointer_cast<PrivacyConsentPopUp>(screens->getCurrentPopUp()) : nullptr;
    }
    // ASSERT_TRUE returns from this helper alone. The recorded failure still reaches the test
    // through the ASSERT_NO_FATAL_FAILURE around acceptTheConsentAndSignUp.
    static void tapChild(const std::shared_ptr<DisplayObjectContainer>& root, const char* name) {
        auto child = root ? root->getChildByName(name) : nullptr;
        ASSERT_TRUE(child) << name;
        child->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    // On a device in France: the e-mail sign-up asks for the privacy consent first; the player
    // accepts it and confirms the new account.
    void acceptTheConsentAndSignUp() {
        // The location is an optional that is empty at first, so it has to be awaited before it is
        // dereferenced. "FR" is the country each test wrote into the server state.
        ASSERT_TRUE(until([] { return DeviceConsentManager::location().has_value(); }));
        EXPECT_EQ(*DeviceConsentManager::location(), "FR");
        auto welcome = current<WelcomeScreen>();
        ASSERT_TRUE(welcome) << currentScreenName();
        welcome->emailField()->showText("ann@example.com");
        ASSERT_TRUE(tap("emailLoginButton"));
        ASSERT_TRUE(until([&] { return consentPopup() != nullptr; })) << currentScreenName();
        // The shared pointer keeps the popup object alive through both taps, even if the second
        // one closes it.
        auto popup = consentPopup();
        EXPECT_EQ(ClassName::shortName(*popup), "GDPRConsentPopUp");
        EXPECT_EQ(current<SignUpScreen>(), nullptr) << "the sign-up waits for the consent";
        run(1000);
        tapChild(popup->clip(), "reportUser");
        tapChild(popup->clip(), "button");
        // No run() comes between the tap and these two checks, so the acceptance must be recorded
        // within the click's own dispatch, not on a later frame.
        EXPECT_TRUE(GDPRConsentPopUp::wasDisplayedAndAccepted());
        EXPECT_TRUE(DeviceConsentManager::instance().getDidAcceptGDPRPrivacy()) << "kept on the device before any account";
        ASSERT_TRUE(until([&] { return current<SignUpScreen>() != nullptr; })) << currentScreenName();
        run(500);
        ASSERT_TRUE(tap("confirmButton"));
    }
};

TEST_F(ConsentFlowTest, ADeviceInFranceGivesThePrivacyConsentBeforeSigningUpAndIsNotAskedAgainAtHome) {
    editServerState([](localserver::Json& state) { state["device"]["country"] = "FR"; });
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(acceptTheConsentAndSignUp());
    // The new player's onboarding, as far as its first game, then home.
    ASSERT_NO_FATAL_FAILURE(playTheOnboardingRound());
    ASSERT_TRUE(arriveHome([] { return ProfileService::me() != nullptr; })) << currentScreenName();
    // An immediate check would pass even if a popup were about to open; the five seconds give the
    // arrival events time to show one.
    run(5000);
    EXPECT_EQ(consentPopup(), nullptr) << "the arrival events do not ask again";
}

TEST_F(ConsentFlowTest, ANewPlayerSignedUpAfterTheConsentGoesThroughTheOnboardingToHomeWithTheShopTip) {
    // The flag in newPlayerFlags is the one difference in server state from the test above. It has
    // to be in place before the account is created, as the country has to be before the app
    // starts.
    editServerState([](localserver::Json& state) {
        state["device"]["country"] = "FR";
        state["newPlayerFlags"] = localserver::Json::array({"isNewUserQX2"});
    });
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(acceptTheConsentAndSignUp());

    // The intro, the one arrival event of a new player.
    ASSERT_TRUE(until([&] { return current<FTUEIntro>() != nullptr; })) << currentScreenName();
    SpecialEventScreenController* events = SpecialEventScreenController::instance();
    ASSERT_TRUE(events && events->ftueMachine);
    EXPECT_EQ(events->ftueCurrentStateName(), "FTUEStateIntro");
    EXPECT_FALSE(events->hasPendingSpecialEvent()) << "the onboarding is the one event of a new player";
    // Kept for comparison by identity after the onboarding: a machine rebuilt on the way home
    // would be a different pointer, even in the same state.
    const auto machine = events->ftueMachine;
    const auto intro = current<FTUEIntro>();
    run(5000);
    EXPECT_EQ(consentPopup(), nullptr);
    // Compares instances, not types, so an intro that was closed and opened again would fail as
    // well.
    EXPECT_EQ(current<FTUEIntro>(), intro) << "no sale interstitial over the onboarding";
    // The tastes, the playlists granted, the practice game on the first one with every answer
    // right, its result, the VIP trial declined.
    ASSERT_NO_FATAL_FAILURE(playTheOnboardingRound());
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    auto home = current<HomeScreen>();
    ASSERT_TRUE(home);
    EXPECT_EQ(events->ftueMachine, machine) << "later arrivals keep the one machine";
    EXPECT_EQ(events->ftueCurrentStateName(), "FTUEStateHomeScreenShopTip");
    EXPECT_TRUE(UserStatusService::isFTUEChallengeComplete());
    // Looks at the direct children of home only; a tip nested deeper in the display tree would not
    // be found.
    bool tipShown = false;
    for (int i = 0; i < home->numChildren(); ++i)
        tipShown = tipShown || std::dynamic_pointer_cast<FTUEShopTip>(home->getChildAt(i)) != nullptr;
    EXPECT_TRUE(tipShown) << "the shop tip covers home";
    EXPECT_EQ(consentPopup(), nullptr);
}

}  // namespace
}  // namespace qx::test
