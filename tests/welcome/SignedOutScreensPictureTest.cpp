/*
 * Walks one ScreenManager through the welcome, password, sign-up, welcome-back and loading screens
 * and draws the stage at chosen moments, once per device name. The constructor swaps the base
 * fixture's phone stage for one of the device's size before any screen is shown. Accounts, history
 * and the current screen carry over from step to step, so the steps of the test depend on their
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/MobileAuthController.h"
#include "server/ProfileService.h"
#include "support/FakeSettingsController.h"
#include "support/SessionFixture.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/TranslationManager.h"
#include "welcome/ExistingUserLoadingScreen.h"
#include "welcome/NewUserLoadingScreen.h"
#include "welcome/PasswordScreen.h"
#include "welcome/SignUpScreen.h"
#include "welcome/WelcomeBackScreen.h"
#include "welcome/WelcomeFixture.h"
#include "welcome/WelcomeScreen.h"

namespace qx {
namespace {

// Draws the signed-out screens' main states headless on each device, with the English texts;
// with QX_SCREENSHOT_DIR set the pictures are written there for review.
class SignedOutScreensPictureTest : public test::WelcomeFixtureOn<test::SessionFixture>,
                                    public ::testing::WithParamInterface<const char*> {
protected:
    SignedOutScreensPictureTest() {
        ProfileService::instance().onLogOut();
        consent.inEU = false;
        consent.location = "FR";
        consent.accepted = {"GDPRPrivacy", "USAPrivacy"};
        const DeviceProfile& p = DeviceProfile::current();
        // The manager built on the base's 640 by 1136 stage goes first; its successor is made
        // last, once the new stage, ratios, fonts and translations are in place.
        manager.reset();
        stage = std::make_shared<Stage>(p.screenWidth, p.screenHeight);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(p.screenWidth);
        UIUtils::setStageHeight(p.screenHeight);
        // The base constructor left a ratio of 1; it is wiped before the ratios are worked out for
        // the new width and height.
        UIUtils::scaleRatio = std::nan("");
        UIUtils::computeScaleRatios();
        UIUtils::setSettingsController(&settings);
        FontManager::initFonts();
        TranslationManager::instance().init();
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
        manager = std::make_unique<ScreenManager>(stage);
    }
    // The settings member dies right after this body, so the static pointer to it is cleared
    // first; the base destructor then drops the manager, sounds and translations.
    ~SignedOutScreensPictureTest() override { UIUtils::setSettingsController(nullptr); }

    // Runs 40 frames of 17 ms, 680 ms of loop time, then checks that the screen has not handed
    // over to another by itself. With keep true the screen it replaces stays in the manager's
    // history.
    template <class T>
    std::shared_ptr<T> show(std::shared_ptr<T> screen, bool keep = false) {
        manager->setCurrentScreen(screen, keep, 0);
        runFrames(40);
        EXPECT_EQ(manager->getCurrentScreen(), screen);
        return screen;
    }
    // Draws the stage over its colour; checks that the picture shows more than the colour and
    // writes it when asked.
    void picture(const std::string& state) {
        // The state ends the file name, as in welcome_ipad_sign_up.png, so it must differ for each
        // picture of a run.
        test::checkStagePicture(*stage, std::string("welcome_") + GetParam() + "_" + state + ".png", 3, std::nullopt, 16);
    }
    static void addAccount(const std::string& id, const std::string& first, const std::string& last, double time) {
        MobileAuthController::instance().processPotentialAccountData(
            vono_sdk, Value::object({{"userId", id},
                                     {"firstName", first},
                                     {"lastName", last},
                                     {"email", first + "@example.com"},
                                     {"lastConnectionTime", time}}));
    }

    // Built before the constructor's body, which reads the current profile, and destroyed after
    // the destructor's body.
    DeviceProfileScope profile{GetParam()};
    test::FakeSettingsController settings;
};

TEST_P(SignedOutScreensPictureTest, DrawsTheMainStatesOfEachScreen) {
    auto welcome = show(std::make_shared<WelcomeScreen>());
    picture("welcome");

    welcome->emailField()->showText("not-an-address");
    welcome->_onClickEmailLoginButton();
    runFrames(20);
    picture("invalid_address");

    auto password = show(std::make_shared<PasswordScreen>("player@example.com", true), true);
    picture("password");
    const Rectangle back = password->backButton()->getBounds(stage.get());
    EXPECT_GE(back.x, 0);
    EXPECT_LT(back.x, 60 * UIUtils::widthScaleRatio) << "the back button sits at the stage's left edge";
    password->passwordField()->showText("wrong");
    password->_onClickConfirmButton();
    runFrames(20);
    // Answers the token request that the confirm button sent; without a successful answer the
    // later picture would not show the refusal, so the test stops here.
    ASSERT_TRUE(respond("api/v3/account/token", Value::object({{"error", "INVALID_PASSWORD"}})));
    runFrames(40);
    EXPECT_EQ(manager->getCurrentScreen(), password);
    picture("wrong_password");

    // The password screen was shown with keep true, so the welcome screen is still in the history
    // and is dropped before the sign-up.
    manager->emptyPreviousScreens();
    show(std::make_shared<SignUpScreen>("player@example.com"));
    picture("sign_up");

    addAccount("1", "Ann", "Lee", 100);
    show(std::make_shared<WelcomeBackScreen>());
    picture("one_account");
    addAccount("2", "Bartholomew", "Montgomery-Smith", 200);
    // Puts another screen between the two welcome-back ones; Ann's account is still stored, so the
    // second one has two to offer.
    manager->setCurrentScreen(std::make_shared<test::AfterWelcomeScreen>());
    show(std::make_shared<WelcomeBackScreen>());
    picture("two_accounts");

    auto sequence = show(std::make_shared<ExistingUserLoadingScreen>());
    picture("existing_user_mid_scene");
    auto extra = sequence->view()->getDescendantAs<TextField>("extraText");
    // Waits for the text itself rather than a fixed time, for at most 5000 frames, or 85 seconds
    // of loop time.
    ASSERT_TRUE(runFramesUntil([&] { return extra->visible(); }, 5000));
    runFrames(30);
    picture("existing_user_looping");

    manager->setCurrentScreen(std::make_shared<WelcomeScreen>(), false, 0);
    show(std::make_shared<NewUserLoadingScreen>());
    picture("new_user_mid_scene");
}

INSTANTIATE_TEST_SUITE_P(Devices, SignedOutScreensPictureTest, ::testing::Values("iphone", "iphone-notch", "android", "ipad"));

}  // namespace
}  // namespace qx
