/*
 * Checks how profile pictures replace placeholders on a screen, how profile details are loaded
 * behind a waiting wheel, and how achievement images are looked up. The picture tests pass a
 * placeholder to ProfilePicture and look at the clip put in its place and at the loads the fake
 * cache recorded. The loader tests use the same screen, now on a stage, and finish a wait through
 * ProfileProxy, through a failed fetch or by leaving the stage. Fetches and loads stay pending
 * until a test completes or fails them, so the state in between can be checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/loading/CachedAssetType.h"
#include "opponents/FacebookFriend.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/ProfileDetails.h"
#include "server/ProfileProxy.h"
#include "support/FakeBotService.h"
#include "support/FakeGameHost.h"
#include "support/FakePictureCache.h"
#include "support/FakeProfileController.h"
#include "support/ServerFixture.h"
#include "ui/UIUtils.h"
#include "ui/generic/ImageBundler.h"
#include "ui/generic/ProfileDetailsLoaderView.h"
#include "ui/generic/ProfilePicture.h"

namespace qx {
namespace {

using PP = ProfilePicture;

class ProfilePictureTest : public test::ServerFixture {
protected:

    // A placeholder container holding a drawn shape and a bitmap, inside a screen.
    std::shared_ptr<Sprite> placeholder() {
        auto p = std::make_shared<Sprite>();
        p->addChild(std::make_shared<Sprite>());
        p->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4)));
        p->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4)));
        p->graphics().beginFill(0);
        p->graphics().drawRect(0, 0, 80, 80);
        p->graphics().endFill();
        p->setX(12);
        p->setY(34);
        p->setScaleX(0.5);
        p->setScaleY(0.5);
        // A sibling on either side puts the placeholder in the middle, so a clip simply added at
        // the end of the screen would fail the index check.
        screen->addChild(std::make_shared<Sprite>());
        screen->addChild(p);
        screen->addChild(std::make_shared<Sprite>());
        return p;
    }
    // Counts direct children and doesn't look into nested containers.
    static int bitmaps(const DisplayObjectContainer& c) {
        int n = 0;
        for (int i = 0; i < c.numChildren(); ++i) n += std::dynamic_pointer_cast<Bitmap>(c.getChildAt(i)) ? 1 : 0;
        return n;
    }

    std::shared_ptr<Sprite> screen = std::make_shared<Sprite>();
    test::FakeBotService bots{{"bot-1", "bot-fb-1", "bot-fb-2"}};
    test::FakeGameHost host;
    test::FakePictureCache cache;
};

TEST_F(ProfilePictureTest, UnknownFramesShowNormal) {
    // Labels the clip doesn't know, the empty one included, fall back to "normal".
    for (const char* frame : {"grey", "default", "white", "bannerDarkerStroke", ""}) {
        EXPECT_EQ(PP::frameLabelFor(frame), "normal") << frame;
    }
    for (const char* frame : PP::FRAMES) {
        auto clip = PP::createDefaultProfileClip(0, 0, 100, frame);
        EXPECT_EQ(clip->currentFrameLabel(), frame);
        // The clip has to stand still on its frame, or it would run on through the other borders.
        EXPECT_FALSE(clip->isPlaying());
    }
}

TEST_F(ProfilePictureTest, APlainPlaceholderLosesOnlyItsFirstBitmapAndIsHidden) {
    auto old = placeholder();
    auto clip = PP::createDefaultClip(old, "vip", std::string("2d"));
    // The new clip sits directly above the placeholder, which stays in the screen but hidden.
    EXPECT_EQ(screen->getChildIndex(clip), screen->getChildIndex(old) + 1);
    // The placeholder began with a sprite and two bitmaps. Losing the first bitmap leaves one
    // bitmap and two children.
    EXPECT_EQ(bitmaps(*old), 1);
    EXPECT_EQ(old->numChildren(), 2);
    EXPECT_FALSE(old->visible());
    EXPECT_EQ(clip->x(), 12);
    EXPECT_EQ(clip->y(), 34);
    EXPECT_EQ(clip->scaleX(), 0.5);
    EXPECT_EQ(clip->currentFrameLabel(), "vip");
    EXPECT_EQ(std::static_pointer_cast<TextField>(clip->getChildByName("time"))->text(), "2d");

    // Refreshing in the same place removes the earlier picture clip.
    auto again = PP::createDefaultClip(clip);
    // A clip made by an earlier call is taken off the screen, whereas a plain placeholder is just
    // hidden. Without this, each refresh would leave another clip behind.
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_EQ(again->parent(), screen.get());
    EXPECT_TRUE(PP::isPictureClip(again));
    EXPECT_FALSE(PP::isPictureClip(old));
}

TEST_F(ProfilePictureTest, ThePracticeBotGetsTheBotFrameAndNoLoad) {
    // A match on either id is enough: the user id alone, the other id alone, or the second of the
    // bot's ids beside an unrelated user id.
    for (const auto& [userId, fbId] : std::vector<std::pair<std::string, std::string>>{
             {"bot-1", ""}, {"", "bot-fb-1"}, {"other", "bot-fb-2"}}) {
        auto clip = PP::replace(placeholder(), userId, fbId, "vip");
        EXPECT_EQ(clip->currentFrameLabel(), "bot");
    }
    EXPECT_TRUE(cache.loads.empty());

    auto clip = PP::replace(placeholder(), "u5", "", "newPlayer");
    EXPECT_EQ(clip->currentFrameLabel(), "newPlayer");
    // Stops the test before loads[0] is used if nothing was requested.
    ASSERT_EQ(cache.loads.size(), 1u);
    // The picture lands in the clip's picture container.
    cache.loads[0].future->complete(std::make_shared<BitmapData>(10, 10));
    auto picture = std::static_pointer_cast<DisplayObjectContainer>(clip->getChildByName("picture"));
    EXPECT_EQ(bitmaps(*picture), 1);

    EXPECT_EQ(PP::replaceWithBot(placeholder())->currentFrameLabel(), "bot");
    // The own picture has no bot check.
    PP::replaceWithQuavixPicture(placeholder(), "bot-1", std::string("https://p.example/b.png"));
    // The count goes from 1 to 2: replaceWithBot started no load, and this call started one
    // although it was given the bot's id.
    EXPECT_EQ(cache.loads.size(), 2u);
}

TEST_F(ProfilePictureTest, MyPictureShowsVipForAnActiveSubscriptionAtMediumSize) {
    signIn("me", "token");
    host.currentUserVip = true;
    auto clip = PP::replaceMyPicture(placeholder());
    EXPECT_EQ(clip->currentFrameLabel(), "vip");
    ASSERT_EQ(cache.loads.size(), 1u);
    // The kind is compared by address, so it must be this very object and not an equal one.
    EXPECT_EQ(cache.loads[0].kind, &CachedAssetType::PROFILE_MEDIUM);
    host.currentUserVip = false;
    EXPECT_EQ(PP::replaceMyPicture(placeholder())->currentFrameLabel(), "normal");
    // A frame given by the caller is used as it is; without one the frame follows the
    // subscription, here "normal".
    EXPECT_EQ(PP::replaceMyPicture(placeholder(), std::string("vipBorder"))->currentFrameLabel(), "vipBorder");

    auto fbFriend = std::make_shared<FacebookFriend>("fb-9");
    fbFriend->setPictureURL("https://friends.example/9.jpg");
    PP::replaceWithFacebookFriend(placeholder(), fbFriend);
    EXPECT_EQ(cache.loads.back().address, "https://friends.example/9.jpg");
}

class ProfileDetailsLoaderViewTest : public ProfilePictureTest {
protected:
    ProfileDetailsLoaderViewTest() {
        // The loader gives up when its screen leaves the stage, so the screen has to be on one
        // from the start.
        stage->addChild(screen);
        UIUtils::setStageWidth(640);
        UIUtils::setStageHeight(1136);
    }
    ~ProfileDetailsLoaderViewTest() override { UIUtils::resetInstance(); }

    static ProfileDetailsPtr details(const std::string& id) {
        return std::make_shared<ProfileDetails>(Value::object({{"id", id}, {"name", "Name " + id}}));
    }
    // Both outcomes are collected in the fixture's lists, so a test can also show that a callback
    // was not called, or not called twice.
    std::unique_ptr<ProfileDetailsLoaderView> view(const std::string& id) {
        return std::make_unique<ProfileDetailsLoaderView>(
            id, screen, [this](const ProfileDetailsPtr& d) { delivered.push_back(d); },
            [this](const Value& e) { failures.push_back(e.toText()); });
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    test::FakeProfileController controller;
    std::vector<ProfileDetailsPtr> delivered;
    std::vector<std::string> failures;
};

TEST_F(ProfileDetailsLoaderViewTest, TheCacheAnswersUntil1800Seconds) {
    auto stored = details("p1");
    ProfileProxy::instance().setProfileDetails(stored);
    // At 1799 seconds the stored object itself is delivered during load, with no fetch and no
    // wheel.
    loop().setEpochMs(loop().epochMs() + 1799 * 1000.0);
    auto first = view("p1");
    first->load();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0], stored);
    EXPECT_TRUE(controller.fetches.empty());
    EXPECT_FALSE(first->isWaiting());

    // One second more makes the age exactly 1800, which already counts as too old: a fetch starts
    // and nothing is delivered yet.
    loop().setEpochMs(loop().epochMs() + 1000.0);
    auto second = view("p1");
    second->load();
    EXPECT_EQ(delivered.size(), 1u);
    ASSERT_EQ(controller.fetches.size(), 1u);
    EXPECT_EQ(controller.fetches[0].playerId, "p1");
    ASSERT_TRUE(second->isWaiting());
    EXPECT_EQ(second->wheel()->parent(), screen.get());
    EXPECT_TRUE(second->wheel()->isPlaying());
    // The wheel stands in the middle of the stage: 640 / 2 and 1136 / 2.
    EXPECT_EQ(second->wheel()->x(), 320);
    EXPECT_EQ(second->wheel()->y(), 568);
}

TEST_F(ProfileDetailsLoaderViewTest, AnotherPlayersNoticeKeepsTheWheelAndOwnDetailsEndIt) {
    auto v = view("p2");
    v->load();
    // Held here so that the wheel can still be examined once the wait is over.
    auto wheel = v->wheel();
    ASSERT_TRUE(wheel);
    // Storing details notifies the waiting views, and each has to compare the player id; another
    // player's details must leave this wait running.
    ProfileProxy::instance().setProfileDetails(details("someone-else"));
    EXPECT_TRUE(v->isWaiting());
    EXPECT_TRUE(delivered.empty());

    auto mine = details("p2");
    ProfileProxy::instance().setProfileDetails(mine);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0], mine);
    EXPECT_FALSE(v->isWaiting());
    EXPECT_EQ(wheel->parent(), nullptr);
    EXPECT_FALSE(wheel->isPlaying());
    ProfileProxy::instance().setProfileDetails(details("p2"));
    EXPECT_EQ(delivered.size(), 1u);  // the listener is gone
}

TEST_F(ProfileDetailsLoaderViewTest, AFailedFetchStopsTheWheelAndReportsIt) {
    auto v = view("p3");
    v->load();
    auto wheel = v->wheel();
    controller.fetches[0].future->fail("SERVER_ERROR");
    EXPECT_FALSE(v->isWaiting());
    EXPECT_EQ(wheel->parent(), nullptr);
    EXPECT_EQ(failures, (std::vector<std::string>{"SERVER_ERROR"}));
    // Details that arrive after the failure are not delivered, so the caller doesn't get both
    // outcomes for one load.
    ProfileProxy::instance().setProfileDetails(details("p3"));
    EXPECT_TRUE(delivered.empty());

    // Without a failure callback the failure is a logged client error.
    ProfileDetailsLoaderView quiet("p4", screen, [this](const ProfileDetailsPtr& d) { delivered.push_back(d); });
    quiet.load();
    // This is the second fetch of the test; the first belonged to "p3". The log entry has to name
    // the player, since no callback reports the failure.
    controller.fetches[1].future->fail("SERVER_ERROR");
    EXPECT_FALSE(quiet.isWaiting());
    ASSERT_FALSE(clientLogs.entries.empty());
    EXPECT_NE(clientLogs.entries.back().message.find("p4"), std::string::npos);
}

TEST_F(ProfileDetailsLoaderViewTest, LeavingTheStageAbandonsTheWait) {
    auto v = view("p5");
    v->load();
    auto wheel = v->wheel();
    // Taking the screen off ends the wait at once. Details arriving later must not reach a caller
    // whose screen is gone.
    stage->removeChild(screen);
    EXPECT_FALSE(v->isWaiting());
    EXPECT_EQ(wheel->parent(), nullptr);
    ProfileProxy::instance().setProfileDetails(details("p5"));
    EXPECT_TRUE(delivered.empty());
}

TEST(ImageBundlerTest, AchievementFilesFindTheirPictures) {
    EXPECT_EQ(ImageBundler::names().size(), 35u);
    for (const auto& name : ImageBundler::names()) {
        auto image = ImageBundler::getImage(name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->width(), 80) << name;
    }
    EXPECT_EQ(ImageBundler::nameForImageFile("makingFriends2.png"), "makingFriends2");
    // The first level's file has a number, but its picture's name doesn't, so the name can't be
    // had by just cutting off the extension. The lookup at the end shows that the numbered form is
    // no picture name.
    EXPECT_EQ(ImageBundler::nameForImageFile("makingFriends1.png"), "makingFriends");
    // What stands between the name and the final extension is ignored.
    EXPECT_EQ(ImageBundler::nameForImageFile("duel3.large.png"), "duel3");
    EXPECT_EQ(ImageBundler::nameForImageFile("unknown.png"), std::nullopt);
    // The other direction also needs a mapping, as a picture's name and its file's name may
    // differ.
    EXPECT_EQ(ImageBundler::fileOf("coinsPile"), "coins.png");
    EXPECT_EQ(ImageBundler::getImage("makingFriends1"), nullptr);
}

}  // namespace
}  // namespace qx
