/*
 * Covers the notifications screen, where a switch depends on the player's disabled categories, on
 * the device's permission and on the permission of a single channel. Tests set the fake push
 * manager and the player's list first, then open the screen, since both decide what it shows.
 * Leaving with changes sends the disabled list and waits for the server's reply before the party
 * types are updated and the previous screen returns. The simulated clock and frames are advanced
 * by hand, so delays such as the 0.25 s fallback can be checked on either side.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "settings/screens/NotificationsSettings.h"
#include "settings/screens/SettingsScreensFixture.h"
#include "support/ClassNameStandIns.h"
#include "support/FakePartyService.h"

namespace qx::test {
namespace {

// Every text shown in a display tree, joined by "|".
std::string notifTextsOf(const DisplayObjectPtr& root) {
    std::string out;
    // The lambda calls itself, which needs a named std::function captured by reference; auto alone
    // could not refer to itself here.
    std::function<void(const DisplayObjectPtr&)> walk = [&](const DisplayObjectPtr& node) {
        // A hidden node ends the walk for its whole subtree, so text inside an invisible container
        // is not reported even if the field itself is visible.
        if (!node || !node->visible()) return;
        // The bar follows each text, the last one too: fields "A" and "B" give "A|B|".
        if (auto field = std::dynamic_pointer_cast<TextField>(node)) out += field->text() + "|";
        if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(node))
            for (int i = 0; i < container->numChildren(); ++i) walk(container->getChildAt(i));
    };
    walk(root);
    return out;
}

// An empty sprite with a type of its own, so that a dynamic cast on the current screen can tell
// whether the party types screen was opened.
class NotifPartyTypesStandIn : public Sprite {};

class NotificationsSettingsTest : public SettingsScreensFixture {
protected:
    NotificationsSettingsTest() { fakes.application->initialized = true; }

    std::shared_ptr<NotificationsSettings> open() { return showAnew(std::make_shared<NotificationsSettings>()); }
    void disable(std::vector<std::string> categories) {
        // The null list comes first, so that a loop over cases does not carry the previous case's
        // categories into the next one.
        player->getLocalSettings().setDisabledNotificationCategoriesFromServer(Value());
        player->getLocalSettings().updateDisabledNotificationCategories(categories);
    }
    void flip(const std::shared_ptr<NotificationsSettings>& screen, const std::string& category) {
        SliderView* slider = screen->slider(category);
        ASSERT_TRUE(slider) << category;
        tap(slider->clip());
    }
    // Reads the switches in the order of categories(), so a vector position in the case tables
    // stands for a position on the screen.
    std::vector<bool> values(const std::shared_ptr<NotificationsSettings>& screen) const {
        std::vector<bool> out;
        for (const auto& category : NotificationsSettings::categories()) out.push_back(screen->valueOf(category.name));
        return out;
    }
    int count(const std::string& call) const { return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), call)); }

    FakePartyService parties;
};

TEST_F(NotificationsSettingsTest, TheDeviceDecidesTheFrameAndTheSwitches) {
    struct Case {
        bool device;
        std::vector<std::string> disabled;
        int frame;
        std::vector<bool> values;  // in screen order
    };
    // The third case disables nothing, yet all six switches are expected off: the device's refusal
    // outranks the player's list. In the second, two disabled categories turn off positions 0 and
    // 3 and leave the rest on.
    const std::vector<Case> cases = {
        {true, {}, 2, {true, true, true, true, true, true}},
        {true, {"chat", "PvP_yourTurn"}, 2, {false, true, true, false, true, true}},
        {false, {}, 1, {false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        fakes.push->deviceNotifications = c.device;
        // Forgets the answer cached in the previous case; otherwise the changed device value might
        // not be the one the screen sees.
        fakes.push->cachedNativeAnswer.reset();
        disable(c.disabled);
        const auto screen = open();
        EXPECT_EQ(screen->body()->currentFrame(), c.frame);
        EXPECT_EQ(values(screen), c.values);
        // The button belongs to the frame for a refusing device and is absent from the tree
        // otherwise, so its mere presence is compared.
        EXPECT_EQ(static_cast<bool>(screen->body()->getDescendant("TurnOnButton")), !c.device);
        const std::string texts = notifTextsOf(screen);
        // The category titles have to stay readable in both frames, while the "off" text comes and
        // goes with the device's answer.
        EXPECT_NE(texts.find("Daily bonus"), std::string::npos) << texts;
        EXPECT_EQ(texts.find("Notifications are off") != std::string::npos, !c.device) << texts;
    }
}

// Each category's line under its title wraps onto even lines: none of them ends on a short
// word alone ("When new playlists arrive in the / shop.").
TEST_F(NotificationsSettingsTest, TheSubtitlesWrapOntoEvenLines) {
    const auto screen = open();
    int wrapped = 0;
    for (const char* path : {"gameSubtitle", "partySubtitle.selectedText", "playlistSubtitle", "chatSubtitle",
                             "eventsSubtitle", "dailyBonusSubtitle"}) {
        SCOPED_TRACE(path);
        const auto field = screen->body()->getDescendantAs<TextField>(path);
        ASSERT_TRUE(field);
        // A subtitle on a single line has no last line to compare, so it is passed over and not
        // counted.
        if (field->numLines() < 2) continue;
        ++wrapped;
        double widest = 0;
        for (int line = 0; line < field->numLines(); ++line) widest = std::max(widest, field->getLineMetrics(line)->width);
        const auto last = field->getLineMetrics(field->numLines() - 1);
        ASSERT_TRUE(last);
        // The last line must reach 40% of the widest one: with a widest line of 200, a last line
        // of 80 passes and one of 79 fails.
        EXPECT_GE(last->width, 0.4 * widest) << field->text();
    }
    // Without this the loop could skip all fields and the test would pass having compared nothing.
    EXPECT_GT(wrapped, 0) << "the English subtitles wrap";
}

TEST_F(NotificationsSettingsTest, WhileTheDeviceForbidsThemLeavingSavesNothingAndTurnOnOpensTheSettings) {
    fakes.push->deviceNotifications = false;
    // One category is disabled beforehand, so the check after leaving can tell "list kept" from
    // "all six shown as off were written back".
    disable({"playlist"});
    const auto screen = open();
    tap(screen->body()->getDescendant("TurnOnButton"));
    EXPECT_EQ(fakes.push->openedSettings, std::vector<std::string>{""});
    host.calls.clear();
    screen->leave();
    frames(5);
    EXPECT_EQ(requestsTo("api/v3/me/settings/update"), 0);
    EXPECT_EQ(player->getLocalSettings().disabledNotificationCategories(), std::vector<std::string>{"playlist"});
    // With nothing to save, the way back is taken without a server reply, and the loading screen
    // is removed before the change of screen.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"removeLoadingScreen", "previousScreen"}));
    // The list is not cleared in this test, so it covers the tap on the button as well as the
    // leaving; together they make one click.
    EXPECT_EQ(sounds.played, std::vector<std::string>{ISoundManager::SOUND_BUTTON_CLICK});
}

TEST_F(NotificationsSettingsTest, ARefusedChannelFallsBackNamesTheCategoryAndIsOnAfterTheReturn) {
    disable({"chat"});
    // The device as a whole still allows notifications here; just the chat channel refuses.
    fakes.push->channelsOff = {"chat"};
    const auto screen = open();
    tracked("pageAction", {});
    flip(screen, "chat");
    // The switch goes on at once in spite of the refusal. The fallback comes later, and meanwhile
    // the category is remembered as pending for the player's return from the device settings.
    EXPECT_TRUE(screen->valueOf("chat"));
    EXPECT_EQ(screen->pendingCategory(), std::optional<std::string>("chat"));
    EXPECT_EQ(fakes.push->deviceChecks, 1);
    const auto popup = screens->getCurrentPopUp();
    ASSERT_TRUE(popup);
    EXPECT_NE(notifTextsOf(popup).find("Turn on \"Chat\""), std::string::npos) << notifTextsOf(popup);
    // 200 ms is still inside the quarter second, and the further 60 ms make 260, just past it.
    loop().advance(200);
    EXPECT_TRUE(screen->valueOf("chat"));
    loop().advance(60);
    EXPECT_FALSE(screen->valueOf("chat")) << "back off after 0.25 s";
    // The player's own flip is tracked once; the automatic fallback to off adds no event.
    EXPECT_EQ(tracked("pageAction", {"pageName", "pageItemAction", "pageItemRef"}),
              std::vector<std::string>{"notifications settings/chat/true"});

    screen->refresh(false);
    EXPECT_FALSE(screen->valueOf("chat")) << "only the return to the foreground takes the pending one";
    // The fake's channel is still off at this point, so the switch comes on because of the pending
    // category and not because of a new answer from the channel.
    fakes.application->activate();
    EXPECT_TRUE(screen->valueOf("chat"));
    EXPECT_FALSE(screen->pendingCategory());
    // The first return used the pending category up, so a second one shows the plain state again.
    fakes.application->activate();
    EXPECT_FALSE(screen->valueOf("chat")) << "consumed";
}

TEST_F(NotificationsSettingsTest, SwitchingOffOnlyTracks) {
    const auto screen = open();
    tracked("pageAction", {});
    // A popup may already be there after opening, so the test compares with this one instead of
    // expecting none.
    const auto popupBefore = screens->getCurrentPopUp();
    flip(screen, "party");
    // Longer than the 0.25 s fallback, so a delayed change of the switch would have shown by now.
    loop().advance(400);
    EXPECT_FALSE(screen->valueOf("party"));
    EXPECT_EQ(screens->getCurrentPopUp(), popupBefore);
    EXPECT_EQ(fakes.push->deviceChecks, 0);
    EXPECT_FALSE(screen->pendingCategory());
    EXPECT_EQ(tracked("pageAction", {"pageName", "pageItemAction", "pageItemRef"}),
              std::vector<std::string>{"notifications settings/party/false"});
}

TEST_F(NotificationsSettingsTest, LeavingSendsTheDisabledListInItsOrderAndFollowsThePartySwitch) {
    const std::vector<std::string> displayed = {"pop", "rock", "flash"};
    // One save from start to end: the list before, the taps in their order, the list the server
    // must get and the party types notified afterwards.
    struct Case {
        std::vector<std::string> disabledBefore;
        std::vector<std::string> flipped;
        // The order is fixed by the screen and not by the taps: in the first case PvP_yourTurn is
        // flipped first and sent last.
        std::vector<std::string> sent;
        std::vector<std::string> notifiedAfter;
    };
    const std::vector<Case> cases = {
        // Party off: the notified types go, the shown ones stay.
        {{}, {"PvP_yourTurn", "dailyBonus", "party"}, {"party", "dailyBonus", "PvP_yourTurn"}, {}},
        // Party on: every shown type is notified.
        {{"party", "chat"}, {"party"}, {"chat"}, displayed},
        // Everything off.
        {{}, {"PvP_yourTurn", "party", "playlist", "chat", "specialEvent", "dailyBonus"},
         {"party", "playlist", "chat", "specialEvent", "dailyBonus", "PvP_yourTurn"}, {}},
    };
    for (const Case& c : cases) {
        // The sizes 3, 1 and 6 differ, which is enough to name the failing case.
        SCOPED_TRACE(c.flipped.size());
        disable(c.disabledBefore);
        // Starts with one notified type out of three displayed. Both outcomes then differ from the
        // start: party off must empty the list, party on must fill it up to all three.
        player->updatePartyTypesToNotifyAndDisplay({"pop"}, displayed, true);
        frames(2);
        const auto screen = open();
        for (const std::string& category : c.flipped) {
            flip(screen, category);
            frames(20);
        }
        EXPECT_EQ(screen->disabledCategories(), c.sent);
        // Cleared after the taps, so what is compared below was caused by leave().
        http.sent.clear();
        host.calls.clear();
        parties.calls.clear();
        screen->leave();
        // Building the expected list as a Value and turning it into text makes the comparison
        // cover the order of the categories as well as their names.
        Value sent = Value::list();
        for (const std::string& category : c.sent) sent.push(Value(category));
        EXPECT_EQ(fieldOf("api/v3/me/settings/update", "disabledNotifCategories"), std::optional<std::string>(Json::stringify(sent)));
        EXPECT_EQ(fieldOf("api/v3/me/settings/update", "shouldPush"), std::optional<std::string>("true"));
        // No reply has come yet, so the screen has to stay.
        EXPECT_EQ(count("previousScreen"), 0);
        // The reply carries an empty settings object; its arrival is what lets the party types
        // change and the screen close.
        ASSERT_TRUE(respond("api/v3/me/settings/update", Value::object({{"settings", Value::object()}})));
        frames(5);
        EXPECT_EQ(player->partyTypesToNotify(), c.notifiedAfter);
        // The switch decides about notifying alone; the displayed types come through unchanged in
        // all three cases.
        EXPECT_EQ(player->partyTypesToDisplay(), displayed);
        EXPECT_EQ(parties.calls, std::vector<std::string>{"sendPreferences"});
        EXPECT_EQ(count("removeLoadingScreen"), 1);
        EXPECT_EQ(count("previousScreen"), 1);
    }
}

TEST_F(NotificationsSettingsTest, TheBannerShowsOnTheFirstVisitAfterTheFlagOnly) {
    struct Case {
        bool device;
        std::vector<std::string> disabled;
        bool flag;
        bool banner;
        // Zero where no banner is expected; the check below does not read it then.
        int bannerFrame;
    };
    // All six categories off counts like a refusing device: the banner shows, in frame 2 instead
    // of 1. One category off is not enough, and without the flag even all six bring no banner.
    const std::vector<std::string> all = {"PvP_yourTurn", "party", "playlist", "chat", "specialEvent", "dailyBonus"};
    const std::vector<Case> cases = {
        {true, all, true, true, 2},
        {false, {}, true, true, 1},
        {true, {"chat"}, true, false, 0},
        {true, all, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.device) + "/" + std::to_string(c.disabled.size()) + "/" + std::to_string(c.flag));
        fakes.push->deviceNotifications = c.device;
        fakes.push->cachedNativeAnswer.reset();
        disable(c.disabled);
        player->getLocalSettings().shouldShowNotifSettingsBadge = c.flag;
        const auto screen = open();
        const auto banner = screen->banner();
        EXPECT_EQ(banner->visible(), c.banner);
        if (c.banner) {
            EXPECT_EQ(banner->currentFrame(), c.bannerFrame);
            // The banner pushes the body down by no more than its own height, with less than one
            // unit of tolerance: for a height of 80, y has to lie above 0 and below 81.
            EXPECT_GT(screen->body()->y(), 0);
            EXPECT_LT(screen->body()->y(), banner->height() + 1);
        } else {
            EXPECT_EQ(screen->body()->y(), 0);
        }
        if (!c.device) { EXPECT_FALSE(screen->body()->getDescendant("offText")->visible()) << "the banner says it"; }
        // Holds in the third case too, where the flag was set but no banner appeared: the visit
        // uses the flag up either way.
        EXPECT_FALSE(player->getLocalSettings().shouldShowNotifSettingsBadge) << "cleared when shown";
        // Opened again with device and categories unchanged, so the cleared flag is what keeps the
        // banner away.
        const auto again = open();
        EXPECT_FALSE(again->banner()->visible()) << "the next visit";
    }
}

TEST_F(NotificationsSettingsTest, ThePartySubtitleSavesFirstOnlyWhileTheDeviceAllowsNotifications) {
    ClassNameStandIns standIns;
    standIns.add<NotifPartyTypesStandIn>("PartyNotificationSettingsScreen", "party");
    const auto opened = [this] { return std::dynamic_pointer_cast<NotifPartyTypesStandIn>(screens->getCurrentScreen()) != nullptr; };
    for (const bool device : {true, false}) {
        SCOPED_TRACE(device);
        fakes.push->deviceNotifications = device;
        fakes.push->cachedNativeAnswer.reset();
        disable({});
        player->updatePartyTypesToNotifyAndDisplay({"pop"}, {"pop", "rock"}, true);
        frames(2);
        const auto screen = open();
        // The flip gives the allowed case something to save. With the device refusing, the screen
        // has nothing to send and the subtitle leads straight on.
        if (device) flip(screen, "party");
        frames(20);
        // The count further down must not include requests made while opening or flipping.
        http.sent.clear();
        tap(screen->body()->getDescendant("partySubtitle"));
        frames(2);
        EXPECT_EQ(requestsTo("api/v3/me/settings/update"), device ? 1 : 0);
        EXPECT_EQ(opened(), !device) << "opens at once without saving";
        if (!device) continue;
        // The next screen waits for this reply. By the time it is open the party switch has been
        // applied, so "pop" is no longer notified.
        ASSERT_TRUE(respond("api/v3/me/settings/update", Value::object({{"settings", Value::object()}})));
        frames(40);
        EXPECT_TRUE(opened());
        EXPECT_TRUE(player->partyTypesToNotify().empty()) << "the party change applied first";
    }
}

}  // namespace
}  // namespace qx::test
