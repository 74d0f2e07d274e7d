/*
 * Checks the scroll bars that a controller attaches to its container, first the drawn bars and
 * then the web bar with its track and thumb. The tests move the window by jumps, finger drags,
 * wheel events or thumb drags, and read back the length, place, opacity and visibility of the bar.
 * The web tests also go the other way, from thumb to window position. Web mode is switched on in
 * the fixture's constructor, before a controller is built.
 */
#include <gtest/gtest.h>

#include "core/native/DeviceUtil.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/IScreenChangeSource.h"
#include "ui/navigation/scroll/ContainerScrollBar.h"
#include "ui/navigation/scroll/JSScrollingEvent.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "ui/navigation/scroll/ScrollTestSupport.h"

namespace qx::test {
namespace {

class ScrollBarsTest : public ScrollFixture {
protected:
    // Horizontal scrolling is switched off before attach(), so registration already sees a
    // vertical-only controller.
    ScrollArea vertical(double contentHeight, double windowHeight = 500) {
        ScrollArea a(stage, {0, 0, 640, windowHeight}, 640, contentHeight);
        a.controller->setHorizontalScrollingEnabled(false);
        a.attach();
        return a;
    }
    static int barLength(const ScrollController& c) { return c.verticalScrollBar()->bitmapData()->height(); }
};

TEST_F(ScrollBarsTest, VerticalBarLengthFollowsTheWindowAndShrinksBeyondAnEdge) {
    struct Case {
        double contentHeight, position;
        int length;
    };
    // The length is window x window / content: 500 x 500 / 2000 = 125. For 10000 that gives 25,
    // and the minimum of 100 applies. Beyond an edge the bar may go below that minimum: 60 units
    // past the top take 20 off, and a far overshoot stops at 10.
    for (const Case& c : {Case{2000, 0, 125}, Case{10000, 0, 100}, Case{2000, -60, 105},
                          Case{2000, -5000, 10}}) {
        SCOPED_TRACE(c.position);
        auto a = vertical(c.contentHeight);
        a.controller->scrollToXY(0, c.position);
        EXPECT_EQ(barLength(*a.controller), c.length);
        EXPECT_TRUE(a.controller->verticalScrollBar()->visible());
        a.controller->removeScrollControll();
        stage->removeChild(a.container);
    }
}

TEST_F(ScrollBarsTest, VerticalBarTravelsBetweenTheMargins) {
    auto a = vertical(8000, 1000);
    const auto& bar = a.controller->verticalScrollBar();
    // The bar is 1000 x 1000 / 8000 = 125 long, so its top runs from 5 to 1000 - 125 - 5 = 870.
    // Halfway is 437.5, which lands on the whole unit 438. The window itself travels 8000 - 1000 =
    // 7000.
    for (auto [ry, y] : {std::pair{0.0, 5.0}, std::pair{0.5, 438.0}, std::pair{1.0, 870.0}}) {
        a.controller->scrollToXY(0, ry * 7000);
        EXPECT_EQ(bar->y(), y) << ry;
        EXPECT_EQ(bar->x(), 640 - 6 - 5);
    }
}

TEST_F(ScrollBarsTest, NoDrawnBarForContentThatFitsAndTheBarIsReusedOnRegisteringAgain) {
    auto fits = vertical(400);
    EXPECT_FALSE(fits.controller->verticalScrollBar()->visible());

    auto a = vertical(2000);
    // Taken by value before unregistering, so the comparison after attach() is against the earlier
    // drawing.
    const auto drawing = a.controller->verticalScrollBar()->bitmapData();
    a.controller->removeScrollControll();
    // The content is the one child left: unregistering takes the bars out of the container.
    EXPECT_EQ(a.container->numChildren(), 1);
    a.attach();
    EXPECT_TRUE(a.controller->verticalScrollBar()->visible());
    EXPECT_EQ(a.controller->verticalScrollBar()->bitmapData(), drawing);
    EXPECT_TRUE(a.container->contains(a.controller->verticalScrollBar()));
}

TEST_F(ScrollBarsTest, BarsFadeInUnderTheFingerAndOutAfterTheMotion) {
    auto a = vertical(10000);
    const auto& bar = a.controller->verticalScrollBar();
    TimeMs stopped = -1;
    a.controller->addEventListener(ScrollController::MOTION_STOPPED, [&] { stopped = loop().now(); }, life);
    loop().advance(4);
    press(320, 400);
    frames(1);
    // A press alone leaves the bar hidden; the fade starts with the first moving step.
    EXPECT_EQ(bar->alpha(), 0);
    moveTo(320, 380);  // the first moving step runs on the next frame
    frames(1);
    // A linear fade over 100 ms: at 96 ms almost there, full at the first frame after 100 ms.
    loop().advance(96);
    EXPECT_NEAR(bar->alpha(), 0.96, 1e-9);
    loop().advance(16);
    EXPECT_EQ(bar->alpha(), 1);

    release(320, 380);
    // The frame limit keeps a motion that never ends from hanging the test; the assertion after it
    // then fails.
    for (int i = 0; i < 300 && stopped < 0; ++i) frames(1);
    ASSERT_GE(stopped, 0);
    // The bar stays full for 250 ms after the motion stopped, and then fades for 200 ms.
    loop().advance(stopped + 250 - loop().now());
    EXPECT_EQ(bar->alpha(), 1);
    loop().advance(100);
    // Halfway through the fade. Opacity changes on frames, and one 16 ms frame is 0.08 of the
    // fade, hence the wide tolerance.
    EXPECT_NEAR(bar->alpha(), 0.5, 0.1);
    loop().advance(116);  // the first frame 200 ms into the fade
    EXPECT_EQ(bar->alpha(), 0);
}

// --- The web build

class ScreenChanges : public IScreenChangeSource {
public:
    Signal<DisplayObjectPtr, DisplayObjectPtr>& onCurrentScreenWillChange() override { return willChange; }
    EventDispatcher& screenEvents() override { return events; }
    DisplayObjectPtr getCurrentScreen() override { return nullptr; }
    // Dispatched by hand in the test to stand for the start of a screen change.
    Signal<DisplayObjectPtr, DisplayObjectPtr> willChange;
    EventDispatcher events;
};

class WebScrollBarTest : public ScrollBarsTest {
protected:
    WebScrollBarTest() { DeviceUtil::setWeb(true); }
};

TEST_F(WebScrollBarTest, WheelMovesTheThumbAndTheWindow) {
    auto a = vertical(4000, 1000);
    const auto& web = a.controller->webVerticalScrollBar();
    ASSERT_TRUE(web);
    EXPECT_FALSE(a.controller->verticalScrollBar()->visible());
    EXPECT_TRUE(a.container->contains(web));
    const auto& thumb = web->scrollBarThumb();
    EXPECT_NEAR(web->track()->height(), 995, 1e-9);  // the viewport less both margins, plus 5
    EXPECT_EQ(thumb->height(), 200);  // min(200, 1000 / 4000 x 1000)

    a.controller->scrollToXY(0, 1500);
    const double thumbY = thumb->y();
    // 1500 is half of the 3000 the window can travel, which puts the thumb at 400.
    EXPECT_EQ(thumbY, (1000 - 200) * 0.5);
    int changes = 0;
    a.controller->addEventListener(ScrollController::SCROLL_POSITION_CHANGE, [&] { ++changes; }, life);
    auto wheel = std::make_shared<JSScrollingEvent>(3);
    stage->dispatchEvent(wheel);
    // Each wheel unit moves the thumb by 3, so 3 units take it from 400 to 391.
    EXPECT_EQ(thumb->y(), thumbY - 9);
    // One wheel event gives two position changes, so a listener must cope with being called twice.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(wheel->isDefaultPrevented());
    // Going from thumb to window, the range is 790, the viewport less the thumb and both margins:
    // 391 / 790 x 3000 is about 1484.8.
    EXPECT_NEAR(a.y(), (thumbY - 9) / (1000 - 200 - 5 - 5) * 3000, 1e-9);

    stage->dispatchEvent(std::make_shared<JSScrollingEvent>(1000));
    // 1000 wheel units ask for 3000 units of thumb travel; the thumb stops at the top and takes
    // the window to 0.
    EXPECT_EQ(thumb->y(), 0);
    EXPECT_EQ(a.y(), 0);
}

TEST_F(WebScrollBarTest, DraggingTheThumbScrollsAndScreenChangesHideTheBar) {
    ScreenChanges screens;
    // Installed before vertical() registers the controller, so the source is in place when the web
    // bar is set up.
    IScreenChangeSource::install(&screens);
    auto a = vertical(4000, 1000);
    const auto& web = a.controller->webVerticalScrollBar();
    const auto& thumb = web->scrollBarThumb();
    const Point onThumb = thumb->localToGlobal({5, 50});
    press(onThumb.x, onThumb.y);
    EXPECT_EQ(thumb->currentLabel(), "rollover");
    EXPECT_FALSE(a.controller->touchingScreen());  // the engine ignores presses on the bar
    moveTo(onThumb.x, onThumb.y + 395);
    // The thumb stays at the finger's 395, although a jump to the same window position, 1500,
    // would place it at 400.
    EXPECT_EQ(thumb->y(), 395);
    EXPECT_NEAR(a.y(), 395.0 / 790 * 3000, 1e-9);
    release(onThumb.x, onThumb.y + 395);
    EXPECT_EQ(thumb->currentLabel(), "normal");

    screens.willChange.dispatch(nullptr, nullptr);
    EXPECT_FALSE(web->visible());
    screens.events.dispatchEvent(IScreenChangeSource::TRANSITION_COMPLETE);
    EXPECT_TRUE(web->visible());
}

}  // namespace
}  // namespace qx::test
