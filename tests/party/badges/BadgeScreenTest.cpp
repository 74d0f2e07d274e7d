/*
 * Drives the badge screen through the navigation a player would use: it opens the screen through
 * PartyManager, taps tabs and list cells, and checks which tab, league and badge are shown. The
 * player's level goes into the party service and decides the league, so most tests set it before
 * opening. Navigation takes time, so the tests run frames after each change of screen before they
 * read the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "party/badges/BadgeScreen.h"
#include "party/badges/BadgeScreensFixture.h"
#include "party/badges/PartyBadgeCraftingScreen.h"
#include "profile/BadgeListView.h"
#include "quiz/SoundBundler.h"
#include "support/RecordingScreen.h"

namespace qx {
namespace {

class BadgeScreenTest : public test::BadgeScreensFixture {
protected:
    BadgeScreenTest() {
        // The metadata is complete before a screen opens, and its one record is an event badge,
        // which the badge configuration treats as hidden.
        BadgeConfig::processBadgeMetadata(Value::list({Value::object({{"token", "secret"}, {"event", true}})}));
    }
    // Gives null when the current screen is not a badge screen after the frames have run, so
    // callers assert the result before using it.
    std::shared_ptr<BadgeScreen> open(bool leagues = false) {
        PartyManager::showBadgeScreen(leagues);
        frames(60);
        return std::dynamic_pointer_cast<BadgeScreen>(screens->getCurrentScreen());
    }
    void reachLevel(int level) {
        service().processLevelAndXP(Value::object({{"level", level}, {"levelProgress", 0.5}, {"nextLevelXP", 200}}));
    }
    // Joins the frame's label and number, so a frame without a label still reads as something
    // definite, such as #1, and a missing clip gives a readable failure instead of a crash.
    static std::string frameOf(const BadgeScreen& screen, const char* name) {
        auto clip = screen.content()->getDescendantAs<MovieClip>(name);
        return clip ? clip->currentFrameLabel() + "#" + std::to_string(clip->currentFrame()) : "<none>";
    }
    // Names the visible checkmarks from the lowest league to the highest, or none while the league
    // is unknown. It needs the four clips to be present in the screen's art.
    std::vector<std::string> visibleCheckmarks(const BadgeScreen& screen) {
        std::vector<std::string> out;
        for (const char* name : {"bronzeCheckmark", "silverCheckmark", "goldCheckmark", "diamondCheckmark"})
            if (screen.content()->getDescendant(std::string("leagueScrollContainer.") + name)->visible()) out.push_back(name);
        return out;
    }
};

TEST_F(BadgeScreenTest, OpenedOnTheLeaguesTabItShowsTheBadgesTabWhenShownAgain) {
    reachLevel(3);
    auto screen = open(true);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->showingLeagues());
    EXPECT_EQ(frameOf(*screen, "leaguesTab"), "selected#2");
    EXPECT_FALSE(screen->content()->getChildByName("scrollContainer")->visible());
    EXPECT_TRUE(screen->scroller());
    EXPECT_EQ(screen->getTrackingName(), "party badge");

    // Another screen covers this one so that it can be returned to. The check that the same object
    // comes back shows that the tab was reset on the existing screen, not by building a new one.
    screens->setCurrentScreen(std::make_shared<test::RecordingScreen>("ChatScreen", std::vector<Value>{}), true, 0);
    frames(30);
    screens->showPreviousScreen();
    frames(60);
    ASSERT_EQ(screens->getCurrentScreen(), screen);
    EXPECT_FALSE(screen->showingLeagues());
    EXPECT_EQ(frameOf(*screen, "badgesTab"), "selected#2");
    EXPECT_FALSE(screen->content()->getChildByName("leagueScrollContainer")->visible());
}

TEST_F(BadgeScreenTest, APlayerWhoHasNotSeenTheirLeagueYetSeesTheLeagueBelow) {
    struct Case {
        int level;
        bool seen;
        std::string checkmark;
        std::string frame;
    };
    // Level 10 belongs to silver and shows bronze until that league has been seen. Level 3 is
    // already in the lowest league and stays at bronze, and level 60 shows gold, one below its
    // own.
    for (const Case& c : std::vector<Case>{{10, false, "bronzeCheckmark", "bronze"}, {10, true, "silverCheckmark", "silver"},
                                           {3, false, "bronzeCheckmark", "bronze"}, {60, false, "goldCheckmark", "gold"}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.seen ? " seen" : " not seen"));
        // Without this, the seen mark stored by the second row would carry over to the rows after
        // it, which expect a league not yet seen.
        manager.removeStoredData("leagueIntroDisplayed");
        reachLevel(c.level);
        // Called after the level is set, because it marks the league the player is in at that
        // moment.
        if (c.seen) manager.setCurrentLeagueSeen();
        auto screen = open();
        ASSERT_TRUE(screen);
        EXPECT_EQ(visibleCheckmarks(*screen), std::vector<std::string>{c.checkmark});
        EXPECT_EQ(screen->profileView()->profileClip()->currentFrameLabel(), c.frame);
        EXPECT_TRUE(screen->profileView()->profileClip()->visible());
        screens->setCurrentScreen(std::make_shared<test::RecordingScreen>("HomeScreen", std::vector<Value>{}), false, 0);
        frames(30);
    }
}

TEST_F(BadgeScreenTest, WithoutPartyDataTheLeagueAppearsWithTheFirstPartiesUpdate) {
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(visibleCheckmarks(*screen).empty());
    EXPECT_FALSE(screen->profileView()->profileClip()->visible());
    reachLevel(7);
    // Marking the league as seen makes level 7 show silver itself; otherwise the screen would show
    // the league below.
    manager.setCurrentLeagueSeen();
    service().partiesUpdated.dispatch();
    EXPECT_EQ(visibleCheckmarks(*screen), std::vector<std::string>{"silverCheckmark"});
    EXPECT_TRUE(screen->profileView()->profileClip()->visible());
    // The higher level arrives with a second update, yet the checkmark stays at silver: once the
    // screen has filled in its league, later updates leave it alone.
    reachLevel(30);
    service().partiesUpdated.dispatch();
    EXPECT_EQ(visibleCheckmarks(*screen), std::vector<std::string>{"silverCheckmark"}) << "tried once only";
}

TEST_F(BadgeScreenTest, TabTapsSwitchWithASoundAndTheSelectedTabDoesNothing) {
    reachLevel(3);
    auto screen = open();
    ASSERT_TRUE(screen);
    // Measured while not scrolled (a scrolled container is clipped to its window).
    auto leagues = screen->content()->getChildByName("leagueScrollContainer");
    const Rectangle bounds = leagues->getBounds(leagues.get());
    // Sounds from opening the screen are dropped, so the list holds only what the taps below play:
    // nothing for the selected tab, then exactly one click for the other.
    sounds.played.clear();
    tap(screen->content()->getChildByName("badgesTab"));
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_FALSE(screen->showingLeagues());
    tap(screen->content()->getChildByName("leaguesTab"));
    EXPECT_EQ(sounds.played, std::vector<std::string>{SoundBundler::SoundButtonClick});
    EXPECT_TRUE(screen->showingLeagues());
    // The tab that is not selected rests on its first frame, which has no label, hence the bare
    // number.
    EXPECT_EQ(frameOf(*screen, "badgesTab"), "#1");
    EXPECT_TRUE(leagues->visible());
    EXPECT_FALSE(screen->content()->getChildByName("scrollContainer")->visible());
    EXPECT_EQ(screen->scroller()->content(), leagues) << "the scrolling follows the tab";
    // The scrolled area has to be measured again for the leagues, since keeping the badge list's
    // height would cut the content off or leave empty space. The expected height is cut to a whole
    // number, with a tolerance of 1.
    ASSERT_TRUE(screen->scroller()->contentRect());
    EXPECT_NEAR(screen->scroller()->contentRect()->height, std::trunc(bounds.height + BadgeScreen::SCROLL_EXTRA), 1)
        << "30 units of room below the leagues";
}

TEST_F(BadgeScreenTest, RotatingOnTheLeaguesTabRebuildsTheScreenOnThatTab) {
    reachLevel(3);
    auto screen = open();
    ASSERT_TRUE(screen);
    tap(screen->content()->getChildByName("leaguesTab"));
    const auto before = screen->content();
    // Rotation replaces the content, so the new clips start without a selected tab or checkmark,
    // and the screen has to apply both again. Unlike a return from another screen, it keeps the
    // leagues tab.
    OrientationChangeListener::orientationChanged().dispatch();
    frames(60);
    EXPECT_NE(screen->content(), before) << "rebuilt";
    EXPECT_TRUE(screen->showingLeagues());
    EXPECT_EQ(frameOf(*screen, "leaguesTab"), "selected#2");
    EXPECT_EQ(visibleCheckmarks(*screen), std::vector<std::string>{"bronzeCheckmark"});
}

TEST_F(BadgeScreenTest, ABadgeOfTheListOpensItsDetail) {
    reachLevel(3);
    auto screen = open();
    ASSERT_TRUE(screen);
    // The screen hands out its list under a more general type, so the cast is needed to reach the
    // cells and also proves which class was created.
    auto* list = dynamic_cast<BadgeListView*>(screen->badgeList());
    ASSERT_TRUE(list) << "made by class name";
    ASSERT_FALSE(list->cells().empty());
    tap(list->cells().front()->sprite());
    frames(60);
    auto detail = std::dynamic_pointer_cast<PartyBadgeCraftingScreen>(screens->getCurrentScreen());
    ASSERT_TRUE(detail);
    // Comparing the ids ties the detail screen to the tapped cell without fixing which badge the
    // list puts first.
    EXPECT_EQ(detail->badge()->genreId(), list->cells().front()->badge()->genreId());
    EXPECT_EQ(detail->headerColor(), 0x0060D1u);
    // Going back has to reach the very same badge screen object, not a newly opened one.
    detail->backBtnClicked().dispatch();
    frames(60);
    EXPECT_EQ(screens->getCurrentScreen(), screen);
}

}  // namespace
}  // namespace qx
