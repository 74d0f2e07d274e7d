/*
 * Renders carousel slides one at a time and compares their right edge, and the strip above them on
 * notched devices, with fixed colours. The constructor prepares the game, an active VIP profile
 * and end times counted from the fixture's time, so the countdown slides have something to show.
 * record builds the data of a slide, and check does the rest: it places the slide, runs two
 * frames, renders, compares and takes the slide off again. Because of that last step, several
 * slides can share one test and one stage.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/Game.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/value/Json.h"
#include "home/HomeFixture.h"
#include "home/carousel/CarouselBundleSlide.h"
#include "home/carousel/CarouselDailyBonus.h"
#include "home/carousel/CarouselGenericView.h"
#include "home/carousel/CarouselGoldRush.h"
#include "home/carousel/CarouselHighScoreView.h"
#include "home/carousel/CarouselNewPlaylistView.h"
#include "home/carousel/CarouselTimeRemainingView.h"
#include "home/carousel/CarouselVIPCountdown.h"
#include "home/carousel/CarouselVipExpired.h"
#include "platform/display/DisplayRenderer.h"
#include "server/ProfileService.h"
#include "support/FakeDailyBonusController.h"
#include "support/StagePicture.h"
#include "ui/ClockUIManager.h"

namespace qx::test {
namespace {

// Each slide as the home screen scales it, headless, on a phone, a notched phone and a tablet;
// with QX_SCREENSHOT_DIR set the pictures are also written there for review.
class CarouselSlidePictureTest : public HomeFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The game comes first, then its user, then the data on that user. The profile makes VIP
    // active with 725 seconds left, 12 min 5 s.
    CarouselSlidePictureTest() : HomeFixture(GetParam()) {
        Game::create(Game::Config{});
        proxy().setUser(user);
        ProfileService::instance().processProfileData(
            Json::parse(R"({"userId":"42","vip":{"isActive":true,"endDate":)" + std::to_string(static_cast<long long>(NOW + 725)) + "}}").value(),
            true);
        // 3725 seconds are 1 h 2 min 5 s.
        user->updateWithObject(Value::object({{"goldRushExpiration", static_cast<int>(NOW + 3725)}}), false);
        // Next bonus in 5 h 7 min. The member is built before this body, so it can be set here.
        bonus.next = NOW + 5 * 3600 + 7 * 60;
        // An end 2 days, 3 h, 4 min and 5 s ahead, so each unit of the clock has a different value
        // and a swapped pair would show in the picture.
        ClockUIManager::initClock(static_cast<std::int32_t>(NOW + 2 * 86400 + 3 * 3600 + 4 * 60 + 5));
    }
    // Removes the shared game, so that the next test can create its own.
    ~CarouselSlidePictureTest() override { Game::resetInstance(); }

    // Renders the slide alone below the notch and checks its colour at the stage's right edge
    // and over the notch.
    void check(const DisplayObjectPtr& slide, const std::string& name, std::uint32_t edge, std::uint32_t band) {
        SCOPED_TRACE(name);
        const double ratio = UIUtils::widthScaleRatio;
        const double top = MobileDeviceUtil::getPossibleTopOffset() * ratio;
        slide->setScaleX(ratio);
        slide->setScaleY(ratio);
        slide->setY(top);
        stage->addChild(slide);
        frames(2);
        // The picture is cut to the notch strip plus the slide's 280 units, not the full stage.
        // With a top of 40 and a ratio of 1 it is 320 pixels high.
        const int w = UIUtils::stageWidth(), h = static_cast<int>(top + 280 * ratio);
        const BitmapDataPtr picture = DisplayRenderer::renderToBitmap(*stage, w, h);
        test::savePicture(picture, std::string(name) + "-" + GetParam() + ".png");
        // Four art units below the slide's top and one pixel in from the last column, close to the
        // corner, so a background that falls short at the right is noticed.
        EXPECT_EQ(picture->getPixel(w - 2, static_cast<int>(top + 4 * ratio)) & 0xFFFFFF, edge);
        if (top > 0) {
            EXPECT_EQ(picture->getPixel(w - 2, 2) & 0xFFFFFF, band);
        }
        // Leaves the stage empty for the next call, whose slide would otherwise be drawn together
        // with this one.
        stage->removeChild(slide);
    }
    // The default "null" stands for a slide without server data; otherwise the text must be valid
    // JSON, since the parsed value is taken directly.
    static CarouselViewInfoPtr record(const std::string& id, const std::string& data = "null") {
        return std::make_shared<CarouselViewInfo>(id, "", nullptr, 1, Json::parse(data).value());
    }

    FakeDailyBonusController bonus;
};

TEST_P(CarouselSlidePictureTest, CountdownSlides) {
    // These slides have an edge colour of their own, while the strip above keeps the common blue,
    // so the two expected values differ.
    check(std::make_shared<CarouselVIPCountdown>(record("VipCountdown")), "carousel-vip-countdown", 0xF6B01E, 0x20A7FC);
    check(std::make_shared<CarouselGoldRush>(record("GoldRush")), "carousel-gold-rush", 0xFFB400, 0x20A7FC);
    check(std::make_shared<CarouselDailyBonus>(record("DailyBonus")), "carousel-daily-bonus", 0x7B3FE4, 0x20A7FC);
    check(std::make_shared<CarouselTimeRemainingView>(record("TimeRemainingView")), "carousel-weekly", 0x20A7FC, 0x20A7FC);
}

TEST_P(CarouselSlidePictureTest, BundleSlides) {
    // The offer ends in 3909 seconds, 1 h 5 min 9 s, counted from the fixture's time so that it is
    // still running.
    const std::string week = R"({"globalId":"global.pack.week","offerExpiration":)" + std::to_string(static_cast<long long>(NOW + 3909)) + "}";
    check(std::make_shared<CarouselBundleNew>(record("global.pack.new", week)), "carousel-bundle-new", 0x1B2A6B, 0x20A7FC);
    check(std::make_shared<CarouselBundleWeek>(record("global.pack.week", week)), "carousel-bundle-week", 0x14215A, 0x20A7FC);
    check(std::make_shared<CarouselBundleAnniversary>(record("global.pack.anniversary", week)), "carousel-bundle-anniversary",
          0x0F3B2A, 0x20A7FC);
}

TEST_P(CarouselSlidePictureTest, ServerAndProfileSlides) {
    check(std::make_shared<CarouselGenericView>(record("GenericCarouselView")), "carousel-generic", 0x20A7FC, 0x20A7FC);
    check(std::make_shared<CarouselNewPlaylistView>(record("NewPlaylistView", R"({"genreName":"Summer Hits"})")),
          "carousel-new-playlist", 0x20A7FC, 0x20A7FC);
    check(std::make_shared<CarouselVipExpired>(record("VipExpired")), "carousel-vip-expired", 0x2E2E3A, 0x20A7FC);
    // Red in both places: the profile set up in the constructor has an active VIP, and this slide
    // colours the strip above it to match.
    check(std::make_shared<CarouselHighScoreView>(record("HighScoreView")), "carousel-high-score", 0xC21D3A, 0xC21D3A);
}

INSTANTIATE_TEST_SUITE_P(Devices, CarouselSlidePictureTest, ::testing::Values("iphone", "iphone-notch", "ipad"),
                         [](const auto& info) {
                             // The device name becomes part of the test's name, where a hyphen is
                             // not allowed.
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace qx::test
