/*
 * Shows the leaderboard screens, the climb through the results and the reward table on a stage
 * sized for each device, then checks positions and single pixels of the rendered pictures. The
 * fixture sets up the global sound and translation managers, a ScreenManager and one party with
 * six reward bands. Tests fill that party with rows from board, bring up a screen or build a view
 * by hand, and run frames. Picture loads stay open until deliverPictures completes them, so it has
 * to run before a render that should show portraits, with a few frames after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/native/MobileDeviceUtil.h"
#include "party/PartyViewFixture.h"
#include "party/hub/PartyHeaderView.h"
#include "party/round/LeaderboardScreen.h"
#include "party/round/LeaderboardViewFinal.h"
#include "party/round/PartyFinal3ResultsAnimation.h"
#include "party/round/PartyRewardListScreen.h"
#include "party/round/ResultsLeaderboardView.h"
#include "platform/DeviceProfile.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayRenderer.h"
#include "support/FakeSoundManager.h"
#include "support/StagePicture.h"
#include "ui/FontManager.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/TranslationManager.h"

namespace qx {
namespace {

// Landscape swaps only the sides of the stage; the device profile itself stays as named.
struct PartyRoundScreensPictureDevice {
    const char* profile;
    bool landscape;
};

// Serves both the picture files and the test names, so {"ipad", true} gives "ipad-landscape" in
// the one and "ipad_landscape" in the other.
std::string nameOfPartyRoundScreensPicture(const PartyRoundScreensPictureDevice& d) { return std::string(d.profile) + (d.landscape ? "-landscape" : ""); }

// The leaderboard screens and the results climb as each device shows them, through the real
// screen manager (with the party header bar), headless; with QX_SCREENSHOT_DIR set the pictures
// are also written there for review.
class PartyRoundScreensPictureTest : public test::PartyViewFixture, public ::testing::WithParamInterface<PartyRoundScreensPictureDevice> {
protected:
    PartyRoundScreensPictureTest() : profile(GetParam().profile) {
        const DeviceProfile& p = DeviceProfile::current();
        if (GetParam().landscape)
            useStage(p.screenHeight, p.screenWidth);
        else
            useStage(p.screenWidth, p.screenHeight);
        // These three managers are globals that outlive the test, so the destructor sets them back
        // to null.
        UIUtils::setSoundManager(&sounds);
        UIUtils::setTranslationManager(&TranslationManager::instance());
        FontManager::setTranslationManager(&TranslationManager::instance());
        screens = std::make_unique<ScreenManager>(stage);
        // The header bar is made by class name; making one here links its file in.
        EXPECT_TRUE(std::make_shared<PartyHeaderView>(nullptr)->clip());
        // The bands follow on without gaps: ranks 1, 2 and 3 alone, then 4 to 10, 11 to 50 and 51
        // to 100. The tests count on this split, for instance when they expect three top rows and
        // three band rows.
        rocks = party("p1", Value::object({{"name", "Rock Legends"},
                                            {"badgeId", "rock"},
                                            {"maxRounds", 5},
                                            {"rewards", Value::list({band(1, 1, 1000, 10), band(2, 2, 500, 5), band(3, 3, 250, 0),
                                                                     band(4, 10, 150, 2), band(11, 50, 50, 1), band(51, 100, 20, 0)})}}));
    }
    ~PartyRoundScreensPictureTest() override {
        // The screens go first, while the managers they may use are still set. The sound manager
        // is a member of this fixture, so its global pointer must be cleared before the member
        // dies.
        screens.reset();
        UIUtils::setSoundManager(nullptr);
        UIUtils::setTranslationManager(nullptr);
        FontManager::setTranslationManager(nullptr);
    }

    static Value band(int from, int to, int coins, int xp) {
        return Value::object({{"fromRank", from}, {"toRank", to}, {"coins", coins}, {"xp", xp}});
    }
    // Makes rows ranked 1 to count, with scores falling by 1370: rank 1 has 98630, rank 12 has
    // 83560. Ranks start at 1, so a meAt of 0 leaves the player out. Names repeat after ten rows,
    // every third row has a badge, and rounds played run from 1 to 5, within the party's maximum.
    static std::vector<LeaderboardEntry> board(int count, int meAt) {
        static const char* const names[] = {"Alexandra K.", "Benjamin T.", "Chloé M.", "Dmitri P.", "Emma W.", "Farid B.",
                                            "Grace H.", "Hiro S.", "Ines L.", "Jonas V."};
        std::vector<LeaderboardEntry> rows;
        for (int i = 1; i <= count; ++i) {
            const bool me = i == meAt;
            const std::string id = me ? std::string(ME) : "u" + std::to_string(i);
            LeaderboardEntry e(id, me ? "Sam D." : names[(i - 1) % 10], "https://pics.test/" + id + ".jpg", 100000 - i * 1370,
                               i % 3 == 0 ? std::make_shared<PartyBadge>("pop", 2, 0, 1) : nullptr);
            e.setRank(i);
            e.setRoundsPlayed(1 + i % 5);
            rows.push_back(e);
        }
        return rows;
    }
    void show(const std::string& className, std::vector<Value> arguments) {
        screens->showScreen(className, std::move(arguments));
        // The frames give the screen time to come in and ask for its pictures; the two after the
        // delivery let the new pictures be taken up.
        frames(90);
        deliverPictures();
        frames(2);
    }
    void deliverPictures() {
        static const std::uint32_t colours[] = {0xFFE57373, 0xFF64B5F6, 0xFF81C784, 0xFFFFB74D, 0xFFBA68C8, 0xFF4DD0E1};
        // Completed loads are skipped, so this can be called again whenever more may have been
        // asked for. The size is read anew at each step, which covers loads added while a future
        // completes. The colour depends on the index alone: load 7 gets colour 1.
        for (std::size_t i = 0; i < pictures.loads.size(); ++i)
            if (!pictures.loads[i].future->isComplete())
                pictures.loads[i].future->complete(Value(std::make_shared<BitmapData>(64, 64, false, colours[i % 6])));
    }
    BitmapDataPtr render(const std::string& name) {
        const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
        auto picture = DisplayRenderer::renderToBitmap(*stage, w, h);
        test::savePicture(picture, std::string(name) + "-" + nameOfPartyRoundScreensPicture(GetParam()) + ".png");
        return picture;
    }
    // Samples the picture at a fraction of the object's bounds: for an object at x = 100 and 200
    // wide, fx = 0.99 reads column 298. The bounds are those of the moment of the call, so the
    // object must not have moved since the picture was rendered.
    static std::uint32_t pixelAt(const BitmapDataPtr& picture, const DisplayObject& object, double fx, double fy) {
        const Rectangle r = object.getBounds(nullptr);
        return picture->getPixel(static_cast<int>(r.x + r.width * fx), static_cast<int>(r.y + r.height * fy));
    }
    // Every row on the stage lies within its width.
    static void expectWithinStage(const DisplayObject& object) {
        // Only the left and right sides are tested, with half a pixel of slack, since rows of a
        // scrolling list may well lie above or below the stage.
        const Rectangle r = object.getBounds(nullptr);
        EXPECT_GE(r.x, -0.5) << object.name();
        EXPECT_LE(r.x + r.width, UIUtils::stageWidth() + 0.5) << object.name();
    }

    DeviceProfileScope profile;
    test::FakeSoundManager sounds;
    std::unique_ptr<ScreenManager> screens;
    PartyPtr rocks;
};

TEST_P(PartyRoundScreensPictureTest, TheLiveBoardCentredOnThePlayerUnderItsBand) {
    auto screen = std::make_shared<LeaderboardScreen>(rocks, false);
    // The screen is set up empty and gets its data afterwards, so this test covers rows that
    // arrive once the board is already showing.
    screens->setCurrentScreen(screen);
    frames(30);
    screen->setData(rocks, board(60, 30));
    frames(2);
    deliverPictures();
    frames(40);
    auto picture = render("party-leaderboard-live");
    ASSERT_TRUE(picture);
    LeaderboardViewBase& view = *screen->view();
    ASSERT_TRUE(view.stickyBand());
    // The player at rank 30 belongs to the band from 11 to 50, and so do the rows at the top of
    // the view when that row is centred.
    EXPECT_EQ(view.stickyBand()->fromRank(), 11) << "the band of the rows under the top";
    // The player's row stands in the middle of the list, in its green.
    const auto rect = view.list()->getElementBounds(Value(view.myEntry()));
    ASSERT_TRUE(rect);
    // The element's place is in list coordinates; taking off the scroll position gives its place
    // in the viewport. A row at 3200, 110 high, scrolled by 2855, has its middle at 400, which is
    // the centre of a viewport 800 high.
    const double middle = rect->y + rect->height / 2 - view.list()->scrollController()->scrollPosition().y;
    EXPECT_NEAR(middle, view.viewport().height / 2, 1);
    int mine = 0;
    const auto& rows = view.list()->elements();
    // An element can be null, so it is tested before use. Elements and items share their index,
    // which is how a row is matched to its entry.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && LeaderboardViewBase::entryOf(view.items()[i]) == view.myEntry()) {
            ++mine;
            // The sample lies close to the right edge, where the row's own background shows.
            EXPECT_EQ(pixelAt(picture, *rows[i], 0.99, 0.5), 0x23DB93u);
            expectWithinStage(*rows[i]);
        }
    EXPECT_EQ(mine, 1);
    ASSERT_TRUE(screen->headerView() && screen->headerView()->clip());
    // The mask drops the alpha byte, as the sampled pixel is compared as plain RGB.
    EXPECT_EQ(pixelAt(picture, *screen->headerView()->clip(), 0.5, 0.05), rocks->color() & 0xFFFFFFu) << "the bar in the party's colour";
}

TEST_P(PartyRoundScreensPictureTest, TheFinalBoardWithItsPodium) {
    // The entries are on the party before the screen is made, as this screen is given no rows of
    // its own.
    rocks->setLeaderboardEntries(board(12, 5));
    show("LeaderboardScreen", {Value(rocks), Value(true)});
    auto screen = std::dynamic_pointer_cast<LeaderboardScreen>(screens->getCurrentScreen());
    ASSERT_TRUE(screen);
    auto* final = dynamic_cast<LeaderboardViewFinal*>(screen->view());
    ASSERT_TRUE(final);
    const MovieClipPtr& podium = final->podium().clip();
    ASSERT_TRUE(podium->stage()) << "the podium is in view";
    // The 92 frames run by show have to be enough for the intro, and the clip has to stop at this
    // frame and not run on.
    EXPECT_EQ(podium->currentFrame(), PartyFinal3ResultsAnimation::INTRO_END_FRAME) << "the intro played";
    auto picture = render("party-leaderboard-final");
    ASSERT_TRUE(picture);
    EXPECT_EQ(pixelAt(picture, *podium->getChildByName("podium_1"), 0.1, 0.9), 0xFECE37u);
    const Rectangle r = podium->getBounds(nullptr);
    // The tolerance grows with the device: 2 percent of a stage 1000 wide is 20 pixels.
    EXPECT_NEAR(r.x + r.width / 2, UIUtils::stageWidth() / 2.0, UIUtils::stageWidth() * 0.02) << "centred";
}

TEST_P(PartyRoundScreensPictureTest, TheResultsClimbHalfwayAndAtItsEnd) {
    const double ratio = UIUtils::widthScaleRatio;
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    auto background = std::make_shared<Shape>();
    background->graphics().beginFill(0xFFFFFF);
    background->graphics().drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
    background->graphics().endFill();
    stage->addChild(background);
    MovieClipPtr content = ClipLibrary::instance().create(LeaderboardScreen::LINKAGE_NAME);
    ASSERT_TRUE(content);
    content->setScaleX(ratio);
    content->setScaleY(ratio);
    content->setY(top);
    auto container = std::make_shared<Sprite>();
    container->setY(IPartyHeaderView::HEADER_HEIGHT);
    // Index 0 puts the rows beneath the clip's other children, so the reward header is drawn over
    // them.
    content->addChildAt(container, 0);
    stage->addChild(content);
    auto header = std::dynamic_pointer_cast<MovieClip>(content->getChildByName("rewardHeader"));
    const double footer = 200;
    // The viewport is in the clip's unscaled units. A stage of 1536 by 2048 with ratio 2 and top
    // 40 gives a width of 768 and a height of 1004 less the header.
    const Rectangle viewport{0, 0, UIUtils::stageWidth() / ratio, (UIUtils::stageHeight() - top) / ratio - IPartyHeaderView::HEADER_HEIGHT};
    // The player climbs from rank 27 to rank 12 past 15 rivals.
    std::vector<LeaderboardEntry> rows = board(40, 0);
    const int roundScore = 15 * 1370 + 500;
    // rows[11] has 83560, so the player gets 83660, which lies above it and below the 84930 of
    // rank 11.
    LeaderboardEntry me(ME, "Sam D.", "https://pics.test/me.jpg", rows[11].score() + 100, nullptr);
    // The ranks are moved before the insertion, while the indexes are still the old ones: index 11
    // goes from rank 12 to 13, and index 39 from 40 to 41. The player then takes the free rank 12
    // at index 11.
    for (std::size_t i = 11; i < rows.size(); ++i) rows[i].setRank(static_cast<int>(i) + 2);
    me.setRank(12);
    me.setRoundsPlayed(3);
    rows.insert(rows.begin() + 11, me);
    rocks->setLeaderboardEntries(rows);
    ResultsLeaderboardView view(content, container, viewport, header, footer, nullptr);
    view.initForAnimation(rocks, roundScore, Point{viewport.width / 2, viewport.height * 0.6});
    ASSERT_EQ(view.itemsToAnimate().size(), 16u) << "15 rivals and the band from 11 between them";
    deliverPictures();
    auto done = view.doAnimation();
    frames(2);
    deliverPictures();
    // Stops partway: the climb must not be complete after this advance, and must be after the
    // further 2500 below. A change to the animation's length can break either check.
    loop().advance(2100);
    deliverPictures();
    frames(1);
    ASSERT_FALSE(done->isComplete());
    auto halfway = render("party-results-climb-halfway");
    ASSERT_TRUE(halfway);
    // The floating row is on the stage during the climb and has no parent once it ends.
    ASSERT_TRUE(view.floatingRow()->clip()->stage());
    EXPECT_EQ(pixelAt(halfway, *view.floatingRow()->clip(), 0.98, 0.5), 0x23DB93u) << "the floating row's highlight";
    expectWithinStage(*view.floatingRow()->clip());

    loop().advance(2500);
    ASSERT_TRUE(done->isComplete());
    deliverPictures();
    frames(2);
    auto end = render("party-results-climb-end");
    ASSERT_TRUE(end);
    EXPECT_FALSE(view.floatingRow()->clip()->parent()) << "the floating row is gone";
    view.dispose();
}

TEST_P(PartyRoundScreensPictureTest, TheRewardTable) {
    show("PartyRewardListScreen", {Value(rocks)});
    auto screen = std::dynamic_pointer_cast<PartyRewardListScreen>(screens->getCurrentScreen());
    ASSERT_TRUE(screen);
    auto picture = render("party-reward-table");
    ASSERT_TRUE(picture);
    // The sizes are asserted first, as the checks below index the rows directly.
    ASSERT_EQ(screen->topRows().size(), 3u);
    ASSERT_EQ(screen->bandRows().size(), 3u);
    // The coloured bar is at the row's left edge, so the sample is taken half a percent in.
    EXPECT_EQ(pixelAt(picture, *screen->topRows()[0]->sprite(), 0.005, 0.5), 0xFECE37u) << "the gold bar";
    EXPECT_EQ(pixelAt(picture, *screen->topRows()[2]->sprite(), 0.005, 0.5), 0xF68443u) << "the bronze bar";
    for (const auto& row : screen->topRows()) expectWithinStage(*row->sprite());
    for (const auto& row : screen->bandRows()) expectWithinStage(*row->sprite());
    const Rectangle first = screen->topRows()[0]->sprite()->getBounds(nullptr);
    EXPECT_NEAR(first.x + first.width / 2, UIUtils::stageWidth() / 2.0, 1) << "the column is centred";
    ASSERT_TRUE(screen->headerView() && screen->headerView()->clip());
    auto headerClip = std::dynamic_pointer_cast<DisplayObjectContainer>(screen->headerView()->clip());
    ASSERT_TRUE(headerClip && headerClip->numChildren() > 0);
    // The first child of the header clip is taken as the bar; it has to reach both sides of the
    // stage, even where the column of rows is narrower.
    const Rectangle bar = headerClip->getChildAt(0)->getBounds(nullptr);
    EXPECT_LE(bar.x, 0.5);
    EXPECT_GE(bar.x + bar.width, UIUtils::stageWidth() - 0.5) << "the bar spans the stage";
}

INSTANTIATE_TEST_SUITE_P(Devices, PartyRoundScreensPictureTest,
                         ::testing::Values(PartyRoundScreensPictureDevice{"iphone", false}, PartyRoundScreensPictureDevice{"iphone-notch", false}, PartyRoundScreensPictureDevice{"ipad", false},
                                           PartyRoundScreensPictureDevice{"ipad", true}),
                         [](const ::testing::TestParamInfo<PartyRoundScreensPictureDevice>& info) {
                             std::string name = nameOfPartyRoundScreensPicture(info.param);
                             // GoogleTest needs unique names without hyphens; the landscape suffix
                             // keeps the two "ipad" entries apart.
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace qx
