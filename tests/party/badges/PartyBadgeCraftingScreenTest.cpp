/*
 * Opens the detail screen of the rock badge through the party manager and checks its level tiles,
 * its header and its make-default button. Two inputs shape the screen: the badge passed in says
 * whether it was ever earned, and the player's records give the count of each level. Taps on a
 * level lead to the crafting popup, whose successful reply flows back into the counts of the
 * screen beneath. Records and the displayed badge are set before the screen opens, because its
 * first state is drawn from them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "party/badges/BadgeScreensFixture.h"
#include "party/badges/PartyBadgeCraftingPopup.h"
#include "party/badges/PartyBadgeCraftingScreen.h"
#include "support/RecordingScreen.h"

namespace qx {
namespace {

class PartyBadgeCraftingScreenTest : public test::BadgeScreensFixture {
protected:
    // The detail of the rock badge (earned timesEarned times) opened by the party manager.
    std::shared_ptr<PartyBadgeCraftingScreen> open(int timesEarned = 3) {
        // timesEarned travels with the badge while the level counts come from the player's
        // records, so a test for a never-earned badge has to set both.
        PartyManager::showPartyBadgeCraftingScreen(std::make_shared<PartyBadge>("rock", timesEarned, 0));
        frames(60);
        return std::dynamic_pointer_cast<PartyBadgeCraftingScreen>(screens->getCurrentScreen());
    }
    // Gives null when the detail's current frame has no such button, as for a badge never earned.
    static MovieClipPtr button(const PartyBadgeCraftingScreen& screen) {
        return screen.detail()->getDescendantAs<MovieClip>("makeDefaultButton");
    }
    // Gives null when no crafting popup is current, so it also serves to check that a tap opened
    // nothing.
    std::shared_ptr<PartyBadgeCraftingPopup> craftingPopup() {
        return std::dynamic_pointer_cast<PartyBadgeCraftingPopup>(screens->getCurrentPopUp());
    }
};

// The upgrade tag needs two badges and a higher level to go to: level 2 with one has no tag, level
// 3 with two has it, and level 8 with two has none, being the last.
TEST_F(PartyBadgeCraftingScreenTest, EachLevelShowsItsCountOpacityAndUpgradeTag) {
    holdRock(Value::object({{"1", 0}, {"2", 1}, {"3", 2}, {"8", 2}}));
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->detail()->currentFrame(), 2) << "earned";
    struct Level {
        int level;
        int count;
        double alpha;
        bool upgrade;
    };
    // Level 1 is recorded as 0 and level 4 is not recorded at all; both must read as count 0 and
    // look faded.
    for (const Level& l : std::vector<Level>{{1, 0, 0.3, false}, {2, 1, 1, false}, {3, 2, 1, true}, {4, 0, 0.3, false}, {8, 2, 1, false}}) {
        SCOPED_TRACE("level " + std::to_string(l.level));
        // Levels count from 1 and the list from 0, so level 3 is at index 2.
        const auto& view = *screen->levels()[static_cast<std::size_t>(l.level - 1)];
        EXPECT_EQ(screen->countAt(l.level), l.count);
        EXPECT_EQ(textOf(screen->detail(), "badgeAmount" + std::to_string(l.level)), "PARTY_NUM_BADGES{num=" + std::to_string(l.count) + "}");
        EXPECT_DOUBLE_EQ(view.container()->alpha(), l.alpha);
        EXPECT_EQ(view.upgradeTag()->visible(), l.upgrade);
        EXPECT_EQ(view.badge()->badgeLevel(), l.level);
        EXPECT_FALSE(screen->detail()->getDescendant("newTag" + std::to_string(l.level))->visible());
    }

    // Level 8 takes no tap; level 5 opens the crafting popup though it holds none.
    tap(screen->levels()[7]->container());
    EXPECT_FALSE(craftingPopup());
    tap(screen->levels()[4]->container());
    ASSERT_TRUE(craftingPopup());
    EXPECT_EQ(craftingPopup()->count(), 0);
    EXPECT_FALSE(craftingPopup()->isReady());
    // Without this the level 5 popup would still be current, and the next check could pass without
    // a new one.
    screens->removePopup();
    // The upgrade tag counts as a tap on its level.
    tap(screen->levels()[2]->upgradeTag());
    ASSERT_TRUE(craftingPopup());
    // Being ready also shows that the popup belongs to level 3, which holds two, and not to level
    // 5, which holds none.
    EXPECT_TRUE(craftingPopup()->isReady());
}

TEST_F(PartyBadgeCraftingScreenTest, ABadgeNeverEarnedInvitesToAPartyAndTakesNoTaps) {
    proxy().currentUser()->updateBadges(Value::object());
    auto screen = open(0);
    ASSERT_TRUE(screen);
    // Frame 1 is the layout for a badge never earned, frame 2 the one for an earned badge.
    EXPECT_EQ(screen->detail()->currentFrame(), 1);
    EXPECT_EQ(textOf(screen->detail(), "joinPartyTextfield"), "JOIN_PARTY_TO_WIN_BADGES{badgeName=" + BadgeConfig::getTranslatedName("rock") + "}");
    EXPECT_FALSE(button(*screen));
    for (const auto& view : screen->levels()) EXPECT_DOUBLE_EQ(view->container()->alpha(), 0.3);
    // An earned badge opens the popup even from a level with none held, so here it is the missing
    // badge and not the zero count that blocks the tap.
    tap(screen->levels()[0]->container());
    EXPECT_FALSE(craftingPopup());
}

// The colour depends on the screen that was current when the detail opened, so each half puts a
// different screen in place first.
TEST_F(PartyBadgeCraftingScreenTest, TheHeaderIsPartyBlueFromAPartyScreenAndLightBlueElsewhere) {
    holdRock(Value::object({{"1", 1}}));
    screens->showScreen("BadgeScreen", {Value(false)}, false, 0);
    frames(60);
    auto fromParty = open();
    ASSERT_TRUE(fromParty);
    EXPECT_EQ(fromParty->headerColor(), 0x0060D1u);

    screens->setCurrentScreen(std::make_shared<test::RecordingScreen>("HomeScreen", std::vector<Value>{}), false, 0);
    frames(60);
    auto fromElsewhere = open();
    ASSERT_TRUE(fromElsewhere);
    EXPECT_EQ(fromElsewhere->headerColor(), 0x2DA8F8u);
    EXPECT_EQ(fromElsewhere->headerText(), BadgeConfig::getTranslatedName("rock"));
}

// The button changes at once, before the server answers; a failure must undo that and a success
// must keep it.
TEST_F(PartyBadgeCraftingScreenTest, MakeDefaultStaysAppliedOnSuccessAndIsOfferedAgainAfterAFailure) {
    holdRock(Value::object({{"1", 1}}));
    auto screen = open();
    ASSERT_TRUE(screen);
    // The same clip is held through both attempts, so the checks see whether this very button
    // recovers.
    const auto makeDefault = button(*screen);
    ASSERT_TRUE(makeDefault);
    EXPECT_EQ(textOf(screen->detail(), "makeDefaultButton.textMakeDefaultMC.makeDefaultTextfield"), "MAKE_DEFAULT");
    EXPECT_EQ(textOf(screen->detail(), "defaultBadgeTextfield"),
              "BADGE_WILL_BE_DISPLAYED{badgeName=" + BadgeConfig::getTranslatedName("rock") + "}");

    tap(makeDefault);
    EXPECT_EQ(fieldOf("api/v3/me/update", "badgeId"), "rock");
    EXPECT_EQ(makeDefault->currentFrameLabel(), "pressed");
    // The first request is still unanswered, so this tap must be swallowed or the update would be
    // sent twice.
    tap(makeDefault);
    EXPECT_EQ(requestsTo("api/v3/me/update"), 1) << "no second tap while sent";
    ASSERT_TRUE(respond("api/v3/me/update", Value::object({{"error", "BADGE_NOT_OWNED"}})));
    // Gives a running button animation time to move on, so the check shows that the clip really
    // stays on its first frame.
    frames(30);
    EXPECT_EQ(makeDefault->currentFrame(), 1) << "not left looking applied";
    auto label = screen->detail()->getDescendant("makeDefaultButton.textMakeDefaultMC.makeDefaultTextfield");
    EXPECT_TRUE(label->visible());
    EXPECT_EQ(popups(), std::vector<std::string>{"serverErrorPopup:"});

    tap(makeDefault);
    EXPECT_EQ(requestsTo("api/v3/me/update"), 2) << "offered again";
    ASSERT_TRUE(respond("api/v3/me/update", Value::object({{"user", Value::object({{"userId", ME}, {"displayBadgeId", "rock"}})}})));
    frames(30);
    EXPECT_NE(makeDefault->currentFrame(), 1);
    EXPECT_EQ(proxy().currentUser()->displayBadgeId(), "rock");
    // The one popup is that of the earlier failure; the success adds none.
    EXPECT_EQ(popups().size(), 1u);
}

TEST_F(PartyBadgeCraftingScreenTest, TheDisplayedBadgeShowsThePressedButton) {
    holdRock(Value::object({{"1", 1}}));
    // Has to come before open(), so that the button is drawn as already applied from the start.
    proxy().updateUser(Value::object({{"userId", ME}, {"displayBadgeId", "rock"}}));
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_NE(button(*screen)->currentFrame(), 1);
    EXPECT_EQ(textOf(screen->detail(), "makeDefaultButton.textMakeDefaultMC.defaultBadgeTextfield"), "DEFAULT_BADGE");
    EXPECT_EQ(textOf(screen->detail(), "defaultBadgeTextfield"), "DEFAULT_BADGE_APPLIED");
    tap(button(*screen));
    // The badge is already the default, so a tap has nothing to send.
    EXPECT_EQ(requestsTo("api/v3/me/update"), 0);
}

// The scroller appears once the last of the eight arts has been answered, and a failure counts as
// an answer; otherwise one missing picture would block scrolling for good.
TEST_F(PartyBadgeCraftingScreenTest, ScrollingWaitsForEveryBadgeArtAndSurvivesAFailedOne) {
    holdRock(Value::object({{"1", 1}}));
    badges->hold = true;
    auto waiting = open();
    ASSERT_TRUE(waiting);
    ASSERT_EQ(badges->pending.size(), 8u);
    // Answers the first seven requests and leaves index 7 open.
    for (std::size_t i = 0; i + 1 < 8; ++i) badges->pending[i]->complete(Value(test::FakeBadgeFactory::art("rock")));
    EXPECT_FALSE(waiting->scroller());
    badges->pending[7]->fail(Value("404"));
    EXPECT_TRUE(waiting->scroller()) << "one failed art still leaves the screen scrollable";

    // The second half has the factory itself fail level 4 instead of failing a held request by
    // hand.
    badges->hold = false;
    badges->failingLevels = {4};
    screens->showPreviousScreen();
    frames(60);
    auto failing = open();
    ASSERT_TRUE(failing);
    EXPECT_TRUE(failing->scroller());
}

TEST_F(PartyBadgeCraftingScreenTest, ACraftRefreshesTheCountsFromThePlayersRecords) {
    // A craft uses up two badges: 3 - 2 leaves one at level 2 and adds one at level 3.
    holdRock(Value::object({{"2", 3}}));
    auto screen = open();
    ASSERT_TRUE(screen);
    tap(screen->levels()[1]->container());
    ASSERT_TRUE(craftingPopup());
    tap(craftingPopup()->panel()->getChildByName("collectButton"));
    const Value after = Value::object({{"rock", Value::object({{"levels", Value::object({{"2", 1}, {"3", 1}})}, {"timesEarned", 3}})}});
    ASSERT_TRUE(respond("api/v3/me/badges/craft", Value::object({{"cash", 750}, {"badges", after}})));
    // No frames run after the reply, so the counts must be refreshed as part of handling it.
    EXPECT_EQ(screen->countAt(2), 1);
    EXPECT_EQ(screen->countAt(3), 1);
    EXPECT_DOUBLE_EQ(screen->levels()[2]->container()->alpha(), 1);
    // One badge left is below the two needed, so the tag that was due at three has to go.
    EXPECT_FALSE(screen->levels()[1]->upgradeTag()->visible());
}

}  // namespace
}  // namespace qx
