#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "server/SessionProxy.h"
#include "server/User.h"
#include "settings/SettingsController.h"
#include "settings/screens/PrivacySettings.h"
#include "settings/screens/SettingsScreen.h"
#include "e2e/LocalServerFixture.h"

namespace qx::test {
namespace {

// The privacy settings, the app against the local server.
class PrivacySettingsFlowTest : public LocalServerFixture {
protected:
    std::shared_ptr<User> player() const { return SessionProxy::instance().getUser(); }
    // From the settings menu to the privacy screen; null when it does not come.
    std::shared_ptr<PrivacySettings> openPrivacy() {
        SettingsController::instance().showSettingsScreen();
        if (!until([&] { return current<SettingsScreen>() != nullptr; })) return nullptr;
        run(500);
        if (!tap("content.view.privacyBtn")) return nullptr;
        if (!until([&] { return current<PrivacySettings>() != nullptr; })) return nullptr;
        run(500);
        return current<PrivacySettings>();
    }
    // Flips the switch of a row ("CHAT", "LOCATION") and leaves by the back button, which saves;
    // false when the settings menu does not come back.
    bool flipAndLeave(const std::string& row) {
        if (!tap("list.content." + row + ".slider")) return false;
        run(300);
        return tap("list.header.backButton") && until([&] { return current<SettingsScreen>() != nullptr; });
    }
};

TEST_F(PrivacySettingsFlowTest, TheChatFilterSwitchedOffIsStillOffAfterARestart) {
    const std::string id = createAccount();
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    stopApp();
    // The player had chosen the filter on another device.
    editServerState([&](localserver::Json& state) { state["players"][id]["chatFiltered"] = true; });

    ASSERT_TRUE(startApp());
    ASSERT_TRUE(arriveHome([&] { return player() != nullptr; })) << currentScreenName();
    ASSERT_TRUE(until([&] { return player()->getLocalSettings().chatFiltered; })) << heard();
    auto screen = openPrivacy();
    ASSERT_TRUE(screen) << currentScreenName();
    EXPECT_FALSE(screen->valueOf(PrivacySettings::CHAT_WITH_STRANGER)) << "the filter is on";
    ASSERT_TRUE(flipAndLeave(PrivacySettings::CHAT_WITH_STRANGER)) << currentScreenName() << "\n" << heard();
    EXPECT_TRUE(screen->valueOf(PrivacySettings::CHAT_WITH_STRANGER));
    EXPECT_EQ(serverState()["players"][id].value("chatFiltered", true), false) << heard();
    EXPECT_FALSE(player()->getLocalSettings().chatFiltered);
    screen.reset();
    run(2000);  // the stored player is written
    stopApp();

    ASSERT_TRUE(startApp());
    ASSERT_TRUE(arriveHome([&] { return player() != nullptr; })) << currentScreenName();
    run(2000);
    EXPECT_FALSE(player()->getLocalSettings().chatFiltered);
    screen = openPrivacy();
    ASSERT_TRUE(screen) << currentScreenName();
    EXPECT_TRUE(screen->valueOf(PrivacySettings::CHAT_WITH_STRANGER)) << "chat with strangers stays allowed";
}

TEST_F(PrivacySettingsFlowTest, TheLocationSwitchedOffShowsOffAfterARestartAndAnUntouchedScreenKeepsIt) {
    const std::string id = createAccount();
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    auto screen = openPrivacy();
    ASSERT_TRUE(screen) << currentScreenName();
    ASSERT_TRUE(screen->valueOf(PrivacySettings::USER_LOCATION));
    ASSERT_TRUE(tap("list.content.LOCATION.slider"));
    run(300);
    ASSERT_FALSE(screen->valueOf(PrivacySettings::USER_LOCATION));
    ASSERT_TRUE(tap("list.header.backButton"));
    ASSERT_TRUE(until([&] { return current<SettingsScreen>() != nullptr; })) << currentScreenName() << "\n" << heard();
    ASSERT_EQ(serverState()["players"][id].value("locationShown", true), false) << heard();
    screen.reset();
    run(2000);
    stopApp();

    ASSERT_TRUE(startApp());
    ASSERT_TRUE(arriveHome([&] { return player() != nullptr; })) << currentScreenName();
    run(2000);
    screen = openPrivacy();
    ASSERT_TRUE(screen) << currentScreenName();
    EXPECT_FALSE(screen->valueOf(PrivacySettings::USER_LOCATION)) << "the stored value";
    const int saves = asked("api/v3/me/settings/update");
    ASSERT_TRUE(tap("list.header.backButton"));
    ASSERT_TRUE(until([&] { return current<SettingsScreen>() != nullptr; })) << currentScreenName();
    run(1000);
    EXPECT_EQ(asked("api/v3/me/settings/update"), saves) << "an untouched screen sends nothing";
    EXPECT_EQ(serverState()["players"][id].value("locationShown", true), false) << "the server keeps it off";
}

// "Show my location" shows the choice the server holds, and a change there is what a sign-in
// on another device shows.
TEST_F(PrivacySettingsFlowTest, ShowMyLocationShowsTheStoredChoice) {
    const std::string id = createAccount();
    // The player had hidden the location on another device.
    editServerState([&](localserver::Json& state) { state["players"][id]["locationShown"] = false; });
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    auto screen = openPrivacy();
    ASSERT_TRUE(screen) << currentScreenName();
    EXPECT_FALSE(screen->valueOf(PrivacySettings::USER_LOCATION)) << "hidden, as stored";
    ASSERT_TRUE(flipAndLeave(PrivacySettings::USER_LOCATION)) << currentScreenName() << "\n" << heard();
    EXPECT_TRUE(screen->valueOf(PrivacySettings::USER_LOCATION));
    EXPECT_EQ(serverState()["players"][id].value("locationShown", false), true) << heard();
    screen.reset();
    stopApp();

    // Another device: nothing stored, the sign-in gives the profile.
    for (const auto& entry : std::filesystem::directory_iterator(appStorage.path())) std::filesystem::remove_all(entry.path());
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    screen = openPrivacy();
    ASSERT_TRUE(screen) << currentScreenName();
    EXPECT_TRUE(screen->valueOf(PrivacySettings::USER_LOCATION)) << "shown, as changed";
}

}  // namespace
}  // namespace qx::test
