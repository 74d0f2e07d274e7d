#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/DebugBar.h"
#include "app/Game.h"
#include "core/sdk/Vono.h"
#include "platform/display/Stage.h"
#include "server/MobileAuthController.h"
#include "server/ProfileService.h"
#include "server/SessionController.h"
#include "server/User.h"
#include "support/FakeTranslationManager.h"
#include "support/RecordingPopup.h"
#include "support/RecordingScreen.h"
#include "support/SessionFixture.h"
#include "ui/UIUtils.h"
#include "ui/navigation/IAgeGenderAnswers.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {
namespace {

// The age-and-gender popup's answers as its class would keep them.
class FakeAgeGenderAnswers : public IAgeGenderAnswers {
public:
    // Creating the object is enough to make it the installed source of answers, so a test controls
    // the moment by where it declares the variable.
    FakeAgeGenderAnswers() { IAgeGenderAnswers::install(this); }
    ~FakeAgeGenderAnswers() override {
        // Uninstalls only itself, so an instance installed later would stay in place.
        if (IAgeGenderAnswers::installed() == this) IAgeGenderAnswers::install(nullptr);
    }
    bool wasDisplayedAndAccepted() const override { return accepted; }
    Value data() const override { return answers; }
    // Leaves a null value behind, which is what makes a second take of the answers come back null.
    void clearData() override { answers = Value(); }
    bool accepted = false;
    Value answers;
};

// The game object with a real screen manager over recording screens and popups, and the real
// session and login controllers over the session fixture's scripted transport.
class GameSessionTest : public test::SessionFixture {
protected:
    GameSessionTest() {
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(640);
        UIUtils::setStageHeight(1136);
        UIUtils::scaleRatio = 1;
        UIUtils::widthScaleRatio = 1;
        UIUtils::setTranslationManager(&translations);
        for (const char* name : {"WelcomeScreen", "WelcomeBackScreen", "HomeScreen"})
            screens.screen(name, {screens.marker(std::string(name) == "HomeScreen" ? "PvpListScreen" : "SimpleWelcomeBaseScreen")});
        for (const char* name : {"AgeGenderPopUp", "ValidateEmailPopUp", "ConfirmEmailPopUp"}) popups.popup(name);
        manager = std::make_shared<ScreenManager>(stage);
        Game::Config config;
        config.appVersion = "2.1.0";
        config.stage = stage;
        config.screenManager = manager;
        game = &Game::create(std::move(config));
        manager->onCurrentScreenHasChanged().add([this] { events.push_back("screen:" + currentScreen()); });
    }
    // The game goes before the manager it was configured with. The translation manager is a member
    // handed over by address, so the toolkit must let go of it before the members are destroyed.
    ~GameSessionTest() override {
        Game::resetInstance();
        manager.reset();
        UIUtils::setTranslationManager(nullptr);
    }

