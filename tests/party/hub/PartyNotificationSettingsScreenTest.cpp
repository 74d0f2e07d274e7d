/*
 * Opens the party filter settings above a party list and checks what the panels show, what leaving
 * stores or sends, and which popups come in between. The constructor stores rock and pop as
 * displayed and rock as notified, and the expectations start from there. Tests set the push fake
 * first, then open(), tap panels or bells, and leave through the header's back signal. Leaving may
 * go straight to the list, wait for a server save, or stop at a popup that answerPopup() must
 * press.
 */
#include "party/hub/PartyNotificationSettingsScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "party/badges/BadgeConfig.h"
#include "party/logic/PartyManagerFixture.h"
#include "platform/display/MouseEvent.h"
#include "server/User.h"
#include "ui/navigation/IPartyHeaderView.h"
#include "ui/popups/OneButtonPopup.h"
#include "ui/popups/TwoButtonPopup.h"

namespace qx {
namespace {

// The filters screen pushed over a stand-in party list, on a phone whose push service answers
// from the fake.
class PartyNotificationSettingsScreenTest : public test::PartyManagerFixture {
protected:
    PartyNotificationSettingsScreenTest() {
        user = proxy().currentUser();
        fakes.application->initialized = true;
        user->setFlag("partyTypesToDisplay", Value::list({"rock", "pop"}));
        // The server-described type was seen before, so that it is not added on first sight.
        user->setFlag("seenPartySubgenres", Value::list({"indie-rock"}));
        user->updatePartyTypesToNotifyAndDisplay({"rock"}, {"rock", "pop"}, true);
        // The list has to be the current screen before the settings open, so that leaving them has
        // somewhere to return to.
        screens->showPartyListScreen();
        loop().advance(1000);
    }

    // Can be called again for a later visit. It then replaces the stored screen, and panels
    // fetched before belong to the old one.
    void open() {
        screens->setupPartyNotificationSettingsScreen();
        loop().advance(1000);
        screen = std::dynamic_pointer_cast<PartyNotificationSettingsScreen>(screens->getCurrentScreen());
        ASSERT_TRUE(screen);
    }
    // The pointer is owned by the screen's panel list, so it must not be kept beyond the screen.
    // Null means that the type has no panel.
    PartyNotificationBadgeView* panel(const std::string& type) const {
        for (const auto& p : screen->panels())
            if (p->badge() && p->badge()->genreId() == type) return p.get();
        return nullptr;
    }
    static void click(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK, true));
    }
    // The background switches whether a type is displayed, and the bell below switches its
    // reminders, so each helper clicks its own child.
    void tapPanel(const std::string& type) { click(panel(type)->sprite()->getChildByName("bg")); }
    void tapBell(const std::string& type) { click(panel(type)->sprite()->getChildByName("notificationToggle")); }
    // The header's back button (or the device's back key).
    void back() {
        // Runs the clock for a second so that a popup or the list has settled. Tests that look at
        // the moment in between dispatch the signal themselves.
        screen->headerView()->onBackClicked().dispatch();
        loop().advance(1000);
    }
    // True for any current screen other than the one last opened; it does not check that it is the
    // list.
    bool onList() const { return screens->getCurrentScreen() != screen; }
    // Follows the order of the panels, which is by name, so pop comes before rock.
    std::vector<std::string> bellsOn() const {
        std::vector<std::string> on;
        for (const auto& p : screen->panels())
            if (p->notifySelected()) on.push_back(p->badge()->genreId());
        return on;
    }
    // Presses yes (or no) on the two- or one-button popup shown now.
    void answerPopup(bool yes) {
        MovieClipPtr clip;
        // At most one of the two casts matches the popup shown. If neither does, the clip stays
        // null and the helper fails.
        if (auto two = std::dynamic_pointer_cast<TwoButtonPopup>(screens->getCurrentPopUp())) clip = two->clip();
        if (auto one = std::dynamic_pointer_cast<OneButtonPopup>(screens->getCurrentPopUp())) clip = one->clip();
        ASSERT_TRUE(clip);
        DisplayObjectPtr button = clip->getDescendant(yes ? "yesButton" : "noButton");
        // A popup with a single button may name it just "button". It can only stand for yes, so
        // answering no needs a real noButton.
        if (!button && yes) button = clip->getDescendant("button");
        ASSERT_TRUE(button);
        button->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
        loop().advance(1000);
    }

