/*
 * Tests the liked-songs list, which shows any number of songs with a small fixed set of rows that
 * are moved and refilled as the list scrolls. Each test puts a player's details with a generated
 * likes page into the profile proxy, opens the screen on them, and then scrolls, taps, switches
 * tabs or answers a page request. The central check compares each visible row with the sorted song
 * that belongs at its position, so a row moved without being refilled is caught.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/display/MouseEvent.h"
#include "profile/ProfileController.h"
#include "server/ProfileDetails.h"
#include "server/ProfileProxy.h"
#include "songs/LikedSongScreen.h"
#include "songs/SongDetailFixture.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx::test {
namespace {

constexpr const char* LIKED_PAGES = "api/v3/profile/songs/liked";

// A likes page of count songs from first on: "song <i>" by "artist <i>", numbered so that they
// sort in their order.
Value likesPage(int first, int count, int total, std::optional<int> nextPage = std::nullopt) {
    Value data = Value::list();
    Value ids = Value::list();
    // The total is a list of ids, not a number, and it covers songs beyond this page: likesPage(0,
    // 100, 300) carries 100 songs but 300 ids.
    for (int i = 0; i < total; ++i) ids.push(Value("l" + std::to_string(i)));
    char number[16];
    for (int i = first; i < first + count; ++i) {
        // The zeros keep text order equal to number order: "song 0002" sorts before "song 0010",
        // whereas "song 10" would come before "song 2".
        std::snprintf(number, sizeof number, "%04d", i);
        data.push(Value::object({{"id", "l" + std::to_string(i)},
                                 {"title", std::string("song ") + number},
                                 {"artist", std::string("artist ") + number},
                                 {"songUrls", Value::object()}}));
    }
    Value page = Value::object({{"data", data}, {"total", ids}});
    if (nextPage) page.set("nextPage", *nextPage);
    return page;
}

class LikedSongScreenTest : public SongDetailFixture {
protected:
    // The songs are shared between ProfileDetails objects and outlive a test, so they are emptied
    // before and after each one.
    LikedSongScreenTest() { ProfileDetails::emptySharedSongs(); }
    ~LikedSongScreenTest() override { ProfileDetails::emptySharedSongs(); }

    // The screen over cached details of player "9" with that likes page.
    std::shared_ptr<LikedSongScreen> open(const Value& likes) {
        details = std::make_shared<ProfileDetails>(Value::object({{"id", "9"}, {"likes", likes}}));
        ProfileProxy::instance().setProfileDetails(details);
        screens->setCurrentScreen(std::make_shared<LikedSongScreen>(Value("9")));
        frames(60);
        auto screen = std::dynamic_pointer_cast<LikedSongScreen>(screens->getCurrentScreen());
        EXPECT_TRUE(screen);
        return screen;
    }
    // Scrolls to the content position y (design units) and runs the frame's recycling.
    static void scrollTo(LikedSongScreen& screen, double y, double speed) {
        screen.scrollController()->scrollToXY(0, y);
        // The sign of the speed gives the direction: the tests pass 1 when moving down the list
        // and -1 when moving back up.
        screen.recycle(speed);
    }
    // Every row on the screen shows the song of its place in the list.
    void expectVisibleRowsRight(const LikedSongScreen& screen, const std::string& when) {
        int visible = 0;
        for (const auto& row : screen.rows()) {
            const double top = row->localToGlobal({0, 0}).y;
            // Rows wholly above or below the stage are skipped, as they may hold any song. With
            // 110 as the row's height, a top of -109 still counts and -111 does not.
            if (top + 110 < 0 || top > stage->stageHeight()) continue;
            ++visible;
            // Turns the row's position back into a list index: a row two item heights below the
            // first gives 2. Rounding absorbs small fractions, and a row above the first place
            // becomes a huge unsigned number that the next assertion catches.
            const auto index = static_cast<std::size_t>(std::lround((row->y() - LikedSongScreen::FIRST_ROW_Y) /
                                                                    LikedSongScreen::ITEM_HEIGHT));
            ASSERT_LT(index, screen.sortedSongs().size()) << when;
            EXPECT_EQ(screen.songOfRow(row.get()), screen.sortedSongs()[index]) << when << " row at " << row->y();
        }
        // Guards against passing with nothing checked: at least four rows must have been on the
        // stage.
        EXPECT_GT(visible, 3) << when;
    }
    static void press(const MovieClipPtr& row, const std::string& type) {
        row->dispatchEvent(std::make_shared<MouseEvent>(type));
    }

    ProfileDetailsPtr details;
};

TEST_F(LikedSongScreenTest, AThousandSongsUseFourteenRowsThatShowTheirSongsToTheEnd) {
    auto screen = open(likesPage(0, 1000, 1000));
    ASSERT_TRUE(screen && screen->scrollController());
    EXPECT_EQ(screen->rows().size(), LikedSongScreen::MAX_OBJECTS);
    EXPECT_EQ(screen->sortedSongs().size(), 1000u);
    expectVisibleRowsRight(*screen, "at the top");
    // Steps of 300 are less than three rows of 110, so the rows are recycled a few at a time on
    // the way down.
    for (double y = 0; y <= 1000 * 110; y += 300) scrollTo(*screen, y, 1);
    screen->scrollController()->scrollToBottom();
    screen->recycle(1);
    EXPECT_TRUE(screen->reachedEnd());
    expectVisibleRowsRight(*screen, "at the end");
    // The rows form a ring, and firstItemPosition is the index of the topmost one. The bottom row
    // is 13 places further on: with the top at 5, (5 + 13) % 14 gives 4.
    EXPECT_EQ(screen->songOfRow(screen->rows()[(screen->firstItemPosition() + 13) % 14].get()),
              screen->sortedSongs().back());
    // Back up a little, then all the way.
    for (double y = 1000 * 110 - 300; y >= 1000 * 110 - 3000; y -= 300) scrollTo(*screen, y, -1);
    // Ten steps upwards, from 109700 to 107000, have moved rows from the bottom of the ring back
    // to its top.
    expectVisibleRowsRight(*screen, "scrolled back");
    EXPECT_EQ(screen->rows().size(), LikedSongScreen::MAX_OBJECTS);
}

TEST_F(LikedSongScreenTest, AFastScrollJumpsWholeCyclesAndStillShowsTheRightSongs) {
    // Fourteen rows of 110 cover 1540 units, so a jump to 5000 passes about three full cycles and
    // one to 40000 about twenty-six, all within one recycle call.
    for (const double target : {5000.0, 40000.0, -1.0}) {
        auto screen = open(likesPage(0, 1000, 1000));
        ASSERT_TRUE(screen);
        // -1: the bottom.
        if (target < 0) {
            screen->scrollController()->scrollToBottom();
            screen->recycle(1);
        } else {
            scrollTo(*screen, target, 1);
        }
        expectVisibleRowsRight(*screen, "jumped to " + std::to_string(target));
        // An empty sprite takes the screen's place, so the next case starts with a newly opened
        // list at the top.
        screens->setCurrentScreen(std::make_shared<Sprite>());
        frames(60);
    }
}

TEST_F(LikedSongScreenTest, ATapOpensTheSongUnlessTheRowMovedMoreThanTenPixels) {
    struct Case {
        double moved;
        bool opens;
    };
    // Ten pixels are still a tap in either direction; eleven make it a scroll.
    for (const Case c : {Case{0, true}, Case{10, true}, Case{-10, true}, Case{11, false}, Case{-11, false}}) {
        auto screen = open(likesPage(0, 30, 30));
        ASSERT_TRUE(screen);
        const MovieClipPtr row = screen->rows()[1];
        press(row, MouseEvent::MOUSE_DOWN);
        // Moves the content between press and release, as a drag would. The row keeps its place
        // within the content, so the movement shows only in its position on the stage.
        screen->content()->setY(screen->content()->y() + c.moved);
        press(row, MouseEvent::CLICK);
        frames(60);
        auto details = std::dynamic_pointer_cast<SongDetailScreen>(screens->getCurrentScreen());
        EXPECT_EQ(details != nullptr, c.opens) << c.moved;
        if (details) { EXPECT_EQ(details->song()->getTitle(), "song 0001"); }
        screens->setCurrentScreen(std::make_shared<Sprite>());
        frames(60);
    }
}

TEST_F(LikedSongScreenTest, ATabSwitchSortsWithoutCaseAndShowsRowsAtOnce) {
    // The total already counts 203 songs while the page holds 200; the three added below fill the
    // gap.
    Value page = likesPage(0, 200, 203);
    Value data = page.get("data");
    data.push(Value::object({{"id", "l200"}, {"title", "ZEBRA"}, {"artist", "aardvark"}, {"songUrls", Value::object()}}));
    data.push(Value::object({{"id", "l201"}, {"title", "apple"}, {"artist", "Zed"}, {"songUrls", Value::object()}}));
    data.push(Value::object({{"id", "l202"}, {"title", "Banana"}, {"artist", "BETA"}, {"songUrls", Value::object()}}));
    page.set("data", data);
    auto screen = open(page);
    ASSERT_TRUE(screen);
    // Comparing with case would put "Banana" and "ZEBRA" ahead of "apple", since capitals come
    // first in character order.
    EXPECT_EQ(screen->sortedSongs().front()->getTitle(), "apple");
    EXPECT_EQ(screen->sortedSongs()[1]->getTitle(), "Banana");
    EXPECT_EQ(screen->sortedSongs().back()->getTitle(), "ZEBRA");
    // Scrolls far down before switching, so the rows hold songs from deep in the title order and
    // have to be refilled. No frame runs between the switch and the check.
    scrollTo(*screen, 200 * 110, 1);
    screen->selectTab(LikedSongScreen::Tab::Artist);
    EXPECT_EQ(screen->sortedSongs().front()->getArtist(), "aardvark");
    EXPECT_EQ(screen->sortedSongs()[1]->getArtist(), "artist 0000");
    EXPECT_EQ(screen->sortedSongs().back()->getArtist(), "Zed");
    expectVisibleRowsRight(*screen, "after the switch");
}

TEST_F(LikedSongScreenTest, APageArrivingMidScrollKeepsThePosition) {
    auto screen = open(likesPage(0, 100, 300, 2));
    ASSERT_TRUE(screen);
    ASSERT_EQ(requestsTo(LIKED_PAGES), 1) << "the rest is paged in";
    scrollTo(*screen, 3000, 1);
    const double position = screen->scrollController()->scrollPosition().y;
    // The new songs, 0100 to 0199, sort behind those already listed, so the rows around position
    // 3000 keep their songs while the list grows below them.
    ASSERT_TRUE(respond(LIKED_PAGES, Json::stringify(likesPage(100, 100, 300))));
    loop().flush();
    EXPECT_EQ(screen->sortedSongs().size(), 200u);
    EXPECT_DOUBLE_EQ(screen->scrollController()->scrollPosition().y, position);
    expectVisibleRowsRight(*screen, "after the page");
}

TEST_F(LikedSongScreenTest, WithoutLikesThereAreNoRows) {
    // Even with nothing to list the screen itself has to open; it just builds no rows.
    auto screen = open(likesPage(0, 0, 0));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->rows().empty());
}

}  // namespace
}  // namespace qx::test
