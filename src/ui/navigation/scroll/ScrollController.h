#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/EventDispatcher.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Shape.h"
#include "ui/IScrollController.h"

namespace qx {

class ContainerScrollBar;

// Makes one area of a screen scrollable by touch. The display shows a window of the content
// (its scroll rectangle) and the controller moves that window: with the finger, gliding on with
// friction after the finger is lifted, past the edges with a rubber-band feel and back with a
// spring, or to a point asked for by code, at once or animated; with paging on, every release
// snaps to a whole page. Lengths are in the content's units, times in ms of the loop's clock.
//
//   auto scroller = std::make_shared<ScrollController>();
//   scroller->setHorizontalScrollingEnabled(false);
//   scroller->addScrollControll(list, screen, Rectangle{0, 100, 640, 900});
//   scroller->addEventListener(ScrollController::SCROLL_POSITION_CHANGE, [&] { redraw(); }, life);
//
// The content, the container and the partners are referenced, not owned; the owner unregisters
// the controller (removeScrollControll) when its view goes.
class ScrollController : public EventDispatcher, public IScrollController {
public:
    // Events, without payload.
    static constexpr const char* SCROLL_POSITION_CHANGE = "ScrollPositionChange";
    static constexpr const char* SCROLL_MOVE_STOP = "ScrollMoveStop";
    static constexpr const char* MOTION_STOPPED = "MotionStopped";
    static constexpr const char* PAGE_CHANGE = "PageChange";
    static constexpr const char* FORCED_MOTION_STOPPED = "forcedMotionStopped";
    // The web host's page-scroll event, heard on the stage in the web build (JSScrollingEvent).
    static constexpr const char* JS_SCROLLING_EVENT = "JSScrollingEvent";

    static constexpr double MIN_THRESHOLD_FOR_DISABLING_BUTTONS = 30;  // units of finger travel
    static constexpr double MIN_THRESHOLD_WHEN_PARTNERS = 50;          // units of finger travel
    static constexpr double SCROLLING_MIN_AMPLITUDE = 2;               // units per step
    static constexpr double SCROLLING_MIN_SPEED = 0.1;                 // units per ms
    static constexpr double SCROLLING_MAX_SPEED = 4;                   // units per ms
    static constexpr double FREE_SCROLLING_FRICTION_COEF = 0.002;      // per ms
    static constexpr double BOUNCING_SPRING_RATE = 0.03;               // per ms²
    static constexpr double BOUNCING_FINGER_SLOW_DOWN_COEF = 0.5;
    static constexpr double FORCED_ANIMATED_SCROLLING_MIN_DURATION = 150;  // ms
    static constexpr double FORCED_ANIMATED_SCROLLING_MAX_SPEED = 8;       // units per ms

    static constexpr double SCROLLBAR_THICKNESS = 6;
    static constexpr double SCROLLBAR_MIN_LENGTH_WHEN_FREE = 100;
    static constexpr double SCROLLBAR_MIN_LENGTH_WHEN_BOUNCING = 10;
    static constexpr double SCROLLBAR_CORNER_RADIUS = 6;
    static constexpr double SCROLLBAR_SIDE_MARGIN = 5;
    static constexpr double SCROLLBAR_PADDING = 5;
    static constexpr std::uint32_t SCROLLBAR_COLOR = 0;
    static constexpr double SCROLLBAR_ALPHA = 0.3;
    static constexpr double SCROLLBAR_FADEOUT_DELAY = 250;  // ms
    static constexpr double SCROLLBAR_FADEIN_TIME = 100;    // ms
    static constexpr double SCROLLBAR_FADEOUT_TIME = 200;   // ms

    ScrollController();
    ~ScrollController() override;
    ScrollController(const ScrollController&) = delete;
    ScrollController& operator=(const ScrollController&) = delete;

    // --- Options (most often set before registration; read at the next press, step or bar update)

