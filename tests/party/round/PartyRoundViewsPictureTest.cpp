/*
 * Builds the leaderboard's row, band and podium views directly from their clips, with no screen
 * around them, and checks the rendered colours and bounds on a phone and a tablet. One test stacks
 * the kinds of rows down a sheet, with place carrying the running y from row to row. The other
 * plays the podium's intro and then clicks through to its rewards. In both, the background is
 * drawn first, the views then ask for their pictures, and deliverPictures with some frames must
 * come before the rendering.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "party/PartyViewFixture.h"
#include "party/logic/PartyRewardResult.h"
#include "party/round/LeaderboardEntryView.h"
#include "party/round/LeaderboardEntryViewTop3.h"
#include "party/round/LeaderboardPodiumView.h"
#include "party/round/LeaderboardRewardSectionView.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "platform/DeviceProfile.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "support/StagePicture.h"

namespace qx {
namespace {

// The leaderboard views as each device shows them, headless; with QX_SCREENSHOT_DIR set the
// pictures are also written there for review.
class PartyRoundViewsPictureTest : public test::PartyViewFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The stage takes its size from the current profile, which the member initialiser has just
    // set.
    PartyRoundViewsPictureTest() : profile(GetParam()) {
        const DeviceProfile& p = DeviceProfile::current();
        useStage(p.screenWidth, p.screenHeight);
    }

    // The shape goes on top of whatever the stage holds, so call this before adding views, or it
    // will cover them.
    void background(std::uint32_t colour) {
        auto shape = std::make_shared<Shape>();
        shape->graphics().beginFill(colour);
        shape->graphics().drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
        shape->graphics().endFill();
        stage->addChild(shape);
    }
    // Renders the stage; returns the picture, and writes it when asked.
    BitmapDataPtr render(const std::string& name) {
        const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
        auto picture = DisplayRenderer::renderToBitmap(*stage, w, h);
        test::savePicture(picture, std::string(name) + "-" + GetParam() + ".png");
        return picture;
    }
    // Every picture asked for so far arrives, each in its own colour.
    void deliverPictures() {
        static const std::uint32_t colours[] = {0xFFE57373, 0xFF64B5F6, 0xFF81C784, 0xFFFFB74D, 0xFFBA68C8, 0xFF4DD0E1};
        // Loads already completed are left alone, so a second call serves only new ones. Colours
        // repeat after six loads.
        for (std::size_t i = 0; i < pictures.loads.size(); ++i)
            if (!pictures.loads[i].future->isComplete())
                pictures.loads[i].future->complete(Value(std::make_shared<BitmapData>(64, 64, false, colours[i % 6])));
    }
    // The picture address is built from the id, and an id of ME makes the entry the player's own.
    static LeaderboardEntry entry(const std::string& id, const std::string& name, int rank, int score, int rounds = 3) {
        LeaderboardEntry e(id, name, "https://pics.test/" + id + ".jpg", score, std::make_shared<PartyBadge>("pop", 2, 0, 1));
        e.setRank(rank);
        e.setRoundsPlayed(rounds);
        return e;
    }
    // Scales and positions one row, then moves y to where the next begins. The height is the row's
    // unscaled height: 140 at a scale of 1.5 moves y on by 210. The caller's y is changed, so the
    // order of the calls is the order on the sheet.
    static void place(const DisplayObjectPtr& row, double x, double& y, double height) {
        const double s = UIUtils::widthScaleRatio;
        row->setScaleX(s);
        row->setScaleY(s);
        row->setX(x);
        row->setY(y);
        y += height * s;
    }
    // Takes fractions of the object's current bounds; keep them below 1, as 1 would land just past
    // the edge.
    std::uint32_t pixelAt(const BitmapDataPtr& picture, const DisplayObject& object, double fx, double fy) {
        const Rectangle r = object.getBounds(nullptr);
        return picture->getPixel(static_cast<int>(r.x + r.width * fx), static_cast<int>(r.y + r.height * fy));
    }

    DeviceProfileScope profile;
};

TEST_P(PartyRoundViewsPictureTest, ASheetOfLeaderboardRows) {
    background(0xF4F2F5);
    const double s = UIUtils::widthScaleRatio;
    // Centres a column of 640 units: on a stage 1536 wide at a scale of 2 it starts at (1536 -
    // 1280) / 2 = 128.
    const double column = (UIUtils::stageWidth() - 640 * s) / 2;
    double y = MobileDeviceUtil::getPossibleTopOffset() + 10;
    constexpr int MAX_ROUNDS = 5;

    // Keeps the views alive until the sheet has been rendered and measured.
    std::vector<std::unique_ptr<LeaderboardEntryViewTop3>> top;
    // Rank 2 appears twice with the same score, once as a rival and once as the player, so both
    // looks of the same place can be compared.
    const std::vector<LeaderboardEntry> podium = {entry("a", "Alexandra K.", 1, 98450, 5), entry("b", "Benjamin T.", 2, 87200),
                                                  entry("c", "Chloé M.", 3, 80110, 4), entry(ME, "Sam D.", 2, 87200, 5)};
    // Matched to the podium entries by index, so the two lists must keep the same order and
    // length. The views are handed pointers into this array, which lives to the end of the test.
    const PartyRewardResult rewards[] = {
        PartyRewardResult(nullptr, 1000, 0, 0, 0, 10, std::make_shared<PartyBadge>("rock", 1, 0, 3)),
        PartyRewardResult(nullptr, 500, 0, 0, 0, 5, std::make_shared<PartyBadge>("rock", 1, 0, 2)),
        PartyRewardResult(nullptr, 250, 0, 0, 0, 0, std::make_shared<PartyBadge>("rock", 1, 0, 1)),
        PartyRewardResult(nullptr, 500, 0, 0, 0, 5, std::make_shared<PartyBadge>("rock", 1, 0, 2))};
    for (std::size_t i = 0; i < podium.size(); ++i) {
        auto view = std::make_unique<LeaderboardEntryViewTop3>(ClipLibrary::instance().create(LeaderboardEntryViewTop3::LINKAGE_NAME),
                                                               MAX_ROUNDS);
        view->setEntry(podium[i]);
        view->setRankSpecificReward(&rewards[i]);
        // Index 2 closes the group of three; index 3 is the player's extra row, which stands last
        // on the sheet's top part and so is marked too.
        view->setIsLastTop3(i == 2 || i == 3);
        place(view->sprite(), column, y, 140);
        stage->addChild(view->sprite());
        // The view is moved away here, so its last use has to come before this.
        top.push_back(std::move(view));
    }
    LeaderboardRewardSectionView firstBand(ClipLibrary::instance().create(LeaderboardRewardSectionView::LINKAGE_NAME));
    const PartyReward band1(4, 10, 150, 0, 0, 0, 2);
    firstBand.setData(&band1, true);
    // On a tablet the band starts at the stage's left edge and not at the column's.
    const double sectionX = DeviceUtil::isTablet() ? 0 : column;
    place(firstBand.sprite(), sectionX, y, 84);
    stage->addChild(firstBand.sprite());

    LeaderboardEntryView rival(ClipLibrary::instance().create(LeaderboardEntryView::LINKAGE_NAME), MAX_ROUNDS);
    rival.setEntry(entry("d", "Dmitri Ivanovich Petrov", 4, 61020));
    place(rival.sprite(), column, y, 110);
    stage->addChild(rival.sprite());
    LeaderboardEntryView mine(ClipLibrary::instance().create(LeaderboardEntryView::LINKAGE_NAME), MAX_ROUNDS);
    mine.setEntry(entry(ME, "Sam D.", 5, 59990, 5));
    place(mine.sprite(), column, y, 110);
    stage->addChild(mine.sprite());

    LeaderboardRewardSectionView laterBand(ClipLibrary::instance().create(LeaderboardRewardSectionView::LINKAGE_NAME));
    const PartyReward band2(11, 20, 50, 1);
    laterBand.setData(&band2, false);
    place(laterBand.sprite(), sectionX, y, 84);
    stage->addChild(laterBand.sprite());
    // Comes after the last row is set, so a single call covers the pictures of the whole sheet.
    deliverPictures();
    frames(2);

    auto picture = render("party-leaderboard-rows");
    ASSERT_TRUE(picture);
    // By now y is the bottom of the last row, so this checks that the sheet fits the stage's
    // height.
    EXPECT_LE(y, UIUtils::stageHeight());
    // The player's row and the rival's are sampled at the same spot, so the difference in colour
    // comes from whose row it is.
    EXPECT_EQ(pixelAt(picture, *mine.sprite(), 0.99, 0.5), 0x23DB93u) << "the player's row is green";
    EXPECT_EQ(pixelAt(picture, *rival.sprite(), 0.99, 0.5), 0xFFFFFFu);
    EXPECT_EQ(pixelAt(picture, *laterBand.sprite(), 0.995, 0.1), 0xE5F3FDu);
    for (const DisplayObjectPtr& row : std::vector<DisplayObjectPtr>{top[0]->sprite(), firstBand.sprite(), laterBand.sprite(), rival.sprite()}) {
        const Rectangle r = row->getBounds(nullptr);
        EXPECT_GE(r.x, -0.5);
        EXPECT_LE(r.x + r.width, UIUtils::stageWidth() + 0.5);
    }
}

TEST_P(PartyRoundViewsPictureTest, ThePodiumAfterItsIntroAndWithItsRewards) {
    background(0xFFFFFF);  // the leaderboard screen's colour
    const MovieClipPtr clip = ClipLibrary::instance().create(PartyFinal3ResultsAnimation::LINKAGE_NAME);
    LeaderboardPodiumView podium(clip);
    podium.setData(entry("a", "Alexandra K.", 1, 98450), entry(ME, "Sam D.", 2, 87200), entry("c", "Chloé M.", 3, 80110));
    // The three rewards differ in what they hold: gold has a badge, silver passes none, and bronze
    // gives just its first amount.
    const PartyRewardResult gold(nullptr, 1000, 0, 0, 0, 10, std::make_shared<PartyBadge>("rock", 1, 0, 3));
    const PartyRewardResult silver(nullptr, 500, 0, 0, 0, 5);
    const PartyRewardResult bronze(nullptr, 250);
    podium.setRankSpecificRewards(&gold, &silver, &bronze);
    const double s = UIUtils::scaleRatio;
    clip->setScaleX(s);
    clip->setScaleY(s);
    clip->setX((UIUtils::stageWidth() - 640 * s) / 2);
    clip->setY(MobileDeviceUtil::getPossibleTopOffset() + 100 * s);
    stage->addChild(clip);
    deliverPictures();
    clip->play();
    // The 70 frames cover the intro, and the clip must then be waiting at its end frame, as the
    // click below starts from there.
    frames(70);
    ASSERT_EQ(clip->currentFrame(), PartyFinal3ResultsAnimation::INTRO_END_FRAME);
    auto players = render("party-podium-players");
    ASSERT_TRUE(players);

    // The click goes straight to the button and not through a position on the stage, so this does
    // not test whether the button can be reached.
    clip->getChildByName("seeRewards")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK, true));
    frames(20);
    ASSERT_EQ(clip->currentFrame(), PartyFinal3ResultsAnimation::REWARDS_SHOWN_FRAME);
    auto rewards = render("party-podium-rewards");
    ASSERT_TRUE(rewards);
    // The gold block, and the card of the winner's rewards over the place of the portrait.
    EXPECT_EQ(pixelAt(players, *clip->getChildByName("podium_1"), 0.1, 0.9), 0xFECE37u);
    EXPECT_EQ(pixelAt(rewards, *clip->getChildByName("rewardCard_1"), 0.5, 0.2), 0xF4F2F5u);
    const Rectangle r = clip->getBounds(nullptr);
    EXPECT_LE(r.x + r.width, UIUtils::stageWidth() + 0.5);
    EXPECT_LE(r.y + r.height, UIUtils::stageHeight() + 0.5);
}

// With no name function given, GoogleTest numbers the cases: 0 is "iphone" and 1 is "ipad".
INSTANTIATE_TEST_SUITE_P(Devices, PartyRoundViewsPictureTest, ::testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx
