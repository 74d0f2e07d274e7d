/*
 * Exercises the privacy screen, whose switches go to the server on leaving, apart from the data
 * switch, which acts at once. Tests set consent, profile and player settings before opening,
 * because the rows and their starting values are taken from them. After a change leave() sends one
 * request and holds the screen until the reply; without a change it goes straight back. The
 * blocked players arrive through a future handed to the screen, so a test decides when that count
 * comes or fails.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "server/BlockListProxy.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "settings/AdvancedSettingsData.h"
#include "settings/screens/PrivacySettings.h"
#include "settings/screens/SettingsScreensFixture.h"
#include "settings/screens/SettingsViewBuilder.h"
#include "ui/ISoundManager.h"

namespace qx::test {
namespace {

class PrivacySettingsTest : public SettingsScreensFixture {
protected:
    // The default future is left untriggered, so in tests that do not care about blocked players
    // the count simply stays outstanding.
    std::shared_ptr<PrivacySettings> open(FuturePtr blocked = std::make_shared<TriggerFuture>()) {
        return showAnew(std::make_shared<PrivacySettings>(Value(std::make_shared<AdvancedSettingsData>(player)), blocked));
    }
    void flip(const std::shared_ptr<PrivacySettings>& screen, const std::string& kind) {
        SliderView* slider = screen->list()->slider(kind);
        ASSERT_TRUE(slider) << kind;
        tap(slider->clip());
    }
    // Counts by prefix, since the recorded call goes on after the colon; rfind with position 0
    // looks at the start of the string alone.
    int confirmations() const {
        int n = 0;
        for (const std::string& call : host.calls)
            if (call.rfind("twoButtonPopup:", 0) == 0) ++n;
        return n;
    }
    std::shared_ptr<TextField> amount(const std::shared_ptr<PrivacySettings>& screen) {
        return screen->blockedButton()->getDescendantAs<TextField>("amount");
    }
};

TEST_F(PrivacySettingsTest, RowsFollowTheEuTestWithTheDataRowLast) {
    struct Case {
        bool inEU;
        std::vector<std::string> kinds;
    };
    const std::vector<Case> cases = {
        {false, {"CHAT", "LOCATION", "ONLINE"}},
        {true, {"CHAT", "LOCATION", "ONLINE", "DATA"}},
    };
    for (const Case& c : cases) {
        // Has to be set before open(): the list of rows is the one made for the value at that
        // time.
        consent.inEU = c.inEU;
        const auto screen = open();
        EXPECT_EQ(screen->kinds(), c.kinds) << c.inEU;
        std::vector<std::string> rows;
        for (const auto& row : screen->list()->rows()) rows.push_back(row->name());
        EXPECT_EQ(rows, c.kinds);
        if (c.inEU) { EXPECT_TRUE(screen->valueOf("DATA")) << "starts on"; }
        // The button hangs in the scrolling content beside the rows but is not one of them, which
        // is why the expected names above do not mention it.
        EXPECT_EQ(screen->blockedButton()->parent(), screen->list()->content().get()) << "the footer";
        EXPECT_EQ(screen->getTrackingName(), "privacy settings");
    }
}

TEST_F(PrivacySettingsTest, DataOffWithdrawsAtOnceStartsTheDeletionAndComesBackOnEvenWhenCancelled) {
    consent.inEU = true;
    // Both kinds of consent are present at the start, so their absence after the flip is the
    // flip's doing.
    consent.accepted = {"GDPRPrivacy", "GDPRAds"};
    fakes.adManager->consent = true;
    const auto screen = open();
    tracked("pageAction", {});
    flip(screen, "DATA");
    // These checks come before the test moves the clock: the withdrawal does not wait for the
    // player to confirm the deletion.
    EXPECT_FALSE(screen->valueOf("DATA"));
    EXPECT_EQ(fakes.adManager->revokes, 1);
    EXPECT_FALSE(fakes.adManager->consent);
    EXPECT_EQ(consent.clears, 1);
    EXPECT_TRUE(consent.accepted.empty());
    EXPECT_EQ(confirmations(), 1) << "the deletion's first confirmation";

    // At 350 ms the switch is still off, at 450 ms it is on, which brackets the 0.4 s delay.
    loop().advance(350);
    EXPECT_FALSE(screen->valueOf("DATA"));
    loop().advance(100);
    EXPECT_TRUE(screen->valueOf("DATA")) << "on again 0.4 s later";
    EXPECT_EQ(screen->list()->slider("DATA")->clip()->currentLabel(), "On");

    // Closing the first popup counts as a cancel: no second confirmation follows and no deletion
    // is requested, but the consent stays withdrawn.
    host.closePopup();
    frames(30);
    EXPECT_EQ(confirmations(), 1) << "cancelled";
    EXPECT_EQ(requestsTo("api/v3/account/delete"), 0);
    EXPECT_EQ(fakes.adManager->revokes, 1) << "the withdrawal holds";
    EXPECT_TRUE(consent.accepted.empty());
    EXPECT_TRUE(screen->valueOf("DATA"));
    // The switch's own return to on is not tracked, just the player's flip to false.
    EXPECT_EQ(tracked("pageAction", {"pageName", "pageItemAction", "pageItemRef"}),
              std::vector<std::string>{"privacy settings/DATA/false"});
}

TEST_F(PrivacySettingsTest, BackHandsTheSwitchesToTheServerThenGoesBackAndForgetsTheBlockedPlayers) {
    struct Case {
        const char* flipped;
        const char* field;
        const char* sent;
    };
    // The expected values are those after one flip from a fresh UserSettings. If a default there
    // changed, the matching "true" or "false" would turn round.
    const std::vector<Case> cases = {
        {"CHAT", "shouldFilterChat", "true"},
        {"LOCATION", "shouldShowLocation", "false"},
        {"ONLINE", "shouldRemainOffline", "true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flipped);
        // Puts the defaults back, because a switch saved in the previous round would make the next
        // round start from another value.
        player->getLocalSettings() = UserSettings(player.get());
        // One blocked player is put in, so that finding the list empty later proves it was cleared
        // and not just never filled.
        BlockListProxy::instance().appendBlockedList({std::make_shared<OpponentDetails>(Value::object({{"id", "b1"}}))}, 1);
        const auto screen = open();
        flip(screen, c.flipped);
        frames(20);
        http.sent.clear();
        host.calls.clear();
        sounds.played.clear();
        screen->leave();
        EXPECT_EQ(fieldOf("api/v3/me/settings/update", c.field), std::optional<std::string>(c.sent));
        // The list is forgotten on leaving, before the server has answered, whereas the change of
        // screen waits.
        EXPECT_TRUE(BlockListProxy::instance().getBlockList().empty());
        EXPECT_EQ(sounds.played, std::vector<std::string>{ISoundManager::SOUND_BUTTON_CLICK});
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "previousScreen"), 0) << "waits for the server";
        // An empty settings object is enough of a reply to release the screen.
        ASSERT_TRUE(respond("api/v3/me/settings/update", Value::object({{"settings", Value::object()}})));
        frames(5);
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "previousScreen"), 1);
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "removeLoadingScreen"), 1);
    }
}

TEST_F(PrivacySettingsTest, UntouchedBackGoesBackAtOnceWithoutSaving) {
    const auto screen = open();
    host.calls.clear();
    screen->leave();
    EXPECT_EQ(requestsTo("api/v3/me/settings/update"), 0);
    // The same two steps as after a save, loading screen first, but with no reply in between.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"removeLoadingScreen", "previousScreen"}));
}

TEST_F(PrivacySettingsTest, TheLocationShowsItsStoredValueAndAnUntouchedScreenChangesNothing) {
    struct Case {
        const char* name;
        bool playerSetting;    // the player record's location switch
        Value profileSetting;  // the own profile's privacySettings.showLocation; null: none
        bool shown;
    };
    // The profile's value wins where there is one, and the player's record counts otherwise. The
    // last two rows set the two against each other: record on with profile off shows off, record
    // off with profile on shows on.
    const std::vector<Case> cases = {
        {"switched off, no profile setting", false, Value(), false},
        {"on, no profile setting", true, Value(), true},
        {"off in both", false, Value(false), false},
        {"the profile says off", true, Value(false), false},
        {"the profile says on", false, Value(true), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileService::me()->update(Value::object(
            {{"privacySettings", c.profileSetting.isNull() ? Value::object() : Value::object({{"showLocation", c.profileSetting}})}}));
        // Fresh settings first, then the one field of this case; the other way round the
        // assignment would wipe it out.
        player->getLocalSettings() = UserSettings(player.get());
        player->getLocalSettings().userLocationShown = c.playerSetting;
        const auto screen = open();
        EXPECT_EQ(screen->valueOf("LOCATION"), c.shown);
        EXPECT_EQ(screen->list()->slider("LOCATION")->clip()->currentLabel(), c.shown ? "On" : "Off");
        http.sent.clear();
        screen->leave();
        frames(5);
        EXPECT_EQ(requestsTo("api/v3/me/settings/update"), 0) << "nothing switched, nothing sent";
        // The shown value may differ from the record, as in the last two cases. Leaving untouched
        // must not copy it back: there the record keeps true while the switch showed off.
        EXPECT_EQ(player->getLocalSettings().userLocationShown, c.playerSetting);
    }
}

TEST_F(PrivacySettingsTest, TheBlockedCountIsTheServersTotalAndStaysHiddenOnAFailure) {
    // Uses the controller's real request as the future, so the count depends on the response given
    // below.
    const auto screen = open(SettingsController::instance().fetchBlockedUsers(0));
    ASSERT_TRUE(amount(screen));
    EXPECT_FALSE(amount(screen)->visible()) << "hidden until the page comes";
    // Two players on the page against a total of 57, so the two numbers cannot be mistaken for
    // each other.
    const Value page = Value::list({Value::object({{"id", "p1"}, {"name", "Ann"}}), Value::object({{"id", "p2"}, {"name", "Bo"}})});
    ASSERT_TRUE(respond("api/v3/me/block/list", Value::object({{"blocked", page}, {"totalCount", 57}})));
    frames(2);
    EXPECT_TRUE(amount(screen)->visible());
    EXPECT_EQ(amount(screen)->text(), "57") << "not the page's two";

    auto failing = std::make_shared<TriggerFuture>();
    const auto other = open(failing);
    // The failure comes after the screen is open; the count was hidden until then and has to
    // remain so.
    failing->fail(Value("SERVER_ERROR"));
    frames(2);
    EXPECT_FALSE(amount(other)->visible());
}

}  // namespace
}  // namespace qx::test