    std::shared_ptr<User> user;
    std::shared_ptr<PartyNotificationSettingsScreen> screen;
};

TEST_F(PartyNotificationSettingsScreenTest, PanelsShowEveryVisibleTypeByNameWithTheStoredSettings) {
    open();
    std::vector<std::string> expected;
    // Builds the expected order from the badge configuration, so a newly configured type needs no
    // change here. Hidden types are dropped before sorting.
    for (const auto& badge : PartyBadge::sortByName([] {
             std::vector<PartyBadgePtr> all;
             for (const std::string& id : BadgeConfig::getBadgeIDs(false))
                 if (!BadgeConfig::isHiddenBadge(id)) all.push_back(std::make_shared<PartyBadge>(id, 0, 0, 0));
             return all;
         }()))
        expected.push_back(badge->genreId());
    std::vector<std::string> shown;
    for (const auto& p : screen->panels()) shown.push_back(p->badge()->genreId());
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(panel("secret")) << "a hidden type gets no panel";
    ASSERT_TRUE(panel("indie-rock"));
    EXPECT_TRUE(panel("rock")->displaySelected());
    EXPECT_TRUE(panel("pop")->displaySelected());
    EXPECT_EQ(bellsOn(), std::vector<std::string>{"rock"});
    // The bell of a type not displayed is hidden and ignores taps.
    PartyNotificationBadgeView* hidden = panel(expected.front() == "pop" || expected.front() == "rock" ? expected.back()
                                                                                                     : expected.front());
    // The panel picked is the first by name, or the last if the first is pop or rock, the two
    // displayed types.
    EXPECT_FALSE(hidden->displaySelected());
    EXPECT_FALSE(hidden->sprite()->getChildByName("notificationToggle")->visible());
}

TEST_F(PartyNotificationSettingsScreenTest, DeselectingTurnsTheBellOffAndReselectingFollowsWhetherRemindersArePossible) {
    for (const bool possible : {true, false}) {
        SCOPED_TRACE(possible);
        // Reset on each pass, since the pass before may have left it false and the rock bell has
        // to start switched on.
        fakes.push->partyNotifications = true;
        open();
        tapPanel("rock");
        EXPECT_FALSE(panel("rock")->displaySelected());
        EXPECT_FALSE(panel("rock")->notifySelected());
        // Changed between the two taps, so only the reselection can see it: the bell comes back on
        // if reminders are possible and stays off if not.
        fakes.push->partyNotifications = possible;
        tapPanel("rock");
        EXPECT_TRUE(panel("rock")->displaySelected());
        EXPECT_EQ(panel("rock")->notifySelected(), possible);
        screens->showPartyListScreen();
        loop().advance(1000);
    }
}

TEST_F(PartyNotificationSettingsScreenTest, LeavingWithRemindersImpossibleKeepsTheStoredNotifyList) {
    // With the popup marked as seen, going back is not held up by it.
    user->setFlag(PartyNotificationSettingsScreen::SEEN_NOTIF_POPUP, Value(true));
    fakes.push->partyNotifications = false;
    fakes.push->deviceNotifications = true;
    open();
    // Rock is stored as notified, but the bells are drawn off while reminders are impossible.
    // Saving what the bells show would therefore wipe the stored list.
    EXPECT_TRUE(bellsOn().empty());
    tapBell("pop");  // a displayed type's bell: switching on goes nowhere while impossible
    tapPanel("rock");
    back();
    EXPECT_TRUE(onList());
    EXPECT_EQ(user->partyTypesToNotify(), std::vector<std::string>{"rock"});
    EXPECT_EQ(user->partyTypesToDisplay(), std::vector<std::string>{"pop"});
    EXPECT_FALSE(screens->isLoadingScreenDisplayed());
}

