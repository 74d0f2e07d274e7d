/*
 * Exercises a pull-to-refresh object on the fixture's virtual clock and checks its state, banner
 * text and wheel rotation. A refresh begins with initiateRefresh, ends when checkRefreshState
 * finds it done, and resetPullToRefreshLoadingWheel puts the banner away; the tests call them in
 * that order, since each result builds on the step before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "home/HomeFixture.h"
#include "home/HomePullToRefresh.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {
namespace {

// The refresh state, its banner and the rate limit, on virtual time.
class HomePullToRefreshTest : public test::HomeFixture {
protected:
    // Runs after the members below are constructed, so the container already exists when it is
    // passed.
    HomePullToRefreshTest() { refresh.init(container); }

    std::string text() const {
        auto field = refresh.refreshBanner()->getDescendantAs<TextField>("text");
        return field ? field->text() : "";
    }
    double wheel() const { return refresh.refreshBanner()->getChildByName("icon")->rotation(); }

    HomePullToRefresh refresh;
    Sprite container;
    ScrollController scroller;
};

TEST_F(HomePullToRefreshTest, RefusedWithinTwoSecondsOfCreationOfTheLastRefreshAndOfItsEnd) {
    int callbacks = 0;
    auto start = [&] { return refresh.initiateRefresh([&](const MovieClipPtr&) { ++callbacks; }); };
    // One millisecond short of the limit; the single one added next makes exactly 2000, which is
    // already enough.
    loop().advance(1999);
    EXPECT_FALSE(start()) << "too soon after creation";
    loop().advance(1);
    EXPECT_TRUE(start());
    EXPECT_EQ(refresh.refreshState(), HomePullToRefresh::REFRESH_LOADING);
    EXPECT_EQ(text(), "Refreshing games…");
    EXPECT_FALSE(start()) << "one runs";
    loop().advance(3000);
    refresh.checkRefreshState(scroller);
    EXPECT_EQ(refresh.refreshState(), HomePullToRefresh::REFRESH_READY);
    loop().advance(1500);
    // The reply does not restart the wait: the start accepted below comes 2.5 s after the end but
    // only 1 s after this reply.
    EXPECT_TRUE(respond("api/v3/me/refresh", reply()));
    EXPECT_FALSE(start()) << "1.5 s after the end";
    loop().advance(1000);
    EXPECT_TRUE(start()) << "2.5 s after the end";
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(requestsTo("api/v3/me/refresh"), 2);
}

TEST_F(HomePullToRefreshTest, TheWheelTurnsOncePerSecondWhileLoadingAndTheResetHidesTheBanner) {
    loop().advance(2000);
    ASSERT_TRUE(refresh.initiateRefresh(nullptr));
    loop().advance(250);
    EXPECT_NEAR(wheel(), 90, 2);
    loop().advance(500);
    // 750 ms make 270 degrees, which the rotation reports as -90.
    EXPECT_NEAR(wheel(), -90, 2) << "three quarters of a turn";
    loop().advance(1000);
    EXPECT_NEAR(wheel(), -90, 2) << "one more whole turn";
    refresh.checkRefreshState(scroller);
    const double stopped = wheel();
    // A wheel still turning would move on by 108 degrees here.
    loop().advance(300);
    EXPECT_DOUBLE_EQ(wheel(), stopped);
    refresh.makeRefreshBannerVisible(container);
    EXPECT_TRUE(refresh.refreshBanner()->visible());
    EXPECT_EQ(container.getChildIndex(refresh.refreshBanner()), 0);
    refresh.resetPullToRefreshLoadingWheel(container);
    EXPECT_FALSE(refresh.refreshBanner()->visible());
    EXPECT_EQ(text(), "Pull to refresh");
    EXPECT_EQ(refresh.refreshState(), HomePullToRefresh::REFRESH_READY);
}

}  // namespace
}  // namespace qx
