/*
 * Drives the running app through its settings against the local server, checking both what the
 * server stores and what the app holds in memory. Each test begins with signedIn(), whose returned
 * id is the key to that player's records in serverState(). Work that finishes later is awaited
 * with until(), so the checks after it read a settled state. The tests then follow a change across
 * a restart, a refresh of the user, or the end of the session.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "server/ProfileService.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "settings/SettingsController.h"
#include "settings/screens/GameSettings.h"
#include "settings/screens/SettingsScreen.h"
#include "e2e/LocalServerFixture.h"
#include "welcome/WelcomeScreen.h"

namespace qx::test {
namespace {

// The settings menu, the game settings and the account deletion, the app against the local
// server.
class SettingsFlowTest : public LocalServerFixture {
protected:
    // Starts the app signed in as a new player; the player's id.
    std::string signedIn() {
        // EXPECT is used in this helper because gtest's ASSERT macros return without a value and
        // so can't be used in a function that returns a string. A failed start is recorded but
        // doesn't stop the test.
        const std::string id = createAccount();
        EXPECT_TRUE(startApp());
        signInByEmail();
        // Past the arrival events, which would otherwise come between the settings' popups.
        EXPECT_TRUE(arriveHome()) << currentScreenName();
        return id;
    }
    // Asks the session for its user at every call, so after a restart it gives the new session's
    // user and not one held from before.
    std::shared_ptr<User> player() const { return SessionProxy::instance().getUser(); }
};

TEST_F(SettingsFlowTest, GameSettingsChangedAndLeftAreKeptAfterARestart) {
    const std::string id = signedIn();
    ASSERT_FALSE(id.empty());
    SettingsController::instance().showSettingsScreen();
    ASSERT_TRUE(until([&] { return current<SettingsScreen>() != nullptr; })) << currentScreenName();
    run(500);
    ASSERT_TRUE(tap("content.view.gameSettingBtn"));
    ASSERT_TRUE(until([&] { return current<GameSettings>() != nullptr; })) << currentScreenName();
    run(500);
    // One tap flips each slider, and the checks below expect all three settings to end up off. The
    // row name becomes part of the path, as in "list.content.SOUND.slider".
    for (const char* row : {"SOUND", "FASTER", "QUIZ_PRELOADING"}) {
        ASSERT_TRUE(tap(std::string("list.content.") + row + ".slider")) << row;
        run(300);
    }
    ASSERT_TRUE(tap("list.header.backButton"));
    ASSERT_TRUE(until([&] { return current<SettingsScreen>() != nullptr; })) << currentScreenName();
    // A flag missing from the server's record reads as true here, so the wait ends only when both
    // are stored as an explicit false. The sound setting isn't among them and is checked on the
    // player's local settings instead.
    const auto flagsSaved = [&] {
        const auto& flags = serverState()["players"][id]["flags"];
        return flags.is_object() && flags.value("quizPreloadingEnabled", true) == false &&
               flags.value("shouldShowWeeklyMatchup", true) == false;
    };
    ASSERT_TRUE(until(flagsSaved, 10000)) << heard();
    EXPECT_FALSE(player()->getLocalSettings().soundsFX);
    run(2000);  // the stored player is written
    stopApp();

    ASSERT_TRUE(startApp());
    // Nobody signs in this time: the player has to come back from what the first run left behind.
    ASSERT_TRUE(arriveHome([&] { return player() != nullptr; })) << currentScreenName();
    // Waiting for the flag to exist keeps the last check from passing on a value that simply
    // hasn't loaded.
    ASSERT_TRUE(until([&] { return player()->hasFlag("quizPreloadingEnabled"); })) << heard();
    EXPECT_FALSE(player()->getLocalSettings().soundsFX);
    EXPECT_FALSE(player()->getShouldShowWeeklyMatchup());
    EXPECT_FALSE(player()->getFlagValue("quizPreloadingEnabled").toBool());
}

TEST_F(SettingsFlowTest, TheNotificationSettingsSavedComeBackWithTheNextRefresh) {
    const std::string id = signedIn();
    ASSERT_FALSE(id.empty());
    // The callback captures this by reference, so it has to stay in scope until the save reports
    // back.
    bool saved = false;
    SettingsController::instance().setShouldSaveAdvanceSettingsOnServer(
        Value::object({{"disabledNotifCategories", Value::list({"chat"})}, {"shouldFilterChat", true}}), [&] { saved = true; });
    ASSERT_TRUE(until([&] { return saved; })) << heard();
    EXPECT_EQ(serverState()["players"][id]["disabledNotifCategories"], localserver::Json::array({"chat"}));
    // Another device's choice, as the server keeps it, reaches this one with the refresh.
    player()->getLocalSettings().chatFiltered = false;
    // With the filter off and the list empty, the device disagrees with the server on both
    // settings, so the checks below can pass only if the refresh brings the values back.
    player()->getLocalSettings().setDisabledNotificationCategoriesFromServer(Value::list());
    FuturePtr refreshed = SessionController::instance().getFullAuthenticatedUser();
    ASSERT_TRUE(until([&] { return refreshed->isComplete(); })) << heard();
    EXPECT_TRUE(player()->getLocalSettings().chatFiltered);
    EXPECT_EQ(player()->getLocalSettings().disabledNotificationCategories(), std::vector<std::string>{"chat"});
}

TEST_F(SettingsFlowTest, AConfirmedDeletionLandsOnTheWelcomeScreenSignedOut) {
    const std::string id = signedIn();
    ASSERT_FALSE(id.empty());
    SettingsController::DELETE_ACCOUNT();
    ASSERT_TRUE(until([&] { return popupShows("DELETE_CONFIRM_TITLE"); }));
    ASSERT_TRUE(tapInPopup("yesButton"));
    // Deletion takes two separate confirmations, and the second popup must be showing before its
    // yesButton is tapped.
    ASSERT_TRUE(until([&] { return popupShows("REALLY_DELETE_CONFIRM_TITLE"); }));
    ASSERT_TRUE(tapInPopup("yesButton"));
    ASSERT_TRUE(until([&] { return popupShows("ACCOUNT_DELETED_TITLE"); })) << heard();
    // The account's record stays on the server, marked as deleted; a missing mark reads as false
    // and fails.
    EXPECT_TRUE(serverState()["accounts"][id].value("deleted", false));
    EXPECT_TRUE(ProfileService::me()) << "signed in until the notice is closed";
    // Closing the notice is what leads to the welcome screen, where no profile remains.
    ASSERT_TRUE(tapInPopup("button"));
    ASSERT_TRUE(until([&] { return current<WelcomeScreen>() != nullptr; })) << currentScreenName() << "\n" << heard();
    EXPECT_FALSE(ProfileService::me());
}

}  // namespace
}  // namespace qx::test
