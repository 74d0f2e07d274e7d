/*
 * Checks the life of the home screen: the names it is registered under, its layout after data
 * updates, the logging of lost games and what becomes of it in the screen history. Tests put games
 * in with setGames(), open the screen with showHome() and then run frames, because an update marks
 * the screen and the layout follows on the next frame. leaveHome() goes to another screen to cover
 * the time off the stage. Positions are checked as sums of the parts above, so they hold for
 * different heights of the friends area.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/value/ClassName.h"
#include "home/HomeFixture.h"
#include "home/HomeScreen.h"
#include "home/PvpList.h"
#include "home/PvpListContainer.h"
#include "opponents/FriendsHomeList.h"
#include "support/RecordingScreen.h"
#include "ui/navigation/ScreenFactory.h"
#include "ui/screens/transitions/ScreenAnimator.h"

namespace qx {
namespace {

// Empty screens to go to from home; two distinct types keep the steps of the history test apart.
class OtherScreen : public Sprite {};
class ThirdScreen : public Sprite {};

class HomeScreenTest : public test::HomeFixture {
protected:
    // Counts the entries under 30103, the id logged when the number of games falls too far at
    // once.
    int miscountLogs() const {
        int n = 0;
        for (const auto& e : clientLogs.entries) n += e.errorId == 30103 ? 1 : 0;
        return n;
    }
    std::string lastMiscount() const {
        // Goes from the newest entry back, so the latest message wins; without a match the result
        // is empty.
        for (auto it = clientLogs.entries.rbegin(); it != clientLogs.entries.rend(); ++it)
            if (it->errorId == 30103) return it->message;
        return "";
    }
    void leaveHome() {
        // The true keeps the screen being left in the history, so that tests can come back to it;
        // the 60 frames let the slide finish.
        manager->setCurrentScreen(std::make_shared<OtherScreen>(), true, ScreenAnimator::TRANSITION_SLIDE);
        frames(60);
    }
};

TEST_F(HomeScreenTest, TheRealClassIsTheHomeScreenUnderBothNames) {
    EXPECT_TRUE(ClassName::implements(typeid(HomeScreen), "PvpListScreen"));
    auto built = ScreenFactory::create("HomeScreen");
    EXPECT_TRUE(std::dynamic_pointer_cast<HomeScreen>(built));
    {
        // A test's stand-in takes both names for its lifetime only.
        test::ScreenStandIns standIns;
        // Lasts until the end of this block, where the destruction of standIns gives both names
        // back to the real class.
        standIns.screen("HomeScreen", {standIns.marker("PvpListScreen")});
        auto standIn = ScreenFactory::create("HomeScreen");
        EXPECT_TRUE(std::dynamic_pointer_cast<test::RecordingScreen>(standIn));
        EXPECT_TRUE(ClassName::implements(*standIn, "PvpListScreen"));
        EXPECT_FALSE(ClassName::implements(typeid(HomeScreen), "PvpListScreen"));
    }
    EXPECT_TRUE(ClassName::implements(typeid(HomeScreen), "PvpListScreen"));
    EXPECT_TRUE(std::dynamic_pointer_cast<HomeScreen>(ScreenFactory::create("HomeScreen")));
}

TEST_F(HomeScreenTest, GamesSetBeforeTheScreenExistedShowAtItsFirstEntry) {
    setGames(games(3, 2));
    auto home = showHome();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->transition().transitionState(), HomeScreenTransition::TRANSITION_STATE_DATA_RECEIVED);
    auto yourTurn = std::dynamic_pointer_cast<PvpListContainer>(home->yourTurnContainer());
    ASSERT_TRUE(yourTurn);
    // games(3, 2) makes three games, two of them yours, and this header counts just those two.
    EXPECT_EQ(yourTurn->gamesAmount()->text(), "Games: 2");
    EXPECT_TRUE(std::dynamic_pointer_cast<PvpListContainer>(home->theirTurnContainer()));
    EXPECT_DOUBLE_EQ(home->yourTurnContainer()->y(), HomeScreen::TOP_BUTTONS_Y + 280);
}

TEST_F(HomeScreenTest, UpdatesWithinAFrameLeadToOneLayoutOnTheNextFrameAndNoneOffTheStage) {
    auto home = showHome();
    ASSERT_TRUE(home);
    const int before = home->layoutCount();
    // Five updates with no frame between them join into one layout: the count stays as it is until
    // the next frame and then rises by one.
    for (int i = 0; i < 5; ++i) home->onDataUpdated();
    EXPECT_EQ(home->layoutCount(), before);
    frames(1);
    EXPECT_EQ(home->layoutCount(), before + 1);
    frames(3);
    EXPECT_EQ(home->layoutCount(), before + 1);

    leaveHome();
    const int away = home->layoutCount();
    for (int i = 0; i < 5; ++i) home->onDataUpdated();
    frames(5);
    EXPECT_EQ(home->layoutCount(), away);
    // No mark may be left over from the updates that came while the screen was away.
    EXPECT_FALSE(home->needUpdate());
}

TEST_F(HomeScreenTest, ADropOfMoreThanTwoGamesIsLogged) {
    setGames(games(10, 5));
    auto home = showHome();
    EXPECT_EQ(miscountLogs(), 0) << "the first update never logs";
    // This count takes in all ten games, not just the five of your turn.
    EXPECT_EQ(home->previousPvpCountTracking(), 10);
    // From 10 to 8 is a drop of 2, which is still within the limit.
    setGames(games(8, 4));
    EXPECT_EQ(miscountLogs(), 0);
    // Back to 10 first, so that the next step is a drop of 3, from 10 to 7; from 8 it would be a
    // drop of 1 and go unlogged.
    setGames(games(10, 5));
    setGames(games(7, 3));
    EXPECT_EQ(miscountLogs(), 1);
    EXPECT_EQ(lastMiscount(), "miscount of 3");
    // The entry is logged during the update itself, while the header's text waits for the layout
    // on the next frame.
    frames(1);
    EXPECT_EQ(std::dynamic_pointer_cast<PvpListContainer>(home->yourTurnContainer())->gamesAmount()->text(), "Games: 3");
}

TEST_F(HomeScreenTest, StoredDataDropsTheTopButtonsUntilTheNextUpdate) {
    auto home = showHome();
    ASSERT_TRUE(home);
    EXPECT_DOUBLE_EQ(home->topButtons()->y(), 230);
    proxy().useDataFromDisk.dispatch(true);
    frames(1);
    EXPECT_TRUE(home->isLoadingInBackground());
    EXPECT_DOUBLE_EQ(home->topButtons()->y(), 340);
    ASSERT_TRUE(home->homePullToRefresh().refreshBanner());
    EXPECT_TRUE(home->homePullToRefresh().refreshBanner()->visible());
    setGames(games(2, 1));
    frames(1);
    EXPECT_FALSE(home->isLoadingInBackground());
    EXPECT_DOUBLE_EQ(home->topButtons()->y(), 230);
    EXPECT_FALSE(home->homePullToRefresh().refreshBanner()->visible());
}

TEST_F(HomeScreenTest, WithoutGamesTheFriendsAreaSitsUnderTheTopButtons) {
    auto home = showHome();
    ASSERT_TRUE(home && home->friendsArea());
    EXPECT_FALSE(std::dynamic_pointer_cast<PvpListContainer>(home->yourTurnContainer()));
    EXPECT_FALSE(std::dynamic_pointer_cast<PvpListContainer>(home->theirTurnContainer()));
    // The area's y is its vertical centre, so half its height enters the sums below. With the
    // buttons at 230, its upper edge lies at 230 + 280 - 10 = 500.
    const double half = home->friendsArea()->height() / 2;
    EXPECT_DOUBLE_EQ(home->friendsArea()->y(), home->topButtons()->y() + 280 - 10 + half);
    EXPECT_FALSE(home->shapeBottom()) << "no their-turn games: no bottom marker";

    setGames({game({.pvpId = "a", .opponent = "1"}), game({.pvpId = "b", .opponent = "2", .kind = Kind::TheirTurn})});
    frames(1);
    auto yourTurn = std::dynamic_pointer_cast<PvpListContainer>(home->yourTurnContainer());
    ASSERT_TRUE(yourTurn);
    // One game makes one row: the header, a gap of 10 and 131 for the row.
    EXPECT_DOUBLE_EQ(yourTurn->suggestedHeight, yourTurn->getHeaderHeight() + 10 + 131);
    // The page stacks downwards: the friends area starts 10 above the end of your list, the
    // opponents' list 20 below the area's lower edge, and the bottom marker sits 10 below that
    // list.
    EXPECT_DOUBLE_EQ(home->friendsArea()->y(), yourTurn->y() + yourTurn->suggestedHeight + half - 10);
    auto theirTurn = std::dynamic_pointer_cast<PvpListContainer>(home->theirTurnContainer());
    EXPECT_DOUBLE_EQ(theirTurn->y(), home->friendsArea()->y() + half + 20);
    ASSERT_TRUE(home->shapeBottom());
    EXPECT_DOUBLE_EQ(home->shapeBottom()->y(), theirTurn->y() + theirTurn->suggestedHeight + 10);
}

TEST_F(HomeScreenTest, TheHistoryKeepsTheHomeScreenUntilItIsEmptied) {
    setGames(games(4, 2));
    auto home = showHome();
    ASSERT_TRUE(home);
    leaveHome();
    EXPECT_EQ(manager->historySize(), 1u);
    // The false leaves OtherScreen out of the history, so home remains its one entry.
    manager->setCurrentScreen(std::make_shared<ThirdScreen>(), false, ScreenAnimator::TRANSITION_PUSH);
    frames(60);
    manager->clearPreviousScreensUntil("NoSuchScreen");
    EXPECT_EQ(manager->historySize(), 1u) << "clearPreviousScreensUntil stops at the home screen";
    manager->showPlayScreen();
    frames(60);
    EXPECT_EQ(manager->getCurrentScreen(), home) << "the same object comes back";
    EXPECT_TRUE(home->stage());

    leaveHome();
    // Home is in the history at this point, so emptying it destroys the screen; the test's own
    // pointer keeps the object alive for the checks that follow.
    manager->emptyPreviousScreens();
    EXPECT_TRUE(PvpList::elementPool().empty()) << "the pool goes with the screen";
    EXPECT_TRUE(home->eventList.empty());
    EXPECT_EQ(home->friendsHomeList().needUpdate().numListeners(), 0u);
    const int layouts = home->layoutCount();
    // Tries both ways in, new games through the data layer and a direct call, and neither may
    // cause a layout.
    setGames(games(3, 3));
    home->onDataUpdated();
    frames(3);
    EXPECT_EQ(home->layoutCount(), layouts) << "a destroyed screen hears nothing";
    // The next way home makes a new screen.
    manager->showPlayScreen();
    frames(2);
    EXPECT_NE(manager->getCurrentScreen(), home);
    EXPECT_TRUE(std::dynamic_pointer_cast<HomeScreen>(manager->getCurrentScreen()));
}

TEST_F(HomeScreenTest, ReturningRestoresThePageAndLeavingEndsAPendingReveal) {
    setGames(games(20, 10));
    // The screen is opened by hand here instead of through showHome(), so that the test controls
    // when the reveal starts; the manager may not exist yet.
    if (!manager) manager = std::make_unique<ScreenManager>(stage);
    manager->showPlayScreen();
    auto home = std::dynamic_pointer_cast<HomeScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(home);
    home->readyForTransition();
    FuturePtr reveal = home->startTransition();
    // Two frames are too few for the reveal to end by itself, so its completion below comes from
    // leaving.
    frames(2);
    home->scrollController()->scrollToXY(0, 600);
    home->saveScrollPosition();
    leaveHome();
    EXPECT_TRUE(reveal->isComplete()) << "leaving ends the reveal at once";
    EXPECT_FALSE(home->transition().introAnimationMask());
    manager->showPreviousScreen();
    frames(60);
    EXPECT_DOUBLE_EQ(home->scrollController()->scrollPosition().y, 600);
}

}  // namespace
}  // namespace qx
