#include <gtest/gtest.h>

#include <string>

#include "e2e/LocalServerFixture.h"
#include "welcome/CredentialField.h"
#include "welcome/WelcomeScreen.h"

namespace qx::test {
namespace {

// "Sign in" on the real welcome screen when the address check cannot reach the server: the
// player is told why, and the screen stays ready for another try.
class SignInWithoutServerTest : public LocalServerFixture {
protected:
    SignInWithoutServerTest() {
        // Nothing listens at the address the app is given.
        appServerUrl = serverUrl();
        stopServer();
    }
    void signIn() {
        auto welcome = current<WelcomeScreen>();
        ASSERT_TRUE(welcome) << currentScreenName();
        welcome->emailField()->showText("ann@example.com");
        ASSERT_TRUE(tap("emailLoginButton"));
        ASSERT_TRUE(until([] { return currentScreenManager()->getCurrentPopUp() != nullptr; }));
    }
    void expectReadyAgain() {
        ScreenManager& screens = *currentScreenManager();
        EXPECT_TRUE(current<WelcomeScreen>());
        EXPECT_FALSE(screens.isLoadingScreenDisplayed());
        screens.removePopup();
        run(500);
        // Another try reaches the check again.
        ASSERT_TRUE(tap("emailLoginButton"));
        EXPECT_TRUE(until([&] { return screens.getCurrentPopUp() != nullptr; }));
    }
};

TEST_F(SignInWithoutServerTest, OnlineItShowsTheServerErrorPopup) {
    ASSERT_TRUE(startApp(true));
    signIn();
    EXPECT_TRUE(popupShows("SERVER_ERROR_POPUP_TITLE"));
    expectReadyAgain();
}

TEST_F(SignInWithoutServerTest, OfflineItShowsTheNoConnectionPopup) {
    ASSERT_TRUE(startApp(false));
    // The start's own no-network popup, if any, is closed first.
    if (currentScreenManager()->getCurrentPopUp()) currentScreenManager()->removePopup();
    run(500);
    signIn();
    EXPECT_TRUE(popupShows("NO_NETWORK_POPUP_TITLE"));
    expectReadyAgain();
}

}  // namespace
}  // namespace qx::test
