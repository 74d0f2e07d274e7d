#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "e2e/LocalServerFixture.h"
#include "platform/display/MovieClip.h"
#include "settings/SettingsController.h"
#include "settings/screens/NotificationsSettings.h"
#include "settings/screens/SettingsScreen.h"

namespace qx::test {
namespace {

// The notification settings as the run command starts the app: the desktop's push stand-in
// grants the permission the app asks for at its start, so the switches work as on a phone.
class NotificationSettingsFlowTest : public LocalServerFixture {
protected:
    // The notification settings over the settings menu, once built.
    std::shared_ptr<NotificationsSettings> open() {
        SettingsController::instance().showSettingsScreen();
        EXPECT_TRUE(until([&] { return current<SettingsScreen>() != nullptr; })) << currentScreenName();
        run(500);
        SettingsController::instance().showNotificationsSettings();
        std::shared_ptr<NotificationsSettings> screen;
        EXPECT_TRUE(until([&] { return (screen = current<NotificationsSettings>()) && screen->body(); }))
            << currentScreenName();
        run(1000);
        return screen;
    }
    // The switches that are on, in screen order.
    static std::vector<std::string> on(const NotificationsSettings& screen) {
        std::vector<std::string> names;
        for (const auto& category : NotificationsSettings::categories())
            if (screen.valueOf(category.name)) names.emplace_back(category.name);
        return names;
    }
    // Goes back to the settings menu; true once the menu shows again.
    bool leave() {
        if (!tap("backButton")) return false;
        return until([&] { return current<SettingsScreen>() != nullptr; });
    }
    const localserver::Json& stored(const std::string& id) const { return serverState()["players"][id]; }
};

TEST_F(NotificationSettingsFlowTest, SwitchesChangedAreSavedOnTheServerAndKeptAfterARestart) {
    const std::string id = createAccount();
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->body()->currentFrame(), NotificationsSettings::FRAME_NOTIFICATIONS_ON) << "allowed: no turn-on";
    const std::vector<std::string> all = {"PvP_yourTurn", "party", "playlist", "chat", "specialEvent", "dailyBonus"};
    ASSERT_EQ(on(*screen), all);

    // Chat and party off: saved on leaving, the party types to notify cleared with them.
    ASSERT_TRUE(tap("chatButton"));
    run(500);
    ASSERT_TRUE(tap("partyButton"));
    run(500);
    EXPECT_EQ(on(*screen), (std::vector<std::string>{"PvP_yourTurn", "playlist", "specialEvent", "dailyBonus"}));
    ASSERT_TRUE(leave()) << currentScreenName();
    ASSERT_TRUE(until([&] { return stored(id).contains("disabledNotifCategories"); })) << heard();
    EXPECT_EQ(stored(id)["disabledNotifCategories"], localserver::Json::array({"party", "chat"}));
    EXPECT_EQ(stored(id).value("pushEnabled", false), true);
    ASSERT_TRUE(until([&] { return stored(id).contains("liveEventTypesToNotify"); })) << heard();
    EXPECT_EQ(stored(id)["liveEventTypesToNotify"], localserver::Json::array());
    run(2000);  // the stored player is written
    stopApp();

    // After a restart the switches are as left; chat on again holds, and is saved.
    ASSERT_TRUE(startApp());
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(on(*screen), (std::vector<std::string>{"PvP_yourTurn", "playlist", "specialEvent", "dailyBonus"}));
    ASSERT_TRUE(tap("chatButton"));
    run(1000);
    EXPECT_TRUE(screen->valueOf("chat")) << "the device lets it through: no fall back";
    ASSERT_TRUE(leave()) << currentScreenName();
    ASSERT_TRUE(until([&] { return stored(id)["disabledNotifCategories"] == localserver::Json::array({"party"}); }))
        << heard();
}

}  // namespace
}  // namespace qx::test
