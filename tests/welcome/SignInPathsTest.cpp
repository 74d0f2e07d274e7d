#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/ProfileService.h"
#include "support/SessionFixture.h"
#include "welcome/WelcomeFixture.h"
#include "ui/UIColor.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "welcome/ExistingUserLoadingScreen.h"
#include "welcome/PasswordScreen.h"
#include "welcome/ReturningUserLoadingScreen.h"
#include "welcome/SignUpScreen.h"
#include "welcome/WelcomeScreen.h"

namespace qx {
namespace {

// The signed-out screens over the login controller and a scripted server, nobody signed in.
class SignInPathsTest : public test::WelcomeFixtureOn<test::SessionFixture> {
protected:
    SignInPathsTest() {
        ProfileService::instance().onLogOut();
        consent.inEU = false;
        consent.location = "FR";
        consent.accepted = {"GDPRPrivacy", "USAPrivacy"};
    }
    std::shared_ptr<WelcomeScreen> showWelcome() {
        auto welcome = std::make_shared<WelcomeScreen>();
        manager->setCurrentScreen(welcome);
        runFrames(3);
        return welcome;
    }
    template <class T>
    std::shared_ptr<T> current() {
        return std::dynamic_pointer_cast<T>(manager->getCurrentScreen());
    }

    // The native input form of the credential fields.
    DeviceProfileScope android{"android"};
};

TEST_F(SignInPathsTest, AnEmptyOrMalformedAddressShowsTheInvalidStateWithoutARequest) {
    auto welcome = showWelcome();
    for (const char* typed : {"", "not-an-address"}) {
        SCOPED_TRACE(typed);
        if (*typed) welcome->emailField()->showText(typed);
        const auto before = http.sent.size();
        welcome->_onClickEmailLoginButton();
        EXPECT_EQ(http.sent.size(), before);
        EXPECT_EQ(welcome->emailField()->rawText(), "INVALID_EMAIL_ERROR_POPUP_TITLE");
        EXPECT_EQ(manager->getCurrentScreen(), welcome);
        EXPECT_FALSE(manager->isLoadingScreenDisplayed());
        EXPECT_EQ(welcome->view()->getDescendantAs<TextField>("emailLoginButton.textfield")->text(), "SIGN_IN");
    }
}

TEST_F(SignInPathsTest, TheAddressCheckLeadsToThePasswordOrTheSignUpScreen) {
    struct Case {
        Value reply;
        bool password;
        bool isQx2User;
    };
    const std::vector<Case> cases = {
        {Value::object({{"error", "EMAIL_TAKEN"}, {"stillOnQX1", true}}), true, false},
        {Value::object({{"error", "EMAIL_TAKEN"}}), true, true},
        {Value::object({{"free", true}}), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Json::stringify(c.reply));
        auto welcome = showWelcome();
        welcome->emailField()->showText("a@b.fr");
        welcome->_onClickEmailLoginButton();
        EXPECT_TRUE(manager->isLoadingScreenDisplayed());
        ASSERT_TRUE(respond("api/v3/account/email/check", c.reply));
        runFrames(3);
        if (c.password) {
            auto password = current<PasswordScreen>();
            ASSERT_TRUE(password);
            EXPECT_EQ(password->email(), "a@b.fr");
            EXPECT_EQ(password->isQx2User(), c.isQx2User);
        } else {
            auto signUp = current<SignUpScreen>();
            ASSERT_TRUE(signUp);
            EXPECT_EQ(signUp->email(), "a@b.fr");
        }
        EXPECT_EQ(manager->getPreviousScreen(), welcome);
        manager->emptyPreviousScreens();
        manager->setCurrentScreen(std::make_shared<Sprite>());
    }
}

TEST_F(SignInPathsTest, AWrongPasswordBringsThePasswordScreenBackAtOnceInItsInvalidState) {
    auto welcome = showWelcome();
    auto password = std::make_shared<PasswordScreen>("a@b.fr", false);
    manager->setCurrentScreen(password, true);
    runFrames(3);
    password->passwordField()->showText("wrong");
    password->_onClickConfirmButton();
    ASSERT_TRUE(current<ReturningUserLoadingScreen>());
    runFrames(20);  // mid-scene
    ASSERT_TRUE(respond("api/v3/account/token", Value::object({{"error", "INVALID_PASSWORD"}})));
    EXPECT_EQ(manager->getCurrentScreen(), password);
    EXPECT_EQ(manager->getPreviousScreen(), welcome);
    EXPECT_EQ(password->passwordField()->rawText(), "PASSWORD_INCORRECT");
    EXPECT_EQ(password->view()->getDescendantAs<TextField>("confirmButton.textfield")->text(), "LOGIN");
    runFrames(30);
    EXPECT_DOUBLE_EQ(password->view()->getChildByName("invalidPasswordText")->alpha(), 1);
    EXPECT_TRUE(password->view()->getChildByName("invalidPasswordText")->visible());
    // LOGIN works again: the existing or returning sequence comes once more.
    runFrames(70);
    password->view()->getChildByName("confirmButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_TRUE(current<ReturningUserLoadingScreen>());
}

}  // namespace
}  // namespace qx