    // A label for diagnostics.
    const std::string& displayName() const { return _displayName; }
    void setDisplayName(std::string name) { _displayName = std::move(name); }
    // Whether the finger moves the content vertically.
    bool verticalScrollingEnabled() const { return _verticalScrollingEnabled; }
    void setVerticalScrollingEnabled(bool on) { _verticalScrollingEnabled = on; }
    // Whether the finger moves the content horizontally; also chooses the press test.
    bool horizontalScrollingEnabled() const override { return _horizontalScrollingEnabled; }
    void setHorizontalScrollingEnabled(bool on) override { _horizontalScrollingEnabled = on; }
    // Whether the drawn vertical and horizontal bars may show.
    bool displayVerticalScrollbar() const { return _displayVerticalScrollbar; }
    void setDisplayVerticalScrollbar(bool on) { _displayVerticalScrollbar = on; }
    bool displayHorizontalScrollbar() const { return _displayHorizontalScrollbar; }
    void setDisplayHorizontalScrollbar(bool on) { _displayHorizontalScrollbar = on; }
    // Whether a drag lays the click blocker over the container's children.
    bool addShapeToBlockCLickEvent() const { return _addShapeToBlockCLickEvent; }
    void setAddShapeToBlockCLickEvent(bool on) { _addShapeToBlockCLickEvent = on; }
    // Whether only presses inside the area are accepted.
    bool checkClickOutsideViewport() const { return _checkClickOutsideViewport; }
    void setCheckClickOutsideViewport(bool on) { _checkClickOutsideViewport = on; }
    // Space above and below the vertical bar's travel.
    double scrollBarVerticalPaddingTop() const { return _scrollBarVerticalPaddingTop; }
    void setScrollBarVerticalPaddingTop(double v) { _scrollBarVerticalPaddingTop = v; }
    double scrollBarVerticalPaddingBottom() const { return _scrollBarVerticalPaddingBottom; }
    void setScrollBarVerticalPaddingBottom(double v) { _scrollBarVerticalPaddingBottom = v; }
    // Whether every release snaps to a whole page.
    bool pagingEnabled() const { return _pagingEnabled; }
    void setPagingEnabled(bool on) { _pagingEnabled = on; }
    // An object whose stage bounds replace the container's in the leave test; none by default.
    DisplayObjectPtr mouseOutBounds() const { return _mouseOutBounds.lock(); }
    void setMouseOutBounds(const DisplayObjectPtr& object) { _mouseOutBounds = object; }
    // Added on each side of the leave-test rectangle (negative values shrink it).
    double mouseOutShrinkX() const { return _mouseOutShrinkX; }
    void setMouseOutShrinkX(double v) { _mouseOutShrinkX = v; }
    double mouseOutShrinkY() const { return _mouseOutShrinkY; }
    void setMouseOutShrinkY(double v) { _mouseOutShrinkY = v; }
    // The current page (x and y page indexes); the same point that listeners read.
    Point& currentPage() { return _currentPage; }
    const Point& currentPage() const { return _currentPage; }

    // --- Registration

    // Registers the area: the content that scrolls, the container that takes the touches, the
    // visible area in the container's coordinates (none: the container's bounds), the scrollable
    // area in content units (none: the measured content), a scale ratio (above 0 replaces the
    // stored one), whether handled events are consumed and where the bars go (the container).
    virtual void addScrollControll(const DisplayObjectPtr& content, const DisplayObjectContainerPtr& container,
                                   const std::optional<Rectangle>& containerViewport,
                                   const std::optional<Rectangle>& contentRect, double scaleRatio = -1,
                                   bool stopPropagation = false,
                                   const DisplayObjectContainerPtr& scrollBarContainer = nullptr);
    void addScrollControll(const DisplayObjectPtr& content, const DisplayObjectContainerPtr& container,
                           const std::optional<Rectangle>& containerViewport = std::nullopt) override;
    // Unregisters; harmless when not registered. Options, partners and the page survive.
    virtual void removeScrollControll();
    // Re-measures the content's scale and, when it changed, re-applies the geometry.
    void recalculateScrollAreaIfNeeded();
    // Links a partner that shares the finger (one-way: callers link both sides).
    void addPartnerScroller(ScrollController& partner);
    void removePartnerScroller(ScrollController& partner);

    // --- Geometry

