#include <gtest/gtest.h>

#include <string>

#include "e2e/LocalServerFixture.h"
#include "server/IDeviceConsentManager.h"
#include "welcome/CredentialField.h"
#include "welcome/WelcomeScreen.h"

namespace qx::test {
namespace {

// "Sign in" on the real welcome screen when the address check cannot reach the server: the
// player is told why, and the screen stays ready for another try.
class SignInWithoutServerTest : public LocalServerFixture {
protected:
    // The title of the popup the check's failure shows.
    std::string expected;

    SignInWithoutServerTest() {
        // Nothing listens at the address the app is given.
        appServerUrl = serverUrl();
        stopServer();
    }
    // The start's own failures settle first, and what they showed is closed.
    void settle() {
        run(3000);
        for (int i = 0; i < 10 && currentScreenManager()->getCurrentPopUp(); ++i) {
            currentScreenManager()->removePopup();
            run(500);
        }
    }
    void signIn() {
        settle();
        auto welcome = current<WelcomeScreen>();
        ASSERT_TRUE(welcome) << currentScreenName();
        welcome->emailField()->showText("ann@example.com");
        ASSERT_FALSE(popupShows(expected)) << "the popup comes from the tap";
        ASSERT_TRUE(tap("emailLoginButton"));
        ASSERT_TRUE(until([&] { return popupShows(expected); })) << expected;
    }
    void expectReadyAgain() {
        ScreenManager& screens = *currentScreenManager();
        EXPECT_TRUE(current<WelcomeScreen>());
        EXPECT_FALSE(screens.isLoadingScreenDisplayed());
        settle();
        // Another try reaches the check again.
        ASSERT_FALSE(popupShows(expected));
        ASSERT_TRUE(tap("emailLoginButton"));
        EXPECT_TRUE(until([&] { return popupShows(expected); })) << expected;
    }
};

TEST_F(SignInWithoutServerTest, OnlineItShowsTheServerErrorPopup) {
    expected = "SERVER_ERROR_POPUP_TITLE";
    ASSERT_TRUE(startApp(true));
    signIn();
    expectReadyAgain();
}

TEST_F(SignInWithoutServerTest, OfflineItShowsTheNoConnectionPopup) {
    expected = "NO_NETWORK_POPUP_TITLE";
    ASSERT_TRUE(startApp(false));
    // Both privacy consents are on this device, so the tap goes straight to the address check.
    IDeviceConsentManager* consent = IDeviceConsentManager::installed();
    ASSERT_TRUE(consent);
    consent->setDidAcceptGDPRPrivacy();
    consent->setDidAcceptUSAPrivacy();
    signIn();
    expectReadyAgain();
}

TEST_F(SignInWithoutServerTest, OfflineWithoutAConsentTheUnknownLocationShowsTheNoConnectionPopup) {
    // The location cannot be fetched, so the consent check before the address check fails: for
    // want of a network, not by a server error.
    expected = "NO_NETWORK_POPUP_TITLE";
    ASSERT_TRUE(startApp(false));
    signIn();
    expectReadyAgain();
}

}  // namespace
}  // namespace qx::test
