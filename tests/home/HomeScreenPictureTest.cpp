/*
 * Draws the home screen into bitmaps at several device sizes and checks single pixels, colours and
 * positions. Both suites take the device name as the test parameter and hand it to their fixture.
 * A test sets its games, shows the screen, lets frames run until motion has settled, and then
 * calls render(), which draws the stage and saves the picture. pixelAt() reads a colour back by
 * turning a point of a display object into a stage point. The frames before a picture matter,
 * since scrolling, swipes and popups take time to finish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "home/HomeFixture.h"
#include "home/HomeRowsFixture.h"
#include "home/HomeScreen.h"
#include "home/PvpList.h"
#include "platform/display/DisplayRenderer.h"
#include "support/StagePicture.h"
#include "ui/CashAmountUIManager.h"

namespace qx {
namespace {

// The home screen as each device shows it, headless; with QX_SCREENSHOT_DIR set the pictures are
// also written there for review.
class HomeScreenPictureTest : public test::HomeFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // gtest sets the parameter before it constructs the fixture, so GetParam() can already be read
    // here.
    HomeScreenPictureTest() : HomeFixture(GetParam()) {}

    BitmapDataPtr render(const std::string& name) {
        const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
        auto picture = DisplayRenderer::renderToBitmap(*stage, w, h);
        // The device goes into the file name so that the runs don't overwrite one another:
        // "home-empty" on the iphone gives home-empty-iphone.png.
        test::savePicture(picture, std::string(name) + "-" + GetParam() + ".png");
        return picture;
    }
    // The colour at a point of a display object, given in its own coordinates.
    std::uint32_t pixelAt(const BitmapDataPtr& picture, const DisplayObject& object, double x, double y) {
        // The bitmap is as large as the stage, so a stage point is also a pixel position;
        // fractions are cut off, so 10.7 reads column 10.
        const Point p = object.localToGlobal({x, y});
        return picture->getPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

TEST_P(HomeScreenPictureTest, ANewPlayersHomeWithoutGames) {
    // Set before the screen is built, so that the bar's text can be compared with 250 further
    // down.
    CashAmountUIManager::setCashAmount(250);
    auto home = showHome();
    ASSERT_TRUE(home);
    frames(10);
    auto picture = render("home-empty");
    ASSERT_TRUE(picture);
    EXPECT_EQ(pixelAt(picture, *home->carousel(), 10, 10), 0x20A7FCu) << "the carousel's area";
    EXPECT_EQ(home->topAnchor()->getDescendantAs<TextField>("userCoinAmount")->text(), "250");
    ASSERT_TRUE(home->friendsArea());
    EXPECT_TRUE(home->friendsArea()->stage());
}

TEST_P(HomeScreenPictureTest, EveryRowStateInBothSections) {
    // Unread counts are keyed by the opponent's id, not the game's: o2 is the opponent in p2.
    chat.unread["o2"] = 3;
    setGames({game({.pvpId = "p1", .opponent = "o1", .kind = Kind::NewChallenge, .name = "Marie Curie"}),
              game({.pvpId = "p2", .opponent = "o2", .kind = Kind::MyTurn, .myScore = 3, .theirScore = 1,
                    .notifiedAgo = 100, .sentAgo = 200000, .online = true, .name = "Alan Turing"}),
              game({.pvpId = "p3", .opponent = "o3", .kind = Kind::TheirTurn, .myScore = 2, .theirScore = 2,
                    .notifiedAgo = 90000, .name = "Grace Hopper"}),
              game({.pvpId = "p4", .opponent = "o4", .kind = Kind::TheirTurn, .myScore = 0, .theirScore = 4,
                    .notifiedAgo = 600, .online = true, .name = "Ada Lovelace"}),
              game({.pvpId = "p5", .opponent = "o5", .kind = Kind::EndedByOpponent, .name = "Nikola Tesla"})});
    auto home = showHome();
    ASSERT_TRUE(home);
    frames(10);
    ASSERT_TRUE(render("home-rows"));
    // Scrolled so that the their-turn games show.
    home->scrollController()->scrollToBottom(true);
    // The scroll takes time, and the lower rows need to be on the stage before their sprites can
    // be checked.
    frames(90);
    ASSERT_TRUE(render("home-rows-scrolled"));
    const auto& cells = home->pvpList()->listDefinitions();
    ASSERT_EQ(cells.size(), 5u);
    for (std::size_t i = 2; i < cells.size(); ++i) {
        ASSERT_TRUE(cells[i].elementSprite) << cells[i].pvpStatus->getPvpId() << " is on the stage";
        EXPECT_TRUE(cells[i].elementSprite->stage());
    }
    // Fetches the sprite at the moment of the call instead of keeping it, since a row's
    // elementSprite may be null while the row is scrolled away.
    const auto label = [&](std::size_t i) { return cells[i].elementSprite->field("actionButtonName"); };
    EXPECT_EQ(label(2)->textColor(), 0x20A7FCu);
    // p3 and p4 both wait for the opponent: p3, notified 90000 ago, gets the blue label, and p4,
    // notified 600 ago, the grey one.
    EXPECT_EQ(label(3)->textColor(), 0x969696u);
    // An ended game shows its close button in place of the action label.
    EXPECT_FALSE(label(4)->visible());
    EXPECT_TRUE(cells[4].elementSprite->endedGameCloseButton()->visible());
    home->scrollController()->scrollToTop(true);
    frames(90);
    for (std::size_t i = 0; i < 2; ++i) ASSERT_TRUE(cells[i].elementSprite) << cells[i].pvpStatus->getPvpId();
    EXPECT_EQ(label(0)->textColor(), 0xFEAA02u);
    EXPECT_EQ(label(1)->textColor(), 0x00DC91u);
}

INSTANTIATE_TEST_SUITE_P(Devices, HomeScreenPictureTest, ::testing::Values("iphone", "android", "ipad-landscape"));

// The row actions and the page's own moves as each device shows them: an open row over its
// delete button, the confirmation, the pull texts, the loading wheel and the scroll-to-top button.
class HomeActionsPictureTest : public test::HomeRowsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    HomeActionsPictureTest() : HomeRowsFixture(GetParam()) {}

    BitmapDataPtr render(const std::string& name) {
        const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
        auto picture = DisplayRenderer::renderToBitmap(*stage, w, h);
        test::savePicture(picture, std::string(name) + "-" + GetParam() + ".png");
        return picture;
    }
    std::uint32_t pixelAt(const BitmapDataPtr& picture, const DisplayObject& object, double x, double y) {
        const Point p = object.localToGlobal({x, y});
        return picture->getPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

TEST_P(HomeActionsPictureTest, AnOpenRowAndItsConfirmation) {
    setGames({game({.pvpId = "p1", .opponent = "o1", .kind = Kind::NewChallenge, .name = "Marie Curie"}),
              game({.pvpId = "p2", .opponent = "o2", .kind = Kind::MyTurn, .name = "Alan Turing"}),
              game({.pvpId = "p3", .opponent = "o3", .kind = Kind::TheirTurn, .name = "Grace Hopper"})});
    show();
    auto r = row("p2");
    ASSERT_TRUE(r);
    swipe(r, -200);
    // x is in the parent's units while the swipe is in stage pixels, so 170 is the open row's
    // resting place and the same for all three devices.
    ASSERT_DOUBLE_EQ(r->x(), 170);
    auto picture = render("home-row-open");
    ASSERT_TRUE(picture);
    EXPECT_EQ(pixelAt(picture, *home->deleteButton(), 600, 20), 0xED1C4Au) << "the uncovered delete button";
    // The row has to be open by now, because a closed one lies over the button.
    tap(at(*home->deleteButton(), 565, 65));
    frames(60);
    ASSERT_TRUE(popup());
    ASSERT_TRUE(render("home-delete-popup"));
}

TEST_P(HomeActionsPictureTest, PullTextsLoadingAndTheScrollToTopButton) {
    // Thirty games, fifteen of them yours, make the page long enough to be scrolled to 1200 later
    // on.
    setGames(games(30, 15));
    show();
    frames(150);
    const auto& banner = home->homePullToRefresh().refreshBanner();
    // Held short of the release point, then past it.
    const Point from{UIUtils::stageWidth() / 2.0, UIUtils::stageHeight() / 2.0};
    press(from);
    Point p = from;
    // Drags the finger down 12 stage pixels at a time, with the loop running after each move,
    // until the scroll position reaches target. Pulling past the top makes the position negative,
    // so -60 is 60 beyond it. The limit of 200 steps ends the loop if the page doesn't follow. p
    // lives outside, so the second pull goes on where the first stopped and the release happens
    // under the finger.
    auto pullTo = [&](double target) {
        for (int i = 0; i < 200 && home->scrollController()->scrollPosition().y > target; ++i) {
            p.y += 12;
            move(p);
            loop().advance(16);
        }
    };
    pullTo(-60);
    ASSERT_TRUE(banner->visible());
    ASSERT_TRUE(render("home-pull"));
    // Dividing by the scale gives the banner's height in its own units: drawn 50 high at a scale
    // of 0.5 it counts as 100, and the target is then -100 minus the margin minus 40.
    pullTo(-(banner->height() / banner->scaleY()) - HomeScreen::PULL_RELEASE_MARGIN - 40);
    ASSERT_TRUE(render("home-release"));
    release(p);
    frames(120);
    // No data has come in since the release, so the page is still loading 120 frames later.
    ASSERT_TRUE(home->homePullToRefresh().isLoading());
    ASSERT_TRUE(render("home-loading"));
    home->onDataUpdated();
    frames(2);
    home->scrollController()->scrollToXY(0, 1200, true);
    frames(90);
    ASSERT_TRUE(home->scrollToTopButton() && home->scrollToTopButton()->parent());
    auto picture = render("home-scroll-to-top");
    ASSERT_TRUE(picture);
    // The button reaches to the left of its origin, hence the negative x.
    EXPECT_EQ(pixelAt(picture, *home->scrollToTopButton(), -120, 32), 0x20A7FCu);
}

INSTANTIATE_TEST_SUITE_P(Devices, HomeActionsPictureTest, ::testing::Values("iphone-notch", "android", "ipad"));

}  // namespace
}  // namespace qx