    // Sets the scrollable area (none: the measured content); animated lets the glide and the
    // spring bring the window into it.
    void setContentRect(const std::optional<Rectangle>& rect) override { setContentRect(rect, false); }
    void setContentRect(const std::optional<Rectangle>& rect, bool animated);
    // The scrollable area: the stored one, else the measured bounds; none without content.
    std::optional<Rectangle> contentRect();
    // The measured content bounds; none without content.
    std::optional<Rectangle> contentBounds() override;
    // Drops the cached measured bounds.
    void invalidateContentCache() { _cachedContentBounds.reset(); }
    // The visible area in the container's coordinates; none without a container.
    std::optional<Rectangle> containerViewport();
    void setContainerViewport(const std::optional<Rectangle>& rect);
    // The window of the content now shown; none when unregistered.
    const std::optional<Rectangle>& scrollRect() const { return _cachedScrollRect; }

    // --- Position and motion

    // Moves the window's top-left to (x, y), at once or animated.
    void scrollToXY(double x, double y, bool animated = false);
    void scrollTo(const Point& p, bool animated = false) { scrollToXY(p.x, p.y, animated); }
    void scrollToOrigin(bool animated = false);
    void scrollToTop(bool animated = false);
    void scrollToBottom(bool animated = false);
    void scrollToLeft(bool animated = false);
    void scrollToRight(bool animated = false);
    // The content under the window moved by (dx, dy) (it grew or shrank above the window): the
    // window follows it, with any glide or animated scroll going on, and the content is measured
    // again.
    void followContentShift(double dx, double dy);
    // The window's top-left.
    Point scrollPosition() const { return _cachedScrollPosition; }
    // True from an accepted press until its release.
    bool touchingScreen() const { return _touchingScreen; }
    // The smoothed speed per axis, units per ms.
    Point speed() const { return _speed; }
    // True after the movement was stopped; after any other step, whether the vertical speed is 0.
    bool movementStopped() const { return _movementStopped; }
    // Stops hearing presses, moves, leaves and releases; resumeScrolling hears presses again.
    void pauseScrolling();
    void resumeScrolling();
    // The registered objects; null when unregistered.
    DisplayObjectContainerPtr container() const { return _container.lock(); }
    DisplayObjectPtr content() const { return _content.lock(); }

    // --- Paging

    // Makes the page current (dispatching "PageChange" when it changed) and scrolls to it.
    void setCurrentPage(const std::optional<Point>& page, bool animated = true, bool doDispatch = true);
    void setCurrentPageXY(double pageX, double pageY, bool animated = true, bool doDispatch = true);
    // The paging decision of a release.
    virtual void managePaging();
    // The page along the one enabled axis.
    void scrollToPage(int position, bool animated = true);

    // --- Bars

    // Re-fits the web bar after the vertical bar margins changed.
    void readjustWebVerticalScrollBar();
    void hideWebControls();
    void showWebControls();
    // The bars (the drawn ones exist while registered; the web bar in the web build only).
    const BitmapPtr& verticalScrollBar() const { return _verticalScrollBar; }
    const ShapePtr& horizontalScrollBar() const { return _horizontalScrollBar; }
    const std::shared_ptr<ContainerScrollBar>& webVerticalScrollBar() const { return _webVerticalScrollBar; }

protected:
    // The paging lock: a paging move runs and presses are ignored.
    bool scrollingLockedForPaging() const { return _scrollingLockedForPaging; }
    void setScrollingLockedForPaging(bool on) { _scrollingLockedForPaging = on; }
    // Whether the position lies within the content area.
    bool scrollingWithinContentArea();

private:
    struct Partner {
        ScrollController* controller;
        Guard alive;
    };

    bool registered() const { return !_content.expired() && !_container.expired(); }
    void dispatchOwn(const char* type);

    // Touch intake.
    void onPress(MouseEvent& e);
    void onMove(MouseEvent& e);
    void onLeave(MouseEvent& e);
    void onRelease(MouseEvent& e);
    void release(const Point& point);
    void listenToPresses();
    void stopListeningToTouch();

    // The frame loop and its steps.
    void joinFrameLoop();
    void leaveFrameLoop();
    void onFrame(Event& e);
    void frameStep();
    void fingerStep(double dt);
    void freeStep(double dt);
    void animatedStep(double dt);
    void applyMovement(double dx, double dy, double dt, double capX, double capY, bool stopping, bool minimumStep);
    void stopMovement();
    void shiftWindow(double dx, double dy);

