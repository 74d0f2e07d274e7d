/*
 * Drives the mastery leaderboard in two forms: shown by the screen manager, and embedded by
 * building it directly and adding it to the stage. In the managed tests a race goes through
 * show(), the frames run until the screen is up, and rowOf() then finds rows by user id. The
 * winner sits in a panel of its own and not in the list, so list index i holds the entry of rank i
 * + 2. Frames advance only when a test runs them, so each check depends on the time run before it.
 */
#include <gtest/gtest.h>

#include "core/native/DeviceUtil.h"
#include "platform/display/Bitmap.h"
#include "playlists/MasteryRaceFixture.h"
#include "playlists/MasteryRaceLeaderboardScreen.h"
#include "quiz/QuizStateEvent.h"
#include "support/FakePictureCache.h"
#include "support/RecordingScreen.h"
#include "ui/ISoundManager.h"
#include "ui/navigation/scroll/ScrollListEvent.h"

namespace qx::test {
namespace {

// Adds a picture cache whose loads stay pending until a test completes them, which lets a test
// choose when a picture arrives relative to a scroll.
class MasteryRaceLeaderboardScreenTest : public MasteryRaceFixture {
protected:
    MasteryRaceLeaderboardScreenTest() {
        useDevice("iphone");
        // Registers a recording screen under this name, so a profile visit can be checked by class
        // name without building the real profile.
        screens.screen("ProfileScreen");
    }

    std::shared_ptr<MasteryRaceLeaderboardScreen> show(const MasteryRaceInfoPtr& race) {
        manager->showPlaylistMasteryLeaderboard(Value(race), Value(std::make_shared<Genre>("42", "Rock", 0, true)));
        // The frames carry the screen change to its end; the cast gives null if another screen is
        // current, so callers assert the result before using it.
        runFrames(40);
        return std::dynamic_pointer_cast<MasteryRaceLeaderboardScreen>(manager->getCurrentScreen());
    }
    // The shown row of that user; null when none is shown.
    static MovieClipPtr rowOf(const MasteryRaceLeaderboardScreen& screen, const std::string& user) {
        // The list can hold null elements, so each one is checked before its user is read.
        for (const auto& row : screen.list()->elements())
            if (row && screen.rowUser(*row) == user) return std::dynamic_pointer_cast<MovieClip>(row);
        return nullptr;
    }
    // Looks for a Bitmap among the direct children of the row's "picture" container. A null row or
    // one without that container counts as having no picture.
    static bool hasPicture(const MovieClipPtr& row) {
        auto slot = row ? row->getDescendantAs<DisplayObjectContainer>("picture") : nullptr;
        if (!slot) return false;
        for (const auto& c : slot->children())
            if (std::dynamic_pointer_cast<Bitmap>(c)) return true;
        return false;
    }
    // Completes every pending picture load whose address names the user.
    void deliverPicture(const std::string& user) {
        // The slash before the user and the ".png" after it keep ids apart: "/u2.png" does not
        // match a load for u122. Loads already complete are skipped, so a second call for the same
        // user completes nothing twice.
        for (auto& load : pictures.loads)
            if (load.address.find("/" + user + ".png") != std::string::npos && !load.future->isComplete())
                load.future->complete(Value(std::make_shared<BitmapData>(4, 4, false, 0xFFFF0000)));
        // Gives the completed loads frames to reach the rows before the caller looks.
        runFrames(2);
    }

