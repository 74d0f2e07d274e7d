/*
 * Draws badge art from the clip library onto a headless stage and checks the result both by pixel
 * and by view state. A test places clips, wraps them in their views, sets the data, runs the loop
 * for a frame or two and then renders. The constructor installs the real badge factories in global
 * slots, and the destructor clears them again. Sampled points are given in an object's own
 * coordinates, so they follow its position and scale on the stage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/loading/BatchFileLoader.h"
#include "party/PartyViewFixture.h"
#include "party/badges/BadgeConfig.h"
#include "party/badges/BadgeFactory.h"
#include "party/badges/LevelXPView.h"
#include "party/badges/PartyBadgeView.h"
#include "party/badges/PartyBadgeViewExtended.h"
#include "party/badges/PartyBadgeViewFactory.h"
#include "party/badges/PartyProfileView.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "support/StagePicture.h"

namespace qx {
namespace {

// The badge art, tiles, profile header, level meter and a quiz panel drawn with the packaged
// badge libraries, headless; with QX_SCREENSHOT_DIR set the pictures are written there.
class BadgeArtPictureTest : public test::PartyViewFixture {
protected:
    BadgeArtPictureTest() {
        BadgeFactory::Sources sources;
        sources.netLoader = std::make_shared<BatchFileLoader>();
        factory = std::make_shared<BadgeFactory>(sources);
        BadgeConfig::setBadgeFactory(factory);
        IPartyBadgeViewFactory::install(&PartyBadgeViewFactory::instance());
        // A backdrop the size of the stage. It is added first so that everything added later is
        // drawn on top of it.
        auto shape = std::make_shared<Shape>();
        shape->graphics().beginFill(0x0060D1);
        shape->graphics().drawRect(0, 0, 640, 1136);
        shape->graphics().endFill();
        stage->addChild(shape);
    }
    ~BadgeArtPictureTest() override {
        // The slots are global and outlive the test. They are cleared here, before the factory
        // member is released.
        IPartyBadgeViewFactory::install(nullptr);
        BadgeConfig::setBadgeFactory(nullptr);
    }

    BitmapDataPtr render(const std::string& name) {
        auto picture = DisplayRenderer::renderToBitmap(*stage, 640, 1136);
        test::savePicture(picture, std::string(name) + ".png");
        return picture;
    }
    // The colour at a point of an object's own coordinates.
    static std::uint32_t pixel(const BitmapDataPtr& picture, const DisplayObject& object, double x, double y) {
        // The point is mapped through the object's transforms and then cut to whole pixels.
        // Masking with 0xFFFFFF drops the alpha byte, so the result compares directly with an RGB
        // value.
        const Point p = object.localToGlobal({x, y});
        return picture->getPixel(static_cast<int>(p.x), static_cast<int>(p.y)) & 0xFFFFFF;
    }
    // A holder as the art draws one, at a place on the stage.
    std::shared_ptr<MovieClip> holderAt(double x, double y, double scale = 1) {
        auto holder = ClipLibrary::instance().create("badges_BadgeHolder");
        holder->setX(x);
        holder->setY(y);
        holder->setScaleX(scale);
        holder->setScaleY(scale);
        stage->addChild(holder);
        return holder;
    }
    // Progress is a fraction from 0 to 1. Leaving out the reward gives a player with no next
    // reward.
    static MyPartyDataPtr data(int level, double progress, std::optional<LevelRewardData> reward = std::nullopt) {
        auto d = std::make_shared<MyPartyData>();
        d->changeProperty("_level", level);
        d->changeProperty("_nextLevelXPTotal", 400);
        d->setCurrentProgress(progress);
        d->setNextLevelReward(std::move(reward));
        return d;
    }

    std::shared_ptr<BadgeFactory> factory;
};

TEST_F(BadgeArtPictureTest, BadgesAtEachLevelAndTiles) {
    std::vector<std::unique_ptr<PartyBadgeView>> views;
    const std::vector<std::string> ids = {"rock", "60s", "top-hits", "metal", "vip-gold"};
    // The metadata marking vip-gold as VIP is processed before a view for that badge is set up.
    BadgeConfig::processBadgeMetadata(Value::list({Value::object({{"token", "vip-gold"}, {"vip", true}})}));
    struct Level {
        int level, earned;
    };
    const std::vector<Level> levels = {{0, 0}, {1, 1}, {4, 2}, {8, 3}};
    for (std::size_t row = 0; row < ids.size(); ++row)
        for (std::size_t col = 0; col < levels.size(); ++col) {
            // Rows are badges and columns are levels. The last holder lands at x 510, y 720, which
            // keeps the grid above the tiles at y 880.
            auto holder = holderAt(90 + 140.0 * col, 60 + 165.0 * row, 1.2);
            // PartyBadge takes the times earned before the level, the reverse of the order in the
            // Level struct.
            views.push_back(PartyBadgeView::setup(
                holder, std::make_shared<PartyBadge>(ids[row], levels[col].earned, 0, levels[col].level)));
        }
    std::vector<std::unique_ptr<PartyBadgeViewExtended>> tiles;
    for (int i = 0; i < 4; ++i) {
        auto tile = ClipLibrary::instance().create("badges_BadgeTile");
        tile->setX(10 + 157.0 * i);
        tile->setY(880);
        stage->addChild(tile);
        tiles.push_back(std::make_unique<PartyBadgeViewExtended>(tile));
    }
    tiles[0]->setBadge(std::make_shared<PartyBadge>("pop", 3, 0, 5));
    tiles[1]->setBadge(std::make_shared<PartyBadge>("latin", 0, 0, 1));
    tiles[2]->setBadge(std::make_shared<PartyBadge>("soundtrack", 1, 0, 2));
    tiles[2]->setIndicators(true, true);
    tiles[3]->setBadge(std::make_shared<PartyBadge>("2010s", 2, 0, 8));
    tiles[3]->setIndicators(false, true);
    frames(1);
    const auto picture = render("badges-levels-and-tiles");

    for (std::size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(i);
        // Stops the test when the art is absent, since the checks below dereference content().
        ASSERT_TRUE(views[i]->content()) << "the art loaded";
        // The disc's rim, left of its centre, is the badge's stroke colour.
        const auto& id = ids[i / levels.size()];
        if (id != "vip-gold") {
            EXPECT_EQ(pixel(picture, *views[i]->content(), -27.5, 0), BadgeConfig::getStrokeColor(id));
        }
        EXPECT_EQ(views[i]->content()->getChildAt(0)->parent(), views[i]->content().get());
    }
    // View 3 is rock at level 8. Its height includes the holder's scale of 1.2, so 112.65 becomes
    // 135.18.
    EXPECT_NEAR(views[3]->getHeight(), 112.65 * 1.2, 1e-9);
    // The unearned tile is faded; the earned one is not.
    EXPECT_EQ(tiles[1]->badgeSprite()->alpha(), PartyBadgeViewExtended::UNEARNED_ALPHA);
    EXPECT_EQ(tiles[0]->badgeSprite()->alpha(), 1);
    EXPECT_EQ(tiles[0]->sprite()->getDescendantAs<TextField>("badgeName")->text(), "Pop");
    // Tile 2 was given both indicators and shows just the new tag: new takes precedence over
    // upgrade. Tile 3, with the upgrade flag alone, shows the upgrade mark.
    EXPECT_TRUE(tiles[2]->sprite()->getChildByName("newTag")->visible());
    EXPECT_FALSE(tiles[2]->sprite()->getChildByName("upgrade")->visible());
    EXPECT_TRUE(tiles[3]->sprite()->getChildByName("upgrade")->visible());
}

TEST_F(BadgeArtPictureTest, TheProfileHeaderInEachLeagueAndTheMeter) {
    const PartyLeague* leagues[] = {&PartyLeague::BRONZE, &PartyLeague::SILVER, &PartyLeague::GOLD, &PartyLeague::DIAMOND};
    std::vector<std::unique_ptr<PartyProfileView>> headers;
    // In the same order as the leagues above, because one index is used for both arrays.
    const std::uint32_t rings[] = {0xCD7F32, 0xC0C8D0, 0xFFC928, 0x6FE6FF};
    for (int i = 0; i < 4; ++i) {
        // The meter is handed to the view but not put on the stage here, unlike the profile clip.
        // Of these four meters, the first alone is added below.
        auto meter = ClipLibrary::instance().create("badges_LevelMeter");
        auto profile = ClipLibrary::instance().create("badges_ProfileHeader");
        profile->setX(10 + 157.0 * i);
        profile->setY(30);
        stage->addChild(profile);
        auto view = std::make_unique<PartyProfileView>(meter, profile);
        view->setPartyLeague(leagues[i]);
        // Levels run 3, 23, 43 and 63, each with a reward of 250 at the level after it.
        view->setData(data(i * 20 + 3, 0.5, LevelRewardData(i * 20 + 4, 250)));
        headers.push_back(std::move(view));
    }
    // The first header's meter, as its owner places it.
    headers[0]->levelXPView()->clip()->setX(330);
    headers[0]->levelXPView()->clip()->setY(240);
    stage->addChild(headers[0]->levelXPView()->clip());
    headers[1]->setBadgeIndicators(true, true);
    headers[2]->setBadgeIndicators(false, true);

    std::vector<std::shared_ptr<LevelXPView>> meters;
    const double progress[] = {0, 0.5, 1};
    for (int i = 0; i < 3; ++i) {
        auto clip = ClipLibrary::instance().create("badges_LevelMeter");
        clip->setX(30);
        clip->setY(330 + 110.0 * i);
        clip->setScaleX(1.5);
        clip->setScaleY(1.2);
        stage->addChild(clip);
        auto meter = std::make_shared<LevelXPView>(clip);
        // The third meter gets an empty optional, so its reward icon has to be hidden. The other
        // two have a reward at level 13.
        meter->setData(data(12, progress[i], i == 2 ? std::optional<LevelRewardData>() : LevelRewardData(13, 0, 3)));
        meters.push_back(meter);
    }
    frames(1);
    const auto picture = render("badges-profile-header-and-meter");

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pixel(picture, *headers[i]->profileClip(), 80, 8), rings[i]) << "the league's ring";
        EXPECT_TRUE(headers[i]->ribbonBadge().content()) << "the player's rock badge";
    }
    // Samples the bar at a fraction of a 440 unit width. At progress 0.5 the fill should end near
    // 220, so 0.4 (176) falls inside it and 0.7 (308) beyond it.
    const auto fill = [&](int i, double fx) {
        auto bar = meters[i]->meter();
        return pixel(picture, *bar, 440 * fx, 9);
    };
    EXPECT_NE(fill(0, 0.6), 0x23DB93u) << "empty at 0";
    EXPECT_EQ(fill(1, 0.4), 0x23DB93u);
    EXPECT_NE(fill(1, 0.7), 0x23DB93u) << "half at 0.5";
    EXPECT_EQ(fill(2, 0.97), 0x23DB93u) << "full at 1";
    // Half progress puts the meter clip on frame 52, fifty frames past frame 2.
    EXPECT_EQ(meters[1]->meter()->currentFrame(), 2 + 50);
    EXPECT_FALSE(meters[2]->clip()->getChildByName("rewardIcon")->visible()) << "no reward";
}

TEST_F(BadgeArtPictureTest, AQuizPanelShowsThePlayersBadge) {
    auto panel = std::make_shared<QuizProfilePanel>();
    panel->setX(200);
    panel->setY(100);
    stage->addChild(panel);
    panel->initForUser(false, true, false, std::make_shared<PartyBadge>("rock", 3, 0, 6));
    frames(2);
    render("badges-quiz-panel");
    std::vector<MovieClipPtr> badges;
    // Walks the display tree depth first and collects clips that have a frame labelled "rock". The
    // type is spelled out as std::function because the lambda calls itself by name. Objects that
    // are not containers end the descent.
    std::function<void(const DisplayObjectPtr&)> find = [&](const DisplayObjectPtr& o) {
        auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(o);
        if (!c) return;
        if (auto clip = std::dynamic_pointer_cast<MovieClip>(c); clip && clip->frameOfLabel("rock")) badges.push_back(clip);
        // Children of a matching clip are searched as well, so a second badge nested inside the
        // first would also be counted and fail the check for exactly one.
        for (const auto& child : c->children()) find(child);
    };
    find(panel);
    ASSERT_EQ(badges.size(), 1u);
    // Having the label is not enough: the clip must currently stand on the frame of the badge
    // passed to initForUser.
    EXPECT_EQ(badges[0]->currentFrameLabel(), "rock");
    EXPECT_TRUE(badges[0]->visible());
}

}  // namespace
}  // namespace qx
