/*
 * Puts the settings screens on a stage sized for a named device, checks that chosen parts stay
 * within the screen's width, and hands the stage to the picture check. State is prepared first on
 * the fakes, the player record or the proxies, then the screen is shown, measured and drawn. Tests
 * that go through several states in a loop put a blank screen between two screens of the same
 * class, because the screen manager would otherwise keep the old one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/DeviceProfile.h"
#include "platform/display/BitmapData.h"
#include "core/async/TriggerFuture.h"
#include "core/sdk/Store.h"
#include "server/BlockListProxy.h"
#include "server/ProfileService.h"
#include "server/VonoReminder.h"
#include "settings/AdvancedSettingsData.h"
#include "settings/screens/AccountSettingsScreen.h"
#include "settings/screens/GameSettings.h"
#include "settings/screens/NotificationsSettings.h"
#include "settings/screens/PrivacySettings.h"
#include "settings/screens/SettingsScreen.h"
#include "settings/screens/SettingsScreensFixture.h"
#include "settings/screens/SettingsViewBuilder.h"
#include "support/FakeStageText.h"
#include "support/StagePicture.h"
#include "ui/IStageTextFactory.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx::test {
namespace {

// The settings screens drawn headless with the English texts on each device; with
// QX_SCREENSHOT_DIR set the pictures are written there for review.
class SettingsScreensPictureTest : public SettingsScreensFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // GetParam is static in GoogleTest, so it can be read here although the WithParamInterface
    // base is constructed after the fixture. The device name has to reach the fixture's
    // constructor because the stage is sized there.
    SettingsScreensPictureTest() : SettingsScreensFixture(GetParam()) {}

    // Runs 60 frames of 17 ms, about one second, so that running animations can settle before the
    // drawing. On "ipad" the name "menu" gives "settings_ipad_menu.png".
    void picture(const std::string& name) {
        frames(60);
        test::checkStagePicture(*stage, std::string("settings_") + GetParam() + "_" + name + ".png", 4, 0xFF000000u);
    }
    // Measures in stage coordinates and allows one unit of overhang at either edge. A missing part
    // fails the test but leaves only this helper, so the caller goes on with its next part.
    void fitsTheWidth(const DisplayObjectPtr& part, const std::string& name) {
        ASSERT_TRUE(part) << name;
        const auto box = part->getBounds(stage.get());
        EXPECT_GE(box.x, -1) << name;
        EXPECT_LE(box.x + box.width, DeviceProfile::current().screenWidth + 1) << name;
    }
};

TEST_P(SettingsScreensPictureTest, MenuWithBadgeBubbleAndWarningMark) {
    // Raised before the screen is built, so the badge is already due when the menu is first laid
    // out.
    fakes.push->notifSettingsBadge = true;
    const auto screen = show(std::make_shared<SettingsScreen>());
    for (const char* part : {"accountBtn.indicator", "notifBtn.indicator", "helpBtn.helpBubble"})
        EXPECT_TRUE(screen->view()->getDescendant(part)->visible()) << part;
    for (const char* part : {"editProfileBtn", "accountBtn", "legalBtn", "followSection"})
        fitsTheWidth(screen->view()->getDescendant(part), part);
    picture("menu");
    ASSERT_TRUE(screen->scrollController());
    // The frames that picture runs also give the scrolling time to reach the bottom.
    screen->scrollController()->scrollToBottom();
    picture("menu-bottom");
}

TEST_P(SettingsScreensPictureTest, GameSettingsOnAndOff) {
    player->getLocalSettings().opponentAnswerShown = false;
    const auto screen = show(std::make_shared<GameSettings>(Value(std::make_shared<AdvancedSettingsData>(player))));
    for (const auto& row : screen->list()->rows()) fitsTheWidth(row->getChildByName("slider"), row->name());
    picture("game-settings");
}

TEST_P(SettingsScreensPictureTest, PrivacyOutsideAndInsideTheEu) {
    for (const bool inEU : {false, true}) {
        consent.inEU = inEU;
        auto blocked = std::make_shared<TriggerFuture>();
        // The future is still pending when the screen goes up, so the screen first has to stand
        // without its blocked list.
        const auto screen = showAnew(std::make_shared<PrivacySettings>(
            Value(std::make_shared<AdvancedSettingsData>(player)), blocked));
        // The proxy gets its 12 before the future completes, so the screen finds the number there
        // when it reacts to the completion.
        BlockListProxy::instance().appendBlockedList({}, 12);
        blocked->complete(Value::list());
        for (const auto& row : screen->list()->rows()) fitsTheWidth(row->getChildByName("slider"), row->name());
        fitsTheWidth(screen->blockedButton(), "blockedButton");
        picture(inEU ? "privacy-eu" : "privacy");
    }
}

TEST_P(SettingsScreensPictureTest, NotificationsOnOffAndTheBanner) {
    // One state to draw: device is the push fake's answer, allOff chooses between six disabled
    // categories and just "chat", and flag is both the stored badge flag and the expected
    // visibility of the banner.
    struct Shot {
        const char* name;
        bool device;
        bool allOff;
        bool flag;
    };
    for (const Shot& shot : {Shot{"notifications-on", true, false, false}, Shot{"notifications-off", false, false, false},
                             Shot{"notifications-off-banner", false, false, true},
                             Shot{"notifications-all-off-banner", true, true, true}}) {
        fakes.push->deviceNotifications = shot.device;
        // Drops the answer cached during the previous shot, which could otherwise hide the new
        // device value.
        fakes.push->cachedNativeAnswer.reset();
        player->getLocalSettings().updateDisabledNotificationCategories(
            shot.allOff ? std::vector<std::string>{"party", "playlist", "chat", "specialEvent", "dailyBonus", "PvP_yourTurn"}
                        : std::vector<std::string>{"chat"});
        player->getLocalSettings().shouldShowNotifSettingsBadge = shot.flag;
        const auto screen = showAnew(std::make_shared<NotificationsSettings>());
        EXPECT_EQ(screen->banner()->visible(), shot.flag) << shot.name;
        fitsTheWidth(screen->body()->getDescendant("gameButton"), "gameButton");
        fitsTheWidth(screen->header(), "header");
        picture(shot.name);
    }
}

TEST_P(SettingsScreensPictureTest, AccountScreenInEachEmailState) {
    FakeStageTextFactory inputs;
    IStageTextFactory::install(&inputs);
    struct Case {
        const char* name;
        std::vector<Value> verified;
        const char* pending;
    };
    const std::vector<Case> cases = {
        {"none", {}, ""},
        {"two-verified", {Value("sam.first@example.com"), Value("sam.second@example.com")}, ""},
        {"one-verified-one-waiting", {Value("sam.first@example.com")}, "sam.new@example.com"},
        {"one-verified", {Value("sam.first@example.com")}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileService::instance().processMeData(Value::object({{"userId", ME}, {"username", "sam"}, {"canEditUsername", true},
                                                                {"emails", Value::list(c.verified)}}),
                                                 false);
        // An empty pending text means no reminder, tested by its first character.
        if (*c.pending)
            Vono::accountService()->processReminderData(
                vono_sdk, Value::object({{"id", "r1"}, {"content", c.pending}, {"type", "email"}, {"deadline", NOW + 100}}));
        auto screen = std::make_shared<AccountSettingsScreen>(Value(player));
        screens->setCurrentScreen(screen, true, 1);
        frames(60);
        for (const char* part : {"vipStatus", "connectFbBtn", "deleteAccountBtn"})
            fitsTheWidth(screen->view()->getDescendant(part), part);
        picture(std::string("account-") + c.name);
        screens->setCurrentScreen(std::make_shared<Sprite>());
        frames(30);
        // Takes the reminder out of the store again. Without this the address waiting in
        // "one-verified-one-waiting" would carry over into "one-verified", which expects none.
        Vono::store().flagGarbage(typeid(VonoReminder));
        Vono::store().takeOut(typeid(VonoReminder));
    }
    // The factory is a local object installed by pointer, so it is uninstalled before it goes out
    // of scope.
    IStageTextFactory::install(nullptr);
}

// Five tests on three devices make 15 runs. The strings serve both as device profile names and as
// part of the picture names.
INSTANTIATE_TEST_SUITE_P(Devices, SettingsScreensPictureTest, ::testing::Values("iphone", "android", "ipad"));

}  // namespace
}  // namespace qx::test
