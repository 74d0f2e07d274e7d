/*
 * Drives the server-defined, new-playlist, VIP-expired and high-score slides from their data
 * record to the effects of a tap. A test passes the record as JSON to shown, plays the part of the
 * server through the fixture's http fake, and taps the slide by calling handleClick with a local
 * position. Results are read from the device fake, the deep-link fake, the log of shop calls and
 * the events that reach the tracking server. The game object, profile and picture store are shared
 * by the whole process, so the fixture creates or resets them around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/value/Json.h"
#include "home/HomeFixture.h"
#include "home/carousel/CarouselController.h"
#include "home/carousel/CarouselGenericView.h"
#include "home/carousel/CarouselHighScoreView.h"
#include "home/carousel/CarouselNewPlaylistView.h"
#include "home/carousel/CarouselVipExpired.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayRenderer.h"
#include "results/BestWeeklyScoreUIManager.h"
#include "server/ProfileService.h"
#include "support/FakeAchievementController.h"
#include "support/FakeDeviceCapabilities.h"
#include "support/FakePartyBadgeView.h"
#include "support/FakePartyService.h"
#include "support/GameFactoryStandIns.h"
#include "support/LoopbackHttpServer.h"
#include "ui/PictureManager.h"
#include "ui/helpers/ClipPulseHelper.h"

namespace qx::test {
namespace {

// The server, new-playlist, VIP-expired and high-score slides with the game's tracking; the
// device of the fixture (a phone unless a subclass picks another).
class CarouselServerSlideTest : public HomeFixture {
protected:
    // The fixture's fakes stand in for these subsystems of the game object.
    GameFactoryStandIns factories{"soundManager", "shopController"};

    explicit CarouselServerSlideTest(const std::string& device = "iphone") : HomeFixture(device) {
        Game::create(Game::Config{});
        proxy().setUser(user);
        setVip(false);
    }
    ~CarouselServerSlideTest() override {
        PictureManager::resetImages();
        Game::resetInstance();
    }

    // The JSON becomes the slide's record; the default "null" gives a slide without server data.
    // Scale and y follow the home screen, so on a notched device there is room above the slide for
    // the band.
    template <class Slide>
    std::shared_ptr<Slide> shown(const std::string& id, const std::string& dataJson = "null") {
        auto slide = std::make_shared<Slide>(
            std::make_shared<CarouselViewInfo>(id, "", nullptr, 1, Json::parse(dataJson).value()));
        slide->setScaleX(UIUtils::widthScaleRatio);
        slide->setScaleY(UIUtils::widthScaleRatio);
        slide->setY(MobileDeviceUtil::getPossibleTopOffset() * UIUtils::widthScaleRatio);
        stage->addChild(slide);
        return slide;
    }
    // Sends the same user 42 again with only isActive changed. canUseTrial stays true, and the
    // tests expect the trial wording on the slides.
    void setVip(bool vip) {
        ProfileService::instance().processProfileData(
            Json::parse(std::string(R"({"userId":"42","vip":{"canUseTrial":true,"isActive":)") + (vip ? "true" : "false") + "}}").value(),
            true);
    }
    // Answers the last picture request with a PNG of that size and colour and waits for it.
    void answerPicture(int width, int height, std::uint32_t colour) {
        // The PNG is made on the spot, so the test needs no image file. Setting the top byte makes
        // each pixel opaque.
        const auto png = BitmapData(width, height, false, 0xFF000000 | colour).encodePng();
        // Only the latest request is answered, so the slide whose picture is meant must have been
        // the last to ask.
        http.last().respond(std::string(png.begin(), png.end()));
        // The load does not finish inside respond, so events are processed until no image is
        // pending.
        LoopbackHttpServer::processEventsUntil([this] {
            loop().flush();
            return PictureManager::pendingImageLoads() == 0;
        });
        // One more flush runs what the last finished load may have queued, so callers see the
        // slide after its update.
        loop().flush();
    }
    // Gives the promoName of each promoAction event in order of arrival, after a flush that lets
    // queued tracking go out. The list covers the whole test so far, so callers that loop compare
    // its size before and after a tap.
    std::vector<std::string> clicks() {
        loop().flush();
        std::vector<std::string> out;
        for (const auto& call : trackingServer->calls) {
            // One tracking call can carry several events, so each is looked at by itself.
            const Value events = call.events();
            for (std::size_t i = 0; i < events.size(); ++i)
                if (events[i]["eventName"].text() == "promoAction") out.push_back(events[i]["promoName"].text());
        }
        return out;
    }
    // The position is local to the slide, in art units. The default y of 130 is the middle of the
    // picture area, so tests that care only about x can leave it out.
    static MouseEvent tapAt(double x, double y = 130) { return MouseEvent(MouseEvent::CLICK, true, {}, {x, y}); }
    FakeDeviceCapabilities& device() { return *fakes.deviceCapabilities; }
    static std::string text(const CarouselSlide& slide, const char* name) {
        auto field = std::dynamic_pointer_cast<TextField>(slide.art()->getDescendant(name));
        return field ? field->text() : "<none>";
    }
};

const char* const WIDE = R"({"bg":"https://cdn.example/wide.png","ref":"w","click":{"type":"deeplink","value":"/challenge/77"}})";

TEST_F(CarouselServerSlideTest, AServerPictureIsFittedAndCentredAndTheWheelGoes) {
    auto slide = shown<CarouselGenericView>("GenericCarouselView", WIDE);
    EXPECT_TRUE(slide->isWheelShowing());
    EXPECT_EQ(http.last().request.url, "https://cdn.example/wide.png");
    // Twice as wide as the slide: the factor is 640 / 1280 = 0.5, which makes the height 130.
    // Centred in 260 units that leaves (260 - 130) / 2 = 65 above, and nothing at the sides.
    answerPicture(1280, 260, 0x123456);
    EXPECT_FALSE(slide->isWheelShowing());
    const auto& picture = slide->picture();
    EXPECT_DOUBLE_EQ(picture->width(), 640);
    EXPECT_DOUBLE_EQ(picture->height(), 130);
    EXPECT_DOUBLE_EQ(picture->y(), 65);
    EXPECT_DOUBLE_EQ(picture->x(), 0);
}

TEST_F(CarouselServerSlideTest, TheLinkOfAServerSlideIsFollowedOnlyWhenSafe) {
    // A tap counts as recorded when it is both tracked and heard. The web address is opened by the
    // device and the deep link is handed over as a path, while the other schemes and the unknown
    // type do nothing at all. The raw string with the x delimiter needs it because its text
    // contains a bracket followed by a quote, which would end a plain raw string early.
    const struct {
        std::string click;
        std::string opened;   // the capability's action, "" for none
        std::string path;     // the deep-link path handed over, "" for none
        bool recorded;
    } cases[] = {
        {R"({"type":"deeplink","value":"/challenge/77"})", "", "/challenge/77", true},
        {R"({"type":"url","value":"https://example.com/news"})", "openURL https://example.com/news", "", true},
        {R"x({"type":"url","value":"javascript:alert(1)"})x", "", "", false},
        {R"({"type":"url","value":"file:///etc/passwd"})", "", "", false},
        {R"({"type":"other","value":"https://example.com"})", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.click);
        // The fakes keep what they received, so they are emptied for each case; otherwise an
        // earlier link would pass for this one's.
        device().actions.clear();
        deepLinks.path.reset();
        sounds.played.clear();
        // Tracking calls are not cleared between cases, so only the growth since this point is
        // compared.
        const std::size_t before = clicks().size();
        auto slide = shown<CarouselGenericView>("GenericCarouselView", R"({"ref":"x","click":)" + c.click + "}");
        slide->handleClick(tapAt(10));
        EXPECT_EQ(device().actions.empty() ? "" : device().actions.back(), c.opened);
        EXPECT_EQ(deepLinks.path.value_or(""), c.path);
        EXPECT_EQ(clicks().size() - before, c.recorded ? 1u : 0u);
        EXPECT_EQ(sounds.played.size(), c.recorded ? 1u : 0u);
        if (c.recorded) {
            EXPECT_EQ(clicks().back(), "GenericCarouselView");
        }
        stage->removeChild(slide);
    }
}

TEST_F(CarouselServerSlideTest, WithoutAPictureThereIsNoWheelAndAFailedLoadKeepsItWithTheTap) {
    auto plain = shown<CarouselGenericView>("GenericCarouselView", R"({"click":{"type":"deeplink","value":"/chat/1"}})");
    EXPECT_FALSE(plain->isWheelShowing());
    // Without a bg the slide shows a plain picture in this colour, so there is nothing to wait for
    // and no wheel.
    EXPECT_EQ(plain->picture()->bitmapData()->getPixel(1, 1), 0x20A7FCu);
    auto failing = shown<CarouselGenericView>("GenericCarouselView", WIDE);
    // The failed answer goes to the slide made just above, the last one to request a picture.
    http.last().failWithStatus(404, "gone");
    loop().flush();
    // No picture has come to replace the wheel, so it stays. The link comes from the record and
    // works without the picture.
    EXPECT_TRUE(failing->isWheelShowing());
    failing->handleClick(tapAt(10));
    EXPECT_EQ(deepLinks.path.value_or(""), "/challenge/77");
    auto empty = shown<CarouselGenericView>("GenericCarouselView");
    EXPECT_FALSE(empty->isWheelShowing());
    empty->handleClick(tapAt(10));
    // One entry for three slides: the first was never tapped, and the last has no click in its
    // record, so its tap is not tracked.
    EXPECT_EQ(clicks(), (std::vector<std::string>{"GenericCarouselView"}));
}

TEST_F(CarouselServerSlideTest, TheNewPlaylistSlideIsSetUpOnceAndOpensThePlaylistShop) {
    auto slide = shown<CarouselNewPlaylistView>(
        "NewPlaylistView", R"({"genreName":"Summer Hits","dynamicPicUrl":"https://cdn.example/p.png"})");
    EXPECT_EQ(text(*slide, "newReleaseTitle"), "Summer Hits");
    EXPECT_EQ(text(*slide, "newRelease"), "New release");
    EXPECT_EQ(text(*slide, "button.tryForFree"), "Try it free");
    slide->handleClick(tapAt(10));
    EXPECT_NE(std::find(log.begin(), log.end(), "ShopController.openPlaylistShop:Carousel Trial"), log.end());
    EXPECT_EQ(clicks(), (std::vector<std::string>{"NewPlaylistView"}));
    // With no record at all there is no genre name, yet the fixed label must still be written.
    auto bare = shown<CarouselNewPlaylistView>("NewPlaylistView");
    EXPECT_EQ(text(*bare, "newRelease"), "New release");
}

TEST_F(CarouselServerSlideTest, TheVipExpiredSlideWritesItsTextsAndOpensTheVipShop) {
    auto slide = shown<CarouselVipExpired>("VipExpired");
    EXPECT_EQ(text(*slide, "title"), "Your VIP has expired");
    EXPECT_EQ(text(*slide, "button.tryForFree"), "Get a free VIP trial");
    // Drops calls made while the slide was set up, so the shop call found below comes from the
    // tap.
    log.clear();
    slide->handleClick(tapAt(10));
    EXPECT_EQ(clicks(), (std::vector<std::string>{"VipExpired"}));
    EXPECT_NE(std::find(log.begin(), log.end(), "ShopController.openVipShop:carousel vip expired"), log.end());
}

// Runs on the notched phone, so that the band above the slide exists for the colour check. The
// fakes here are built after the base class has created the game and destroyed before it is reset.
class CarouselHighScoreTest : public CarouselServerSlideTest {
protected:
    CarouselHighScoreTest() : CarouselServerSlideTest("iphone-notch") {}
    FakePartyService parties;
    FakePartyBadgeViewFactory badges;
    FakeAchievementController achievements;
};

TEST_F(CarouselHighScoreTest, TapsCountByTheirHorizontalPlaceOnly) {
    auto slide = shown<CarouselHighScoreView>("HighScoreView");
    // Measured in the slide's own coordinates, the same space that tapAt uses, so the edges can be
    // passed on as they are.
    const Rectangle button = slide->art()->getDescendant("achievementsButton")->getBounds(slide.get());
    const Rectangle picture = slide->pictureClip()->getBounds(slide.get());
    // Both ends of the button count as hits at heights far outside it, 5 and 250, because y plays
    // no part. Five units past the right end is a miss, although 130 is a normal height.
    const struct {
        double x, y;
        bool recorded;
    } cases[] = {
        {button.x, 5, true},                  // left end, far above the button
        {button.x + button.width, 250, true}, // right end
        {picture.x + 1, 250, true},           // below the picture
        {button.x + button.width + 5, 130, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        const std::size_t before = clicks().size();
        slide->handleClick(tapAt(c.x, c.y));
        EXPECT_EQ(clicks().size() - before, c.recorded ? 1u : 0u);
    }
    // Three taps are recorded, but the one on the picture does not open the list.
    EXPECT_EQ(achievements.listsShown, 2) << "the button's two taps open the own achievements";
}

TEST_F(CarouselHighScoreTest, AVipGetsTheSecondFrameAndTheRedBandAtTheNextAddition) {
    auto slide = shown<CarouselHighScoreView>("HighScoreView");
    EXPECT_EQ(slide->art()->currentFrame(), 1);
    setVip(true);
    // The picture follows the profile update at once, the frame only the next addition.
    EXPECT_EQ(slide->pictureClip()->currentLabel(), "vipBorder");
    EXPECT_EQ(slide->art()->currentFrame(), 1);
    // Taking the slide off and adding it again repeats its set-up, which is when the frame is
    // chosen from the VIP state.
    stage->removeChild(slide);
    stage->addChild(slide);
    EXPECT_EQ(slide->art()->currentFrame(), 2);
    const int w = UIUtils::stageWidth(), h = UIUtils::stageHeight();
    const BitmapDataPtr shot = DisplayRenderer::renderToBitmap(*stage, w, h);
    // Three pixels from the right and three from the top lies in the notch band, not in the
    // slide's art below it.
    EXPECT_EQ(shot->getPixel(w - 3, 3) & 0xFFFFFF, 0xC21D3Au);
}

TEST_F(CarouselHighScoreTest, ANewBadgePulseWinsOverAnUpgradableOne) {
    // Both flags are set before the slide is added, as the set-up decides which of the two icons
    // to show.
    parties.newBadgeThisSession = true;
    parties.upgradableBadgeThisSession = true;
    auto slide = shown<CarouselHighScoreView>("HighScoreView");
    auto newTag = slide->art()->getDescendant("newTag");
    auto upgrade = slide->art()->getDescendant("upgradeIcon");
    EXPECT_TRUE(newTag->visible());
    EXPECT_TRUE(ClipPulseHelper::isPulsingWithDelay(newTag.get()));
    EXPECT_FALSE(upgrade->visible());
    // With the new badge gone, the upgradable one, still set, gets its turn at the next addition.
    parties.newBadgeThisSession = false;
    stage->removeChild(slide);
    stage->addChild(slide);
    EXPECT_FALSE(newTag->visible());
    EXPECT_TRUE(upgrade->visible());
    EXPECT_TRUE(ClipPulseHelper::isPulsing(upgrade.get()));
    // One badge view for each of the two additions.
    EXPECT_EQ(badges.shown.size(), 2u);
}

TEST_F(CarouselHighScoreTest, TheScoreFieldIsRegisteredOnlyWhileOnTheStage) {
    BestWeeklyScoreUIManager::setBestWeeklyScore(4321);
    // The count is taken relative to this point, so fields registered earlier do not disturb the
    // check.
    const int before = BestWeeklyScoreUIManager::getCount();
    auto slide = shown<CarouselHighScoreView>("HighScoreView");
    EXPECT_EQ(BestWeeklyScoreUIManager::getCount(), before + 1);
    // 4321 is written with a thousands separator, so the raw number would not match.
    EXPECT_EQ(text(*slide, "weeklyHighScorePoints"), "4,321");
    stage->removeChild(slide);
    EXPECT_EQ(BestWeeklyScoreUIManager::getCount(), before);
    // The slide is off the stage by now. The manager takes the new score, but the field is no
    // longer registered and keeps its old text, which shows that removal really ended the updates.
    user->setBestWeeklyScore(5000);
    EXPECT_EQ(BestWeeklyScoreUIManager::bestWeeklyScore(), 5000);
    EXPECT_EQ(text(*slide, "weeklyHighScorePoints"), "4,321");
}

}  // namespace
}  // namespace qx::test
