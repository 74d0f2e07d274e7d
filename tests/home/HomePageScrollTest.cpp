/*
 * Drives the scrolling home page with simulated touches and programmed scrolls, and checks what
 * hangs on its scroll position: the pull to refresh, the scroll-to-top button, the carousel, the
 * viewport above a banner ad and the safe-area strip. Positions are in design units, negative when
 * the page is pulled below its top, while touches and the stage are in screen units, so many
 * checks convert with a scale ratio. A case installs its games before show(), then waits a number
 * of frames, 60 to the second, for movement to settle. Derived fixtures repeat the setup on other
 * devices.
 */
#include "home/carousel/CarouselController.h"
#include "support/FakeCarouselSlide.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "home/HomeRowsFixture.h"
#include "home/carousel/PvpListScreenCarousel.h"
#include "platform/display/TextField.h"
#include "support/FakeAdManager.h"

namespace qx {
namespace {

class HomePageScrollTest : public test::HomeRowsFixture {
protected:
    explicit HomePageScrollTest(const std::string& device = "iphone") : HomeRowsFixture(device) {}

    // An empty string stands for a banner without its text field, so a comparison fails instead of
    // crashing.
    std::string bannerText() const {
        auto field = home->homePullToRefresh().refreshBanner()->getDescendantAs<TextField>("text");
        return field ? field->text() : "";
    }
    double y() const { return home->scrollController()->scrollPosition().y; }
    // The release point of the pull, in design units.
    double releasePoint() const {
        // Dividing by the scale turns the banner's height on screen into design units. A banner
        // 120 high at scale 2 counts as 60, so the point lies at -60 less the margin; more
        // negative means pulled further.
        const auto& banner = home->homePullToRefresh().refreshBanner();
        return -(banner->height() / banner->scaleY()) - HomeScreen::PULL_RELEASE_MARGIN;
    }
    // Presses the middle of the page and pulls it down until its scroll position is at or below
    // the target (design units); the finger stays down.
    Point pullTo(double target) {
        const Point from{UIUtils::stageWidth() / 2.0, UIUtils::stageHeight() / 2.0};
        press(from);
        Point p = from;
        // Moves 12 screen units at a time and stops short of the bottom edge or after 300 steps.
        // The target may therefore be missed, which is why callers assert the position before
        // relying on it.
        for (int i = 0; i < 300 && y() > target && p.y < UIUtils::stageHeight() - 12; ++i) {
            p.y += 12;
            move(p);
            loop().advance(16);
        }
        // The last finger position, to be handed to letGo() so that the release happens where the
        // drag stopped.
        return p;
    }
    void letGo(const Point& p) {
        release(p);
        // Two seconds, enough for the page to spring back.
        frames(120);
    }
    // A running total that includes requests made while the screen opened, so cases compare it
    // with a count taken beforehand.
    int refreshes() const { return requestsTo("api/v3/me/refresh"); }
    int configs() const { return requestsTo("api/v3/me/campaigns"); }
};

TEST_F(HomePageScrollTest, APullShortOfTheReleasePointMovesTheBannerAndStartsNothing) {
    setGames(games(20, 10));
    show();
    // 150 frames are 2.5 s, which takes the screen past the first two seconds, when a pull is
    // refused.
    frames(150);
    const Point p = pullTo(-40);
    ASSERT_LE(y(), -40);
    // Together with the check above, this places the pull strictly between the top and the release
    // point, the range in which nothing may start.
    ASSERT_GT(y(), releasePoint());
    const auto& banner = home->homePullToRefresh().refreshBanner();
    EXPECT_TRUE(banner->visible());
    EXPECT_EQ(bannerText(), "Pull to refresh");
    // The banner's resting place: its lower edge sits at the carousel's scaled height plus the
    // anchor's offset. From there it moves by a fraction of the pull, whose sign is dropped
    // because y is negative.
    const double raised =
        HomeScreen::CAROUSEL_HEIGHT * home->carousel()->scaleY() + home->topAnchor()->y() - banner->height();
    EXPECT_NEAR(banner->y(), raised + std::abs(y()) * HomeScreen::REFRESH_BANNER_PARALLAX_RATIO, 1e-6);
    const int before = refreshes();
    letGo(p);
    EXPECT_EQ(refreshes(), before);
    EXPECT_EQ(home->homePullToRefresh().refreshState(), HomePullToRefresh::REFRESH_READY);
}

TEST_F(HomePageScrollTest, PastTheReleasePointNothingStartsUntilTheFingerLiftsThenOneRefresh) {
    setGames(games(20, 10));
    show();
    frames(150);
    const int refreshBefore = refreshes(), configBefore = configs();
    const Point p = pullTo(releasePoint() - 40);
    ASSERT_LE(y(), releasePoint());
    EXPECT_EQ(bannerText(), "Release to refresh");
    // Half a second with the finger still down; passing the release point changes only the text.
    frames(30);
    EXPECT_EQ(refreshes(), refreshBefore) << "held: nothing starts";
    // letGo() waits two seconds and the state is still loading, so springing back does not end a
    // refresh.
    letGo(p);
    EXPECT_EQ(home->homePullToRefresh().refreshState(), HomePullToRefresh::REFRESH_LOADING);
    EXPECT_EQ(refreshes(), refreshBefore + 1);
    EXPECT_EQ(configs(), configBefore + 1);
    EXPECT_EQ(bannerText(), "Refreshing games…");
    // The next rebuild ends it.
    home->onDataUpdated();
    frames(1);
    EXPECT_EQ(home->homePullToRefresh().refreshState(), HomePullToRefresh::REFRESH_READY);
}

TEST_F(HomePageScrollTest, APullWithinTwoSecondsOfTheScreensCreationIsRefused) {
    setGames(games(20, 10));
    show();
    // There is no wait after show(), unlike the other pulls, so this one falls inside the first
    // two seconds and must send nothing, however far it goes.
    const Point p = pullTo(releasePoint() - 40);
    const int before = refreshes();
    letGo(p);
    EXPECT_EQ(refreshes(), before);
    EXPECT_EQ(home->homePullToRefresh().refreshState(), HomePullToRefresh::REFRESH_READY);
}

TEST_F(HomePageScrollTest, LeavingWhileLoadingComesBackReadyHiddenAndFurtherDown) {
    setGames(games(20, 10));
    show();
    frames(150);
    letGo(pullTo(releasePoint() - 40));
    ASSERT_TRUE(home->homePullToRefresh().isLoading());
    // Scrolls away from the top while loading, so that there is a position above 0 to save.
    home->scrollController()->scrollToXY(0, 400, true);
    frames(60);
    home->saveScrollPosition();
    const double saved = home->savedScrollPosition();
    ASSERT_GT(saved, 0);
    // Replacing the screen is what counts as leaving. The saved position then grows by the loading
    // offset, and the refresh is reset without waiting for its reply.
    manager->setCurrentScreen(std::make_shared<Sprite>(), true);
    frames(60);
    EXPECT_DOUBLE_EQ(home->savedScrollPosition(), saved + HomeScreen::LOADING_OFFSET);
    EXPECT_EQ(home->homePullToRefresh().refreshState(), HomePullToRefresh::REFRESH_READY);
    EXPECT_FALSE(home->homePullToRefresh().refreshBanner()->visible());
    EXPECT_EQ(bannerText(), "Pull to refresh");
}

// --- The scroll-to-top button

TEST_F(HomePageScrollTest, TheButtonShowsFromFiveHundredAndDoesNotFlickerDuringItsScroll) {
    setGames(games(40, 20));
    show();
    auto controller = home->scrollController();
    // 499 and 500 lie on either side of the threshold, which itself already shows the button.
    controller->scrollToXY(0, 499, true);
    frames(60);
    // The button may not have been created yet, so it is tested before its parent.
    EXPECT_FALSE(home->scrollToTopButton() && home->scrollToTopButton()->parent());
    controller->scrollToXY(0, 500, true);
    frames(60);
    const auto button = home->scrollToTopButton();
    ASSERT_TRUE(button);
    ASSERT_EQ(button->parent(), home.get());
    controller->scrollToXY(0, 1500, true);
    frames(60);
    // The resting place is divided by the width ratio because the button's y is in the scaled
    // coordinates of the home screen.
    EXPECT_NEAR(button->y(), HomeScreen::SCROLL_TO_TOP_REST / UIUtils::widthScaleRatio, 1e-6);
    EXPECT_EQ(button->getDescendantAs<TextField>("topOfScreen")->text(), "Back to top");
    const Rectangle b = button->getBounds(stage.get());
    tap({b.x + b.width / 2, b.y + b.height / 2});
    EXPECT_TRUE(home->isForcingScroll());
    bool passedThreshold = false;
    // Looks at every frame down to the top, for at most five seconds. The page is still above the
    // threshold at first, where the button would normally be shown, so it has to be either gone or
    // untappable throughout.
    for (int i = 0; i < 300 && y() != 0; ++i) {
        frames(1);
        passedThreshold = passedThreshold || y() >= HomeScreen::SCROLL_TO_TOP_BTN_THRESHOLD;
        EXPECT_TRUE(!button->parent() || !button->mouseEnabled()) << "at " << y();
    }
    // Proves that the loop did see positions above the threshold; without it the check for flicker
    // could pass without testing anything.
    EXPECT_TRUE(passedThreshold);
    EXPECT_DOUBLE_EQ(y(), 0);
    frames(30);
    EXPECT_FALSE(home->isForcingScroll());
    EXPECT_FALSE(button->parent());
}

TEST_F(HomePageScrollTest, AButtonCalledBackWhileLeavingReturnsAndStaysTappable) {
    setGames(games(40, 20));
    show();
    auto controller = home->scrollController();
    controller->scrollToXY(0, 1500, true);
    frames(60);
    const auto button = home->scrollToTopButton();
    ASSERT_TRUE(button && button->parent());
    controller->scrollToXY(0, 100, true);
    // 12 frames are a fifth of a second: the button has stopped taking taps but has not yet left
    // the screen.
    frames(12);
    ASSERT_TRUE(button->parent()) << "still sliding out";
    ASSERT_FALSE(button->mouseEnabled());
    // Returning above the threshold must undo the exit completely. If only the movement were
    // reversed, the button would sit in place without taking taps.
    controller->scrollToXY(0, 1500, true);
    frames(60);
    ASSERT_EQ(button->parent(), home.get());
    EXPECT_TRUE(button->mouseEnabled());
    EXPECT_NEAR(button->y(), HomeScreen::SCROLL_TO_TOP_REST / UIUtils::widthScaleRatio, 1e-6);
}

class HomeAndroidPageScrollTest : public HomePageScrollTest {
protected:
    HomeAndroidPageScrollTest() : HomePageScrollTest("android") {}
};

TEST_F(HomeAndroidPageScrollTest, TheScrollToTopRunsAtThirtyFramesASecond) {
    setGames(games(40, 20));
    show();
    home->scrollController()->scrollToXY(0, 1500, true);
    frames(60);
    const auto button = home->scrollToTopButton();
    ASSERT_TRUE(button && button->parent());
    const Rectangle b = button->getBounds(stage.get());
    tap({b.x + b.width / 2, b.y + b.height / 2});
    // Read straight after the tap, while the scroll is still running.
    EXPECT_DOUBLE_EQ(stage->frameRate(), HomeScreen::SCROLL_TO_TOP_FRAME_RATE);
}

// --- The viewport and the carousel

TEST_F(HomePageScrollTest, TheCarouselFollowsThePageUpAndHidesOnceOutOfView) {
    setGames(games(40, 20));
    show();
    const double r = UIUtils::widthScaleRatio;
    struct Case {
        double y;
        bool visible;
    };
    // 259 and 260 pin the edge at which the carousel is out of view. Above that the page position
    // is scaled to the screen: at a ratio of 2, position 100 puts the carousel at -200.
    for (const Case c : {Case{0, true}, Case{100, true}, Case{259, true}, Case{260, false}, Case{800, false}}) {
        SCOPED_TRACE(c.y);
        home->scrollController()->scrollToXY(0, c.y, true);
        frames(60);
        EXPECT_NEAR(home->carousel()->y(), std::min(0.0, -c.y * r), 1e-6);
        EXPECT_EQ(home->carousel()->visible(), c.visible);
    }
}

// Runs the same case once for each device name, since ad height and screen offsets differ between
// them.
class HomeViewportTest : public HomePageScrollTest, public ::testing::WithParamInterface<const char*> {
protected:
    HomeViewportTest() : HomePageScrollTest(GetParam()) {}
};

TEST_P(HomeViewportTest, TheBannerAdRaisesTheViewportBottomAndKeepsThePosition) {
    // No ad to load at first.
    fakes.adManager->adShouldLoad = false;
    setGames(games(40, 20));
    show();
    const auto controller = home->scrollController();
    const double top = MobileDeviceUtil::getPossibleTopOffset();
    ASSERT_TRUE(controller->containerViewport());
    // Without an ad only the top offset is taken off; the bottom offset counts only once there is
    // a banner.
    EXPECT_DOUBLE_EQ(controller->containerViewport()->height, UIUtils::stageHeight() - top);
    controller->scrollToXY(0, 300, true);
    frames(60);
    // The banner rule: the player's data processed and an ad to load.
    fakes.adManager->adShouldLoad = true;
    session().processedUserData = true;
    ASSERT_TRUE(manager->shouldDisplayBanner());
    // The new ad state is picked up when the page is rebuilt, so the data update is needed before
    // the viewport changes.
    home->onDataUpdated();
    frames(2);
    // The ad's height is given in design units: 96 on a phone at a ratio of 2 takes 192 from the
    // viewport.
    const double ad = (DeviceUtil::isTablet() ? 90 : 96) * UIUtils::widthScaleRatio;
    EXPECT_DOUBLE_EQ(controller->containerViewport()->height,
                     UIUtils::stageHeight() - top - MobileDeviceUtil::getPossibleBottomOffset() - ad);
    EXPECT_DOUBLE_EQ(y(), 300);
}

INSTANTIATE_TEST_SUITE_P(Devices, HomeViewportTest, ::testing::Values("iphone", "ipad", "iphone-notch"));

// --- The safe-area strip

class HomeNotchTest : public HomePageScrollTest {
protected:
    HomeNotchTest() : HomePageScrollTest("iphone-notch") {}
};

TEST_F(HomeNotchTest, TheStripShowsOnlyWhileScrolledDownAndStopsTheCarousel) {
    // The carousel advances only with two slides or more.
    test::FakeCarouselSlide::registerClass();
    CarouselController carousel(Value::list({Value(std::make_shared<CarouselViewInfo>("A", "FakeCarouselSlide", nullptr, 1)),
                                             Value(std::make_shared<CarouselViewInfo>("B", "FakeCarouselSlide", nullptr, 1))}));
    // Both ids are listed here as well as in the pool, which gives the carousel the two slides it
    // needs.
    carousel.updateCarouselFromBackend(
        Value::object({{"views", Value::list({Value::object({{"id", "A"}}), Value::object({{"id", "B"}})})}}));
    setGames(games(40, 20));
    show();
    const auto& strip = home->iphoneXPadding();
    ASSERT_TRUE(strip);
    EXPECT_FALSE(strip->visible());
    // A small scroll is enough: at 50 the carousel is still in view, yet it has to stop while the
    // strip is shown and start again at the top.
    home->scrollController()->scrollToXY(0, 50, true);
    frames(60);
    EXPECT_TRUE(strip->visible());
    EXPECT_FALSE(home->carousel()->isAutoScrolling());
    home->scrollController()->scrollToXY(0, 0, true);
    frames(60);
    EXPECT_FALSE(strip->visible());
    EXPECT_TRUE(home->carousel()->isAutoScrolling());
}

TEST_F(HomePageScrollTest, WithoutASafeAreaThereIsNoStripAndScrollingLeavesTheCarouselAlone) {
    setGames(games(40, 20));
    show();
    EXPECT_FALSE(home->iphoneXPadding());
    // Stopped by hand first, so that a restart on the way back to the top, as happens with a
    // strip, would be noticed.
    home->carousel()->stopAutoscroll();
    home->scrollController()->scrollToXY(0, 50, true);
    frames(60);
    home->scrollController()->scrollToXY(0, 0, true);
    frames(60);
    EXPECT_FALSE(home->carousel()->isAutoScrolling());
}

}  // namespace
}  // namespace qx
