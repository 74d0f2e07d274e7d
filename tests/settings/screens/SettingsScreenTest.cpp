/*
 * Tests the main settings screen through its entries: a click is dispatched to one, and the result
 * is read from the opened addresses, the tracked page views, the requests, the popups or the
 * current screen. Badges, bubbles and warnings follow the player's state, which is therefore set
 * up before the screen is built; a test that wants a second look swaps in a plain sprite and opens
 * the screen again. The last test goes past the screen and asks the controller directly for the
 * account screen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/config/GameConstants.h"
#include "platform/display/MouseEvent.h"
#include "core/value/ClassName.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "server/ProfileService.h"
#include "server/UserStatusService.h"
#include "settings/screens/GameSettings.h"
#include "settings/screens/SettingsScreen.h"
#include "settings/screens/SettingsScreensFixture.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoSdkKey.h"
#include "server/AccountService.h"
#include "support/ClassNameStandIns.h"
#include "support/FakePushNotificationManager.h"

namespace qx::test {
namespace {

// What the account entry opens, where the account screen is not linked.
class SettingsScreenAccountStandIn : public Sprite {};

class SettingsScreenTest : public SettingsScreensFixture {
protected:
    std::shared_ptr<SettingsScreen> open() { return show(std::make_shared<SettingsScreen>()); }
    DisplayObjectPtr child(const std::shared_ptr<SettingsScreen>& screen, const std::string& path) {
        return screen->view()->getDescendant(path);
    }
    // A click on an entry, wherever the scrolling has it.
    static void click(const DisplayObjectPtr& entry) {
        // Ends just this helper when the entry is missing; the calling test goes on.
        ASSERT_TRUE(entry);
        entry->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    // The addresses opened outside the game.
    std::vector<std::string> opened() {
        // Takes the addresses and empties the whole action log, other actions included, so a call
        // returns what was opened since the previous one. The eight characters cut off are
        // "openURL" and its space.
        std::vector<std::string> out;
        for (const auto& action : fakes.deviceCapabilities->actions)
            if (action.rfind("openURL ", 0) == 0) out.push_back(action.substr(8));
        fakes.deviceCapabilities->actions.clear();
        return out;
    }
};

TEST_F(SettingsScreenTest, WebPagesCarryTheSignedDataWhileTheirPageViewsCarryTheBareAddress) {
    const auto screen = open();
    // Uses up the page views from opening, so the loop finds one view per click.
    tracked("pageView", {});
    const struct {
        const char* entry;
        const std::string& address;
    } cases[] = {{"helpBtn", Game::HELP_URL}, {"reportBtn", Game::REPORT_ISSUES_URL}, {"creditsBtn", Game::CREDITS_URL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        click(child(screen, c.entry));
        const auto urls = opened();
        // An ASSERT rather than an EXPECT, since the next lines read the first element.
        ASSERT_EQ(urls.size(), 1u);
        const std::string prefix = c.address + "?data=";
        ASSERT_EQ(urls[0].rfind(prefix, 0), 0u) << urls[0];
        // The data is generated a second time for the comparison, so this relies on two calls for
        // the same player giving the same text.
        EXPECT_EQ(urls[0].substr(prefix.size()), SettingsController::generateHashForZendesk()) << "unchanged, not encoded";
        // The page view's name is the address without the data, followed by "/" and the source,
        // "settings".
        EXPECT_EQ(tracked("pageView", {"pageName", "pageSource"}), std::vector<std::string>{c.address + "/settings"});
    }
}

TEST_F(SettingsScreenTest, TheHelpBubbleShowsUntilTheFirstVisitAndNeverForVeterans) {
    auto screen = open();
    EXPECT_TRUE(child(screen, "helpBtn.helpBubble")->visible());
    click(child(screen, "helpBtn"));
    EXPECT_TRUE(UserStatusService::hasUserViewdHelpAndTips());
    // Replaces the settings screen, so that open() builds a new one; the bubble's state is looked
    // at after that building and not on the screen that was clicked.
    screens->setCurrentScreen(std::make_shared<Sprite>());
    screen = open();
    EXPECT_FALSE(child(screen, "helpBtn.helpBubble")->visible()) << "from the next building on";
}

TEST_F(SettingsScreenTest, AVeteranNeverSeesTheHelpBubble) {
    // The flag and the veteran mark are both set before open(), because the bubble is decided when
    // the screen is built.
    player->setFlag(UserStatusService::FLAG_FTUE_COMPLETED, Value(1));
    UserStatusService::setVeteran();
    const auto screen = open();
    EXPECT_FALSE(child(screen, "helpBtn.helpBubble")->visible());
}

TEST_F(SettingsScreenTest, TheAccountWarningShowsWithoutEmailAndFacebook) {
    // Either way of signing in is enough to silence the warning: the second profile has an e-mail
    // and no Facebook id, the third the reverse.
    const struct {
        const char* what;
        Value profile;
        bool warning;
    } cases[] = {
        {"no e-mail, no Facebook", Value::object({{"userId", ME}, {"authToken", "t"}}), true},
        {"an e-mail", Value::object({{"userId", ME}, {"authToken", "t"}, {"emails", Value::list({"sam@example.com"})}}), false},
        {"Facebook", Value::object({{"userId", ME}, {"authToken", "t"}, {"facebookId", "fb1"}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The profile has to be in place before the screen is built. The sprite on the next line
        // makes sure that no screen from the previous case is shown again.
        ProfileService::instance().processProfileData(c.profile, true);
        screens->setCurrentScreen(std::make_shared<Sprite>());
        const auto screen = open();
        EXPECT_EQ(child(screen, "accountBtn.indicator")->visible(), c.warning);
    }
}

TEST_F(SettingsScreenTest, TheNotificationBadgeFollowsThePushManager) {
    for (const bool badge : {true, false}) {
        // Set before building, for both values, so a badge that is simply left on or off would
        // fail one of the rounds.
        fakes.push->notifSettingsBadge = badge;
        screens->setCurrentScreen(std::make_shared<Sprite>());
        const auto screen = open();
        EXPECT_EQ(child(screen, "notifBtn.indicator")->visible(), badge);
    }
}

TEST_F(SettingsScreenTest, EntriesLeadToTheirScreensAndTheFollowSectionIsRearranged) {
    auto screen = open();
    EXPECT_EQ(screen->header()->headerText()->text(), "SETTINGS");
    EXPECT_EQ(screen->view()->getDescendantAs<TextField>("languageBtn.language")->text(), "English");
    const auto fb = child(screen, "followSection.appList.fbButton");
    const auto instagram = child(screen, "followSection.appList.instagramButton");
    // The Facebook button has moved to the place of the Instagram button, which is hidden, so the
    // two share an x position.
    EXPECT_DOUBLE_EQ(fb->x(), instagram->x());
    EXPECT_FALSE(instagram->visible());
    EXPECT_FALSE(child(screen, "followSection.appList.snapchatButton")->visible());
    EXPECT_FALSE(child(screen, "followSection.newText")->visible());

    click(fb);
    ASSERT_FALSE(fakes.deviceCapabilities->actions.empty());
    EXPECT_EQ(fakes.deviceCapabilities->actions.back(), "page " + std::string(GameConstants::FB_PAGE_ID));
    // Nothing has been cleared since the test began, so zero covers the opening of the screen as
    // well as the follow button.
    const int clicks = static_cast<int>(sounds.played.size());
    EXPECT_EQ(clicks, 0) << "the follow buttons make no click";
    click(child(screen, "editProfileBtn"));
    EXPECT_EQ(profiles.profileEdits, 1);
    click(child(screen, "logOut"));
    ASSERT_FALSE(popups().empty());
    // Compares the start of the recorded call, up to the slash after the title; the rest of the
    // popup's text is left open.
    EXPECT_EQ(popups().back().rfind("twoButtonPopup:" + TranslationManager::instance().getText("LOG_OUT_POPUP_TITLE") + "/", 0), 0u);
    click(child(screen, "privacyBtn"));
    EXPECT_EQ(fieldOf("api/v3/me/block/list", "startIndex"), "0") << "the first page is asked for with the screen";
    click(child(screen, "gameSettingBtn"));
    // Gives the change of screen time to finish before the current screen is read.
    frames(60);
    EXPECT_TRUE(std::dynamic_pointer_cast<GameSettings>(screens->getCurrentScreen()));
    // Edit profile, log out, privacy and game settings make the four; the Facebook click before
    // them adds none.
    EXPECT_EQ(sounds.played.size(), 4u) << "a click per entry";
}

TEST_F(SettingsScreenTest, TheAccountScreenWaitsForARefreshOnlyWithAReminderAndFewerThanTwoAddresses) {
    ClassNameStandIns standIns;
    standIns.addWithArguments<SettingsScreenAccountStandIn>("AccountSettingsScreen", "settings", [](const std::vector<Value>&) {
        return std::static_pointer_cast<Object>(std::make_shared<SettingsScreenAccountStandIn>());
    });
    const auto opened = [this] { return std::dynamic_pointer_cast<SettingsScreenAccountStandIn>(screens->getCurrentScreen()) != nullptr; };
    // The requests are cleared last, after the thirty frames, so that late traffic from the change
    // of screen is not counted for the case.
    const auto reset = [this] { screens->setCurrentScreen(std::make_shared<Sprite>()); frames(30); http.sent.clear(); };

    // No own profile: nothing opens.
    ProfileService::instance().onLogOut();
    SettingsController::instance().showAccountSettingsScreen();
    frames(30);
    EXPECT_FALSE(opened());

    const Value two = Value::list({"sam@example.com", "sam@work.example.com"});
    // Both conditions are needed for the refresh. The first case lacks the reminder and the third
    // has two addresses already, so both open at once; one address with a reminder waits.
    const struct {
        const char* what;
        Value emails;
        bool reminder;
        bool refreshFirst;
    } cases[] = {{"no reminder", Value::list({"sam@example.com"}), false, false},
                 {"a reminder and one address", Value::list({"sam@example.com"}), true, true},
                 {"a reminder and two addresses", two, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        // Logging out between cases removes the previous profile, so the addresses of one case do
        // not meet those of the next.
        ProfileService::instance().onLogOut();
        ProfileService::instance().processProfileData(Value::object({{"userId", ME}, {"authToken", "t"}, {"emails", c.emails}}), true);
        if (c.reminder)
            Vono::accountService()->processReminderData(
                vono_sdk, Value::object({{"id", "new@x.io"}, {"content", "new@x.io"}, {"type", "email"}, {"deadline", NOW + 900}}));
        SettingsController::instance().showAccountSettingsScreen();
        frames(30);
        EXPECT_EQ(requestsTo("api/v3/account/email/pending") > 0, c.refreshFirst);
        // While the refresh runs, the account screen must not be there yet; without a refresh,
        // thirty frames are enough for it to appear.
        EXPECT_EQ(opened(), !c.refreshFirst);
        if (!c.refreshFirst) continue;
        // Opened once the refresh has ended, even when it failed.
        ASSERT_TRUE(respond("api/v3/account/email/pending", Value::object({{"error", "SERVER_ERROR"}})));
        // Other requests may still be open besides the pending-address one. They get an error as
        // well, so that the refresh comes to an end without a single success.
        for (auto& connection : http.sent)
            if (connection->isOpen()) connection->respond("{\"error\":\"SERVER_ERROR\"}");
        frames(30);
        EXPECT_TRUE(opened());
    }
}

}  // namespace
}  // namespace qx::test
