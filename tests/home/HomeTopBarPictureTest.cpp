/*
 * Renders the top of the home screen in its livelier states, such as a sale, badges, tips and the
 * reveal, and checks a few pixels and flags. The fakes for sales and parties are fixture members
 * that a test fills in before show(), so the first layout sees them. Later changes reach the
 * screen through a signal or onDataUpdated(), followed by frames. A second suite takes no picture
 * and measures the gap between the profile icon and the stage's right edge.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "home/FTUEShopTip.h"
#include "home/HomeRowsFixture.h"
#include "home/HomeScreen.h"
#include "home/HomeScreenTransition.h"
#include "home/PvpListNotification.h"
#include "party/logic/Party.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/TextField.h"
#include "server/UserConfig.h"
#include "support/FakePackSaleController.h"
#include "support/FakePartyService.h"
#include "support/StagePicture.h"
#include "ui/CashAmountUIManager.h"
#include "ui/generic/CutOverlay.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {
namespace {

// The top buttons' looks, a badge, the tips and the intro reveal, headless; with QX_SCREENSHOT_DIR
// set the pictures are also written there for review.
class HomeTopBarPictureTest : public test::HomeRowsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    HomeTopBarPictureTest() : HomeRowsFixture(GetParam()) {
        // Without this flag newNotification() would play instead of the party state's own badge,
        // and the check on partyNotification() would fail.
        user->setFlag(HomeScreen::PARTY_BUTTON_HIT_FLAG, true);
        CashAmountUIManager::setCashAmount(1250);
    }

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
    void relayout() {
        home->onDataUpdated();
        frames(2);
    }

    test::FakePackSaleController sales;
    test::FakePartyService partyService;
};

TEST_P(HomeTopBarPictureTest, SaleButtonPartyLooksAndABadge) {
    setGames(games(3, 2));
    // A started sale with coins left brings up the coin sale button.
    sales.saleStarted = true, sales.coinSale = true, sales.coinsEnded = false, sales.coinsOff = 40;
    sales.saleColor = 0xED1C4A;
    Value ids = Value::list();
    ids.push(Value("pl-1"));
    ids.push(Value("pl-2"));
    // Playlist ids that the user has not yet seen in the shop make the shop badge play.
    proxy().getUserConfig()->ingest(Value::object({{"newPlaylistIds", ids}}));
    auto party = std::make_shared<Party>("p1");
    party->updateWithObject(Value::object({{"name", "Disco night"}, {"badgeId", "b_disco"}}));
    partyService.partyOfInterest = party;
    show();
    frames(10);
    auto picture = render("home-sale-pref-badge");
    ASSERT_TRUE(picture);
    // The dotted name walks down the tree: first the sale button, then the hand inside it.
    auto hand = home->topButtons()->getDescendant("shopBtnCoinSale.hand");
    ASSERT_TRUE(hand && hand->stage());
    EXPECT_TRUE(home->shopNotification().isPlaying());
    EXPECT_TRUE(home->partyNotification().isPlaying());
    EXPECT_EQ(pixelAt(picture, *home->shopNotification().tooltip(), 0, 10), 0x20A7FCu) << "the badge's bubble";

    // A reward to claim goes before a party of interest, so the party button changes its look
    // although the party is still set; the dispatch tells the screen about it.
    partyService.rewardsToClaim = 1;
    partyService.partiesUpdated.dispatch();
    frames(10);
    ASSERT_TRUE(render("home-party-reward"));
    EXPECT_TRUE(home->topButtons()->getDescendant("partyRewardBtn")->visible());
}

TEST_P(HomeTopBarPictureTest, TheHomeTipOverTheFirstRow) {
    setGames(games(3, 2));
    show();
    frames(10);
    const std::string state = "FTUEStateHomeScreenTip";
    const auto cutout = home->getCutoutRectangle(state);
    // The rectangle is optional and is handed to the overlay below, so the test stops here if the
    // screen gives none.
    ASSERT_TRUE(cutout);
    home->onShowTip(state);
    // The tip is put together by hand in drawing order: the overlay with its hole goes on the
    // stage first, then the tip clip above it.
    auto overlay = std::make_shared<CutOverlay>();
    overlay->initCutout(cutout, 0x000000, 0.6, home->getMouseEnabledRectangle(state), true);
    stage->addChild(overlay);
    auto tip = ClipLibrary::instance().create(home->getTipClass(state));
    tip->setScaleX(home->getTipScale(state));
    tip->setScaleY(home->getTipScale(state));
    // This is the cutout's lower right corner in stage coordinates, so a child of the stage can
    // take it without conversion.
    const Point at = *home->getTipPositionGlobal(state);
    tip->setX(at.x);
    tip->setY(at.y);
    if (auto text = tip->getDescendantAs<TextField>("textfield"))
        TranslationManager::instance().setText(text, "TIP_TEXT_HOME_SCREEN");
    stage->addChild(tip);
    auto picture = render("home-tip");
    ASSERT_TRUE(picture);
    // 100 to the left of that corner and 60 below it lies inside the white bubble.
    EXPECT_EQ(picture->getPixel(static_cast<int>(at.x) - 100, static_cast<int>(at.y) + 60), 0xFFFFFFu) << "the bubble";
}

TEST_P(HomeTopBarPictureTest, TheShopTipAndTheRevealHalfway) {
    show();
    frames(10);
    auto tip = std::make_shared<FTUEShopTip>();
    stage->addChild(tip);
    auto picture = render("home-shop-tip");
    ASSERT_TRUE(picture);
    // Two pixels in from the lower left corner of the stage, where the art no longer reaches.
    const std::uint32_t below = picture->getPixel(2, UIUtils::stageHeight() - 2);
    // Compares the lowest byte, blue, with bits 16 to 23, red; a colour such as 0x20A7FC gives 252
    // against 32.
    EXPECT_GT(below & 0xFF, (below >> 16) & 0xFF) << "covered in blue below the art";
    // Removed so that it does not cover the picture of the reveal.
    tip->destroy();

    // The reveal, as after the start-up intro.
    home->readyForTransition();
    home->onDataUpdated();
    FuturePtr done = home->startTransition();
    // 45 frames stop partway through the reveal; the 120 after the picture are enough for it to
    // complete and drop its mask.
    frames(45);
    ASSERT_TRUE(render("home-reveal"));
    frames(120);
    EXPECT_TRUE(done->isSuccess());
    EXPECT_EQ(home->mask(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Devices, HomeTopBarPictureTest, ::testing::Values("iphone", "ipad"));

// The top bar's profile icon on each screen: inside the stage, as far from its right edge as on
// the phone, in the bar's units.
class HomeTopBarIconTest : public test::HomeRowsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    HomeTopBarIconTest() : HomeRowsFixture(GetParam()) {}
};

TEST_P(HomeTopBarIconTest, TheProfileIconStandsInsideTheStageWithThePhonesMargin) {
    show();
    frames(10);
    const DisplayObjectPtr icon = home->topAnchor()->getDescendant("settingsIcon");
    ASSERT_TRUE(icon);
    const Rectangle bounds = icon->getBounds(nullptr);
    // Dividing by the bar's scale makes devices comparable: a gap of 34 stage pixels at a scale of
    // 2 counts as 17. The 17 itself is 640 - (596 + 54 / 2).
    const double scale = home->topAnchor()->scaleX();
    // On the phone's 640 units the icon, 54 wide and centred at 596, ends 17 short of the bar's end.
    EXPECT_NEAR((UIUtils::stageWidth() - bounds.right()) / scale, 17, 0.5) << bounds.right() << " of " << UIUtils::stageWidth();
    // The margin is measured from the right edge alone, so the left edge gets its own check.
    EXPECT_GT(bounds.x, 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, HomeTopBarIconTest, ::testing::Values("iphone", "ipad", "ipad-landscape"));

}  // namespace
}  // namespace qx