    FakePictureCache pictures;
};

TEST_F(MasteryRaceLeaderboardScreenTest, TheWinnerTopsTheListAndThePlayersRowShowsItsRewards) {
    const struct {
        const char* name;
        int badges;
        bool secondSlot;
    } cases[] = {{"one badge", 1, false}, {"two badges", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The race has the player at rank 4 with a reward of 7, on a board of six entries whose
        // fourth is the player.
        auto screen = show(openRace(4, 7, c.badges, board(6, 4)));
        ASSERT_TRUE(screen && screen->list());
        EXPECT_EQ(screen->getTrackingName(), "mastery leaderboard");
        EXPECT_EQ(text(screen->winnerPanel(), "winner.name"), "Player 1");
        EXPECT_NE(text(screen->winnerPanel(), "winner.date"), "");
        // Six entries less the winner leave five.
        EXPECT_EQ(screen->listData().size(), 5u);
        MovieClipPtr me = rowOf(*screen, ME);
        ASSERT_TRUE(me);
        EXPECT_EQ(text(me, "name"), "ME");
        EXPECT_EQ(text(me, "rank"), "#4");
        EXPECT_EQ(text(me, "reward"), "7");
        EXPECT_TRUE(shown(me, "badge1"));
        EXPECT_EQ(shown(me, "badge2"), c.secondSlot);
        if (!c.secondSlot) {
            // With one badge the hidden second slot has the same x as the first, so the layout
            // does not keep a gap for it.
            EXPECT_EQ(me->getDescendant("badge1")->x(), me->getDescendant("badge2")->x());
        }
        MovieClipPtr other = rowOf(*screen, "u2");
        ASSERT_TRUE(other);
        EXPECT_EQ(text(other, "name"), "Player 2");
        EXPECT_EQ(text(other, "rank"), "#2");
        EXPECT_FALSE(shown(other, "badge"));
        EXPECT_TRUE(shown(rowOf(*screen, "u3"), "badge"));
        EXPECT_NE(std::find(badges.shown.begin(), badges.shown.end(), "rock:2"), badges.shown.end());
        snapshot(std::string("leaderboard_") + (c.secondSlot ? "twoBadges" : "oneBadge") + "_iPhone");
        // Goes back before the next case, so that its show starts from the previous screen and not
        // from this leaderboard.
        manager->showPreviousScreen();
        runFrames(40);
    }
}

TEST_F(MasteryRaceLeaderboardScreenTest, OnATabletTheRowsStayCentred) {
    // Replaces the phone profile set by the constructor; it has to come before show() so that the
    // screen is laid out for the tablet.
    useDevice("ipad");
    auto screen = show(openRace(4, 7, 2, board(12, 4)));
    ASSERT_TRUE(screen && screen->list());
    MovieClipPtr me = rowOf(*screen, ME);
    ASSERT_TRUE(me);
    // Bounds are taken in stage coordinates, so offsets and scales of the row's parents count too.
    // The middle may be one unit off for rounding.
    const Rectangle bounds = me->getDescendant("background")->getBounds(stage.get());
    EXPECT_NEAR(bounds.x + bounds.width / 2, stage->stageWidth() / 2.0, 1);
    snapshot("leaderboard_ordinary_iPad");
}

TEST_F(MasteryRaceLeaderboardScreenTest, AWinningPlayerHasNoRowAndAnEmptyBoardHidesTheWinner) {
    // The player is rank 1 of three here, so the list holds the two others and no row for the
    // player.
    auto screen = show(openRace(1, 7, 1, board(3, 1)));
    ASSERT_TRUE(screen && screen->list());
    EXPECT_EQ(text(screen->winnerPanel(), "winner.name"), "Player 1");
    EXPECT_FALSE(rowOf(*screen, ME));
    EXPECT_EQ(screen->listData().size(), 2u);

    // Another screen goes in between, so the empty race is shown on a leaderboard of its own and
    // not on the one that already has a winner.
    manager->showPlaylistMasteryRewards(Value(openRace(0, 0, 0)));
    runFrames(40);
    auto empty = show(openRace(0, 0, 0));
    ASSERT_TRUE(empty && empty->list());
    EXPECT_FALSE(shown(empty->winnerPanel(), "winner"));
    // Null elements count as no rows, so a list that keeps empty places passes as well.
    EXPECT_TRUE(empty->list()->elements().empty() ||
                std::all_of(empty->list()->elements().begin(), empty->list()->elements().end(), [](auto& r) { return !r; }));
}

TEST_F(MasteryRaceLeaderboardScreenTest, ReusedRowsTakeTheirNewEntryAndDropLatePictures) {
    // A board of 200 is far longer than the view, so rows have to be reused while scrolling. The
    // player is at rank 150, well away from the first jump.
    auto screen = show(openRace(150, 7, 1, board(200, 150)));
    ASSERT_TRUE(screen && screen->list() && screen->list()->scrollController());
    ASSERT_TRUE(rowOf(*screen, "u2"));
    const std::vector<std::string> early = {"u2", "u3", "u4"};
    // Taken before the scroll, to show later that the jump reused the existing elements and did
    // not add more.
    const auto allocatedBefore = screen->list()->elements().size();
    // Index 0 is rank 2, so index 120 is rank 122, which is user u122.
    screen->list()->scrollTo(screen->listData().at(120));
    runFrames(5);
    EXPECT_FALSE(rowOf(*screen, "u2"));
    MovieClipPtr reused = rowOf(*screen, "u122");
    ASSERT_TRUE(reused);
    EXPECT_EQ(text(reused, "name"), "Player 122");
    EXPECT_EQ(text(reused, "rank"), "#122");
    EXPECT_EQ(screen->list()->elements().size(), allocatedBefore);
    // The early users' pictures arrive late: no shown row takes them.
    for (const auto& user : early) deliverPicture(user);
    for (const auto& row : screen->list()->elements())
        if (row) {
            EXPECT_FALSE(hasPicture(std::dynamic_pointer_cast<MovieClip>(row))) << screen->rowUser(*row);
        }
    // The new users' pictures land on their rows.
    deliverPicture("u122");
    EXPECT_TRUE(hasPicture(rowOf(*screen, "u122")));
    // The player's row is made fresh each time it comes into view.
    screen->list()->scrollTo(screen->listData().at(147));
    runFrames(5);
    MovieClipPtr me = rowOf(*screen, ME);
    ASSERT_TRUE(me);
    EXPECT_EQ(text(me, "rank"), "#150");
    // Index 10 is rank 12, far enough up to take the player's row out of view.
    screen->list()->scrollTo(screen->listData().at(10));
    runFrames(5);
    screen->list()->scrollTo(screen->listData().at(147));
    runFrames(5);
    // The test still holds the first row in me, so its address cannot be given to a new row and
    // the comparison of pointers is meaningful.
    EXPECT_NE(rowOf(*screen, ME), me);
}

TEST_F(MasteryRaceLeaderboardScreenTest, AProfileVisitKeepsTheScrollPosition) {
    auto screen = show(openRace(0, 0, 0, board(60)));
    ASSERT_TRUE(screen && screen->list());
    // Index 38 is rank 40, hence the row of u40 below.
    screen->list()->scrollTo(screen->listData().at(38));
    runFrames(5);
    const Point before = screen->list()->scrollController()->scrollPosition();
    // A position of zero would make the later comparison pass even for a list that had gone back
    // to the top.
    ASSERT_GT(before.y, 0);
    auto row = rowOf(*screen, "u40");
    ASSERT_TRUE(row);
    // The click is sent on the list itself with the row and its data entry, so no tap position has
    // to be worked out.
    screen->list()->dispatchEvent(std::make_shared<ScrollListEvent>(ScrollListEvent::CLICK, row, screen->listData().at(38)));
    runFrames(40);
    auto profile = std::dynamic_pointer_cast<RecordingScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->className, "ProfileScreen");
    EXPECT_EQ(played(ISoundManager::SOUND_BUTTON_CLICK), 1);
    manager->showPreviousScreen();
    runFrames(40);
    // Going back has to return the same screen object, not an equal new one; the scroll position
    // is then compared exactly.
    ASSERT_EQ(manager->getCurrentScreen(), screen);
    ASSERT_TRUE(screen->list());
    EXPECT_EQ(screen->list()->scrollController()->scrollPosition().y, before.y);
    EXPECT_TRUE(screen->winnerPanel()->getDescendant("winner")->visible());
}

TEST_F(MasteryRaceLeaderboardScreenTest, TheEmbeddedFormEntersScrolledToTheEndAndContinuesOnce) {
    auto screen = std::make_shared<MasteryRaceLeaderboardScreen>(std::make_shared<Genre>("42", "Rock", 0, true),
                                                                 openRace(40, 7, 1, board(60, 40)), true);
    int heard = 0;
    // The listener goes on before the screen enters the stage, so no event of the entrance could
    // be lost. The count shows whether the second tap sends another event.
    screen->addEventListener(QuizStateEvent::MASTER_REWARD_COLLECTED, [&] { ++heard; });
    stage->addChild(screen);
    runFrames(2);
    EXPECT_FALSE(screen->list()) << "the list comes 1.5 s into the entrance";
    EXPECT_FALSE(screen->winnerPanel()->getDescendant("winner")->visible());
    // A rotation in the entrance replays it and makes one list.
    rotate("iphone");
    // The rotation restarts the entrance, so the full 1.5 s count from there; 1.6 s is just past
    // the moment the list is made.
    runSeconds(1.6);
    ASSERT_TRUE(screen->list() && screen->footer());
    EXPECT_TRUE(screen->winnerPanel()->getDescendant("winner")->visible());
    EXPECT_EQ(screen->numChildren(), 2) << "content and header";
    const double end = screen->list()->scrollController()->scrollPosition().y;
    EXPECT_GT(end, 0);
    // The last of the 60 entries is in view, which shows that the list stands at its end and not
    // at the player's rank 40.
    EXPECT_TRUE(rowOf(*screen, "u60"));
    snapshot("leaderboard_embedded_iPhone");
    auto next = screen->footer()->getDescendant("continueButton");
    tap(next);
    tap(next);
    runFrames(2);
    EXPECT_EQ(heard, 1);
    // The screen was added by hand and not through the manager, so the test takes it off the stage
    // itself.
    stage->removeChild(screen);
}

TEST_F(MasteryRaceLeaderboardScreenTest, TheWebBuildHasNoShareButtonAndTheFooterSharesOnBlue) {
    // The web flag is global to the process, so it is set before the screen is built and cleared
    // before the tablet part, which expects a share button.
    DeviceUtil::setWeb(true);
    auto web = std::make_shared<MasteryRaceLeaderboardScreen>(std::make_shared<Genre>("42", "Rock", 0, true), openRace(4, 7, 1, board(6, 4)), true);
    stage->addChild(web);
    runSeconds(1.6);
    ASSERT_TRUE(web->footer());
    EXPECT_FALSE(shown(web->footer(), "shareButton"));
    stage->removeChild(web);
    DeviceUtil::setWeb(false);

    useDevice("ipad");
    auto tablet = std::make_shared<MasteryRaceLeaderboardScreen>(std::make_shared<Genre>("42", "Rock", 0, true), openRace(4, 7, 2, board(30, 4)), true);
    stage->addChild(tablet);
    runSeconds(1.6);
    ASSERT_TRUE(tablet->footer());
    snapshot("leaderboard_embedded_iPad");
    tap(tablet->footer()->getDescendant("shareButton"));
    // The screenshot is taken and shared some time after the tap, so the frames have to run before
    // the share manager is asked.
    runSeconds(2);
    ASSERT_TRUE(services.shareManager->lastScreenshot);
    EXPECT_EQ(services.shareManager->calls.back(), "shareScreenshot:masteryRanking:");
    stage->removeChild(tablet);
}

}  // namespace
}  // namespace qx::test