    // Geometry helpers.
    std::optional<Rectangle> measureContent() const;
    void widenContentRect(double scale);
    void makeWindow();
    double relativeX();
    double relativeY();
    double relative(double position, double left, double areaSize, double windowSize) const;

    // Click blocker.
    void disableButtons();
    void enableButtons();

    // Bars.
    void createBars();
    void updateBars();
    void fadeInBars();
    void fadeOutBars();
    void moveWebThumb(double y);
    void scrollFromWebThumb();
    void onWebScroll(Event& e);
    void onThumbPress(MouseEvent& e);
    void onThumbMove(MouseEvent& e);
    void onThumbRelease(MouseEvent& e);
    void listenToThumb();
    bool isOnWebBar(const Event& e) const;

    // Animated scroll.
    void startAnimatedScroll(double x, double y);

    // Options.
    std::string _displayName = "Default";
    bool _verticalScrollingEnabled = true;
    bool _horizontalScrollingEnabled = true;
    bool _displayVerticalScrollbar = true;
    bool _addShapeToBlockCLickEvent = true;
    bool _checkClickOutsideViewport = true;
    bool _displayHorizontalScrollbar = true;
    double _scrollBarVerticalPaddingTop = 5;
    double _scrollBarVerticalPaddingBottom = 5;
    bool _pagingEnabled = false;
    std::weak_ptr<DisplayObject> _mouseOutBounds;
    double _mouseOutShrinkX = 0;
    double _mouseOutShrinkY = 0;
    Point _currentPage;

    // State.
    std::weak_ptr<DisplayObjectContainer> _scrollBarContainer;
    std::weak_ptr<DisplayObject> _content;
    std::weak_ptr<DisplayObjectContainer> _container;
    double _contentScale = 1;
    std::optional<Rectangle> _contentRect;
    std::optional<Rectangle> _containerViewport;
    BitmapPtr _verticalScrollBar;
    BitmapDataPtr _verticalScrollBarBitmapData;
    ShapePtr _horizontalScrollBar;
    double _horizontalScrollBarLength = -1;
    std::shared_ptr<ContainerScrollBar> _webVerticalScrollBar;
    bool _touchingScreen = false;
    bool _pendingTouch = false;
    double _timeOfLastFrame = 0;
    double _timeOfLastMouseDown = 0;
    bool _forcedAnimatedScrolling = false;
    bool _scrollingLockedForPaging = false;
    double _totalDelta = 0;
    bool _buttonsEnabled = true;
    bool _scrollingOnHoldForPartners = true;
    bool _immediateStop = false;
    std::optional<Rectangle> _cachedScrollRect;
    ShapePtr _blocker;
    bool _movementStopped = false;
    std::optional<Rectangle> _cachedContentBounds;
    bool _stopPropagation = false;
    bool _verticalFadingIn = false;
    bool _verticalFadingOut = false;
    bool _horizontalFadingIn = false;
    bool _horizontalFadingOut = false;
    double _firstTouchY = 0;
    double _initialScrollY = 0;
    std::vector<Partner> _partnerScrollers;
    double _scaleRatio;
    Point _previousFingerPosition;
    Point _currentFingerPosition;
    Point _speed;
    Point _previousScrollPositions[2];  // after the latest step (t-1) and the one before (t-2)
    Point _forcedAnimatedScrollingSpeed;
    Point _forcedAnimatedScrollingTarget;
    Point _cachedScrollPosition;
    Point _previousDelta;

    // Subscriptions.
    Lifetime _life;
    ScopedConnection _pressListener;
    ScopedConnection _moveListener;
    ScopedConnection _outListener;
    ScopedConnection _upListener;
    ScopedConnection _releaseOutsideListener;
    ScopedConnection _frameListener;
    ScopedConnection _screenWillChange;
    ScopedConnection _screenTransitionComplete;
    ScopedConnection _webScrollListener;
    ScopedConnection _thumbPressListener;
    ScopedConnection _thumbMoveListener;
    ScopedConnection _thumbReleaseListener;
    Timer _webFadeOut;
    // One reusable event per type, so that steps allocate nothing.
    std::vector<std::pair<const char*, EventPtr>> _events;
};

using ScrollControllerPtr = std::shared_ptr<ScrollController>;

}  // namespace qx