TEST_F(PartyNotificationSettingsScreenTest, OnlyTheDisplayListChangedGoesBackAtOnceWithoutTheLoadingOverlay) {
    open();
    tapPanel("pop");
    // No clock step before the check, so even a short flash of the overlay would be noticed.
    screen->headerView()->onBackClicked().dispatch();
    EXPECT_FALSE(screens->isLoadingScreenDisplayed());
    loop().advance(1000);
    EXPECT_TRUE(onList());
    EXPECT_EQ(user->partyTypesToDisplay(), std::vector<std::string>{"rock"});
    // The notify list did not change, so no update may carry it.
    EXPECT_FALSE(fieldOf("api/v3/me/update", "liveEventTypesToNotify"));
}

TEST_F(PartyNotificationSettingsScreenTest, ABellSwitchedOffIsSavedBehindTheLoadingOverlayWhenLeaving) {
    open();
    tapBell("rock");
    EXPECT_TRUE(bellsOn().empty());
    EXPECT_FALSE(screen->notifyCache().at("rock"));
    screen->headerView()->onBackClicked().dispatch();
    // Enough for the request to go out. The screen then has to stay until the test answers it.
    loop().advance(10);
    EXPECT_TRUE(screens->isLoadingScreenDisplayed());
    // Switching off the last bell must send an empty list, since leaving the field out would not
    // clear the stored one.
    EXPECT_EQ(sent("api/v3/me/update", "liveEventTypesToNotify"), "[]");
    EXPECT_FALSE(onList()) << "waits for the save";
    ASSERT_TRUE(respond("api/v3/me/update", Value::object({{"id", ME}})));
    loop().advance(1000);
    EXPECT_FALSE(screens->isLoadingScreenDisplayed());
    EXPECT_TRUE(onList());
    EXPECT_TRUE(user->partyTypesToNotify().empty());
}

TEST_F(PartyNotificationSettingsScreenTest, TheRemindersOffPopupShowsOncePerPlayerAndNoThanksLeaves) {
    fakes.push->partyNotifications = false;
    open();
    back();
    // The flag is set when the popup appears, before it is answered, so either answer uses up the
    // single showing.
    EXPECT_TRUE(user->hasFlag(PartyNotificationSettingsScreen::SEEN_NOTIF_POPUP));
    ASSERT_TRUE(screens->getCurrentPopUp());
    answerPopup(false);
    EXPECT_TRUE(onList());
    // A later visit leaves at once.
    open();
    back();
    EXPECT_FALSE(screens->getCurrentPopUp());
    EXPECT_TRUE(onList());
}

TEST_F(PartyNotificationSettingsScreenTest, RemindersMadePossibleInTheDeviceSettingsRingEveryDisplayedTypeAndAreSaved) {
    fakes.push->partyNotifications = false;
    fakes.push->deviceNotifications = false;
    open();
    back();
    answerPopup(true);
    // Yes leads to the device check once. With device notifications off, the screen now waits for
    // the app to be activated again.
    EXPECT_EQ(fakes.push->deviceChecks, 1);
    EXPECT_FALSE(onList()) << "the device step waits for the app's return";
    // The player turns notifications on in the device's settings and comes back.
    fakes.push->partyNotifications = true;
    fakes.push->deviceNotifications = true;
    fakes.application->activate();
    loop().advance(1000);
    // Every displayed type rings, including pop, which was not on the stored notify list.
    EXPECT_EQ(bellsOn(), (std::vector<std::string>{"pop", "rock"}));
    answerPopup(true);  // the reminders-on popup
    // The second popup has to be confirmed before the new list is sent.
    loop().advance(10);
    EXPECT_EQ(sent("api/v3/me/update", "liveEventTypesToNotify"), R"(["pop","rock"])");
}

TEST_F(PartyNotificationSettingsScreenTest, DecliningTheDeviceSettingsThenBackLeavesTheScreen) {
    fakes.push->partyNotifications = false;
    fakes.push->deviceNotifications = false;
    open();
    back();
    answerPopup(true);
    ASSERT_FALSE(onList());
    // The player stays in the app: the device step would wait for good, a back press leaves.
    back();
    EXPECT_TRUE(onList());
    EXPECT_EQ(user->partyTypesToNotify(), std::vector<std::string>{"rock"});
    // A later return to the foreground does nothing more.
    fakes.application->activate();
    // The step that waited for the app's return must have been dropped on leaving. If it were
    // still listening, this activation would continue it on a screen already left.
    loop().advance(1000);
    EXPECT_TRUE(onList());
}

}  // namespace
}  // namespace qx
