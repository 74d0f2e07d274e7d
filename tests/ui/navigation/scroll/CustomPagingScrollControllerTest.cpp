/*
 * Drives a paging controller with simulated finger drags and checks which of four vertical
 * positions it settles on. A table gives the finger's path, the pause before the release and the
 * page held beforehand. The release decides the page and tells the delegate, and frames then run
 * until the window has reached that page's position. A second test asks for the page decision with
 * no positions set and expects the window to stay where it is.
 */
#include "ui/navigation/scroll/CustomPagingScrollController.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/navigation/scroll/ScrollTestSupport.h"

namespace qx::test {
namespace {

class Delegate : public ICustomPagingScrollController {
public:
    void didPage(const Point& page) override { pages.push_back(page.y); }
    std::vector<double> pages;
};

class CustomPagingScrollControllerTest : public ScrollFixture {};

TEST_F(CustomPagingScrollControllerTest, SnapsToTheThresholdChosenBySpeedAndPosition) {
    struct Case {
        const char* name;
        std::vector<double> steps;  // finger moves up, one per frame
        int rest;                   // still frames before the release
        double currentPage;
        double page, y;
    };
    // Page n is entry n of the thresholds 30, 200, 400, 600. "200 down" climbs 300 and returns
    // 100, so it ends exactly on 200, and the downward speed still picks page 0 at 30. No step
    // exceeds 60, which stays below the 64 units a 16 ms frame can move.
    const std::vector<Case> cases = {
        {"250 up", {50, 50, 50, 50, 50}, 0, 0, 2, 400},
        {"250 down", {50, 50, 50, 50, 50, 50, 50, -50, -50}, 0, 0, 1, 200},
        {"250 still on page 1", {50, 50, 50, 50, 50}, 8, 1, 1, 200},
        {"200 up", {50, 50, 50, 50}, 0, 0, 2, 400},
        {"200 down", {50, 50, 50, 50, 50, 50, -50, -50}, 0, 0, 0, 30},
        {"650 up", {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50}, 0, 0, 3, 600},
        {"20 down", {60, 60, -50, -50}, 0, 0, 0, 30},
        {"still on a page outside the list", {50}, 8, 9, 3, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto delegate = std::make_shared<Delegate>();
        ScrollArea a(stage, {0, 0, 640, 500}, 640, 2000);
        a.controller = std::make_shared<CustomPagingScrollController>(delegate);
        auto& pager = static_cast<CustomPagingScrollController&>(*a.controller);
        pager.setHorizontalScrollingEnabled(false);
        pager.setPagingEnabled(true);
        a.attach();
        pager.setPageThresholds({30, 200, 400, 600});
        pager.currentPage().y = c.currentPage;
        record(pager);
        loop().advance(4);
        double y = 700;  // below the area: the controller takes presses anywhere
        press(320, y);
        frames(1);
        for (double s : c.steps) {
            y -= s;
            moveTo(320, y);
            frames(1);
        }
        frames(c.rest);
        release(320, y);
        EXPECT_EQ(pager.currentPage().y, c.page);
        // One call per release, even when the page stays the same, as in "250 still on page 1".
        EXPECT_EQ(delegate->pages, std::vector<double>{c.page});
        for (int i = 0; i < 100 && moving(pager); ++i) frames(1);
        EXPECT_EQ(a.y(), c.y);
        EXPECT_EQ(a.x(), 0);
        // No PageChange appears here although most cases change the page; the delegate is told
        // instead.
        EXPECT_EQ(events, (std::vector<std::string>{"forcedMotionStopped", "ScrollMoveStop", "MotionStopped"}));
        events.clear();
        pager.removeScrollControll();
        stage->removeChild(a.container);
    }
}

TEST_F(CustomPagingScrollControllerTest, WithoutThresholdsNothingIsDecided) {
    auto delegate = std::make_shared<Delegate>();
    ScrollArea a(stage, {0, 0, 640, 500}, 640, 2000);
    a.controller = std::make_shared<CustomPagingScrollController>(delegate);
    a.controller->setHorizontalScrollingEnabled(false);
    a.controller->setPagingEnabled(true);
    a.attach();
    // 300 lies between two of the other test's thresholds, so a leftover default list would show
    // up as a snap.
    a.controller->scrollToXY(0, 300);
    a.controller->managePaging();
    EXPECT_TRUE(delegate->pages.empty());
    EXPECT_FALSE(moving(*a.controller));
    EXPECT_EQ(a.y(), 300);
}

}  // namespace
}  // namespace qx::test