    // Gives an empty string when no screen is shown or when the screen is not a recording one, so
    // a comparison with a name simply fails instead of crashing.
    std::string currentScreen() const {
        auto* screen = dynamic_cast<test::RecordingScreen*>(manager->getCurrentScreen().get());
        return screen ? screen->className : std::string();
    }
    // The pointer is borrowed from the manager and is null when no popup is shown. Tests assert on
    // it before use and ask again after each new popup.
    test::RecordingPopup* currentPopup() const {
        return dynamic_cast<test::RecordingPopup*>(manager->getCurrentPopUp().get());
    }
    // Needs the id and the whole message to match; anyError below looks at the id alone, which
    // suits checks that nothing was logged.
    bool loggedError(int id, const std::string& message) const {
        return std::any_of(clientLogs.entries.begin(), clientLogs.entries.end(),
                           [&](const auto& e) { return e.errorId == id && e.message == message; });
    }
    bool anyError(int id) const {
        return std::any_of(clientLogs.entries.begin(), clientLogs.entries.end(),
                           [&](const auto& e) { return e.errorId == id; });
    }
    // Answers the logout request (with a server failure when failed) and the device's
    // potential-accounts request.
    void answerLogout(bool failed) {
        for (auto& connection : http.sent)
            if (connection->isOpen() && endsWith(connection->request.url, "api/v3/account/logout")) {
                if (failed)
                    connection->failWithStatus(500, "{}");
                else
                    connection->respond("{}");
            }
        // The rest follows in steps: the device id arrives, the loop runs, the accounts request
        // gets an empty list, and the loop runs again so that whatever waits on that reply can
        // finish.
        fakes.deviceIDProvider->initFuture->complete();
        loop().advance(1);
        respond("api/v3/device/init", Value::object({{"accounts", Value::list()}}));
        loop().advance(1);
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 1136);
    test::FakeTranslationManager translations;
    test::ScreenStandIns screens;
    test::PopupStandIns popups;
    std::shared_ptr<ScreenManager> manager;
    Game* game = nullptr;
    std::vector<std::string> events;
};

TEST_F(GameSessionTest, LogoutReasonsAreClientErrorsExceptAConfirmedLogout) {
    static constexpr int WILL_LOGOUT = 20401;
    // A logout without a reason counts as confirmed by the player, so nothing may be logged under
    // this id.
    session().logout();
    answerLogout(false);
    EXPECT_FALSE(anyError(WILL_LOGOUT));

    // The first logout ended the session, so a player has to sign in again before a second logout
    // can be tried.
    signIn(ME, "token-42");
    session().logout(std::string("SessionController.handleUnknownUserError"));
    answerLogout(false);
    EXPECT_TRUE(loggedError(WILL_LOGOUT, "Logging out after error: SessionController.handleUnknownUserError"));
}

TEST_F(GameSessionTest, AFailedServerLogoutStillEndsOnTheSignUpScreenWithoutLoading) {
    // Home is shown first so that the future is complete. Only then does finding it pending after
    // the logout prove that the logout renewed it.
    game->showMainScreenNoUpdate();
    ASSERT_EQ(currentScreen(), "HomeScreen");
    ASSERT_TRUE(game->mainScreenShown()->isComplete());

    FuturePtr done = session().logout();
    // These two checks run before any reply: the loading screen is up and the home future is
    // pending as soon as logout returns.
    EXPECT_TRUE(manager->isLoadingScreenDisplayed());
    EXPECT_FALSE(game->mainScreenShown()->isComplete());
    answerLogout(true);
    EXPECT_TRUE(done->isComplete());
    EXPECT_EQ(currentScreen(), "WelcomeScreen");
    EXPECT_FALSE(manager->isLoadingScreenDisplayed());
    // Nothing of the player is left for the next one.
    EXPECT_FALSE(ProfileService::me());
    EXPECT_FALSE(User::getStoredUser());

    // Pending until the next home screen, which completes it.
    signIn("43", "token-43");
    // Signing in is not enough to complete the future. It is fetched from the game again each
    // time, since a logout puts a new one in its place.
    EXPECT_FALSE(game->mainScreenShown()->isComplete());
    game->showMainScreenNoUpdate();
    EXPECT_TRUE(game->mainScreenShown()->isComplete());
}

TEST_F(GameSessionTest, SignUpPopupsGoThroughTheScreenManager) {
    FuturePtr confirmed = game->showPopUpWithFuture("ConfirmEmailPopUp", {Value("a@b.c")});
    ASSERT_NE(currentPopup(), nullptr);
    EXPECT_EQ(currentPopup()->className, "ConfirmEmailPopUp");
    ASSERT_EQ(currentPopup()->arguments.size(), 2u);
    // The popup's own parameters arrive together as one list in the second argument, so the
    // address is item 0 of argument 1.
    EXPECT_EQ(currentPopup()->arguments.at(1).asList()->at(0).text(), "a@b.c");
    EXPECT_FALSE(confirmed->isComplete());

    // The first popup has not been closed here, yet the newer one must become the current one.
    game->showValidateEmailPopUp();
    ASSERT_NE(currentPopup(), nullptr);
    EXPECT_EQ(currentPopup()->className, "ValidateEmailPopUp");

    FuturePtr removed = game->showAgeGenderPopUp();
    ASSERT_NE(currentPopup(), nullptr);
    EXPECT_EQ(currentPopup()->className, "AgeGenderPopUp");
    currentPopup()->close();
    // The future is checked after the popup is closed and the loop has advanced.
    loop().advance(1);
    EXPECT_TRUE(removed->isComplete());

    // An unregistered popup fails at once.
    EXPECT_TRUE(game->showPopUpWithFuture("NoSuchPopUp", {})->isFailure());
}

TEST_F(GameSessionTest, AgeGenderAnswersAreTakenOnce) {
    // Without the popup's answers (its class installs them) nothing waits for them.
    IAgeGenderAnswers::install(nullptr);
    // With no source installed the question counts as settled, so the answer is true; with a
    // source it follows that object's flag, which starts as false.
    EXPECT_TRUE(game->ageGenderPopUpWasDisplayedAndAccepted());
    EXPECT_TRUE(game->takeAgeGenderPopUpData().isNull());

    FakeAgeGenderAnswers answers;
    EXPECT_FALSE(game->ageGenderPopUpWasDisplayedAndAccepted());
    answers.accepted = true;
    answers.answers = Value::object({{"askedBirthYear", 1990}});
    EXPECT_TRUE(game->ageGenderPopUpWasDisplayedAndAccepted());
    // Taking the data also clears it: the first call yields 1990 and the next one null.
    EXPECT_EQ(game->takeAgeGenderPopUpData().get("askedBirthYear").toInt(), 1990);
    EXPECT_TRUE(game->takeAgeGenderPopUpData().isNull());
}

TEST_F(GameSessionTest, QueuedHomeOperationRunsAtOnceOnHome) {
    int ran = 0;
    game->queueOperationForHomeScreen([&]() -> FuturePtr {
        ++ran;
        return Future::completed();
    });
    // Queuing alone must not run the operation, as home has not been shown and the queue has not
    // been started.
    EXPECT_EQ(ran, 0);
    game->showMainScreenNoUpdate();
    ASSERT_EQ(currentScreen(), "HomeScreen");
    // The home screen starts the queue when its transition completes.
    game->startOperationQueueForHomeScreen();
    EXPECT_EQ(ran, 1);
    game->queueOperationForHomeScreen([&]() -> FuturePtr {
        ++ran;
        return Future::completed();
    });
    // Once the queue has been started, a new operation runs during the call that queues it, with
    // no second start.
    EXPECT_EQ(ran, 2);
}

// The stage's debug bars.
std::vector<DebugBar*> debugBars(const Stage& stage) {
    std::vector<DebugBar*> bars;
    for (int i = 0; i < stage.numChildren(); ++i)
        if (auto* bar = dynamic_cast<DebugBar*>(stage.getChildAt(i).get())) bars.push_back(bar);
    return bars;
}

TEST_F(GameSessionTest, TheDebugBarComesWithTheFirstHomeScreenOnceAndNeverInProduction) {
    // Two visits to home with the sign-up screen between them would give two bars if each visit
    // added its own.
    game->showMainScreenNoUpdate();
    game->showSignupScreen();
    game->showMainScreenNoUpdate();
    ASSERT_EQ(debugBars(*stage).size(), 1u);
    // Above the screen manager's layers.
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1).get(), debugBars(*stage).front());
    // The bar shows the id of the signed-in player, which is 42 in this fixture.
    EXPECT_NE(debugBars(*stage).front()->text().find("| u: 42 |"), std::string::npos);

    Game::resetInstance();
    manager.reset();
    // A fresh stage is needed, because the old one already carries a bar. The environment is
    // changed before the new game is created, so the game runs in production from its first step.
    stage = std::make_shared<Stage>(640, 1136);
    Vono::setEnvironment("prod");
    manager = std::make_shared<ScreenManager>(stage);
    Game::Config config;
    config.stage = stage;
    config.screenManager = manager;
    game = &Game::create(std::move(config));
    game->showMainScreenNoUpdate();
    ASSERT_EQ(currentScreen(), "HomeScreen");
    EXPECT_TRUE(debugBars(*stage).empty());
}

}  // namespace
}  // namespace qx
