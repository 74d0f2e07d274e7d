/*
 * Keeps a window onto a content object, set as its scroll rectangle, and moves it over a
 * scrollable area. Registration stores content and container, then the area, then the viewport,
 * whose corners mapped into content units give the window its size. Immediate jumps write the new
 * position to the content, while animated ones set a target and a speed and join the frame loop.
 * Paging turns position and speed into a page index and ends in the same jump method. Content and
 * container are held weakly, so they are locked or tested before use.
 */
#include "ui/navigation/scroll/ScrollController.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"
#include "ui/UIUtils.h"
#include "ui/navigation/IScreenChangeSource.h"
#include "ui/navigation/scroll/ContainerScrollBar.h"
#include "ui/navigation/scroll/JSScrollingEvent.h"
#include "ui/navigation/scroll/ScrollControllerHelpers.h"

namespace qx {

namespace {

using scroll_helpers::now;

// Cuts each value toward zero, so 99.8 becomes 99 and -3.7 becomes -3.
Rectangle truncated(const Rectangle& r) {
    return {std::trunc(r.x), std::trunc(r.y), std::trunc(r.width), std::trunc(r.height)};
}

}  // namespace

ScrollController::ScrollController() : _scaleRatio(UIUtils::widthScaleRatio) {
    for (const char* type : {SCROLL_POSITION_CHANGE, SCROLL_MOVE_STOP, MOTION_STOPPED, PAGE_CHANGE, FORCED_MOTION_STOPPED})
        _events.emplace_back(type, std::make_shared<Event>(type));
}

ScrollController::~ScrollController() { ScrollController::removeScrollControll(); }

void ScrollController::dispatchOwn(const char* type) {
    for (auto& [name, event] : _events) {
        if (std::string_view(name) != type) continue;
        // A reused event is taken only when no dispatch of it is running.
        if (event.use_count() == 1) {
            event->resetPropagation();
            auto keep = event;
            dispatchEvent(keep);
        } else {
            dispatchEvent(std::make_shared<Event>(type));
        }
        return;
    }
}

// --- Registration

void ScrollController::addScrollControll(const DisplayObjectPtr& content, const DisplayObjectContainerPtr& container,
                                         const std::optional<Rectangle>& containerViewport) {
    addScrollControll(content, container, containerViewport, std::nullopt);
}

void ScrollController::addScrollControll(const DisplayObjectPtr& content, const DisplayObjectContainerPtr& container,
                                         const std::optional<Rectangle>& containerViewport,
                                         const std::optional<Rectangle>& contentRect, double scaleRatio,
                                         bool stopPropagation, const DisplayObjectContainerPtr& scrollBarContainer) {
    if (scaleRatio > 0) _scaleRatio = scaleRatio;
    // One live object is enough to refuse: removeScrollControll must run before the controller can
    // take another area.
    if (!_content.expired() || !_container.expired()) {
        Logger::deprecatedError("ScrollController - This controller is already in use.");
        return;
    }
    if (!content || !container) {
        Logger::deprecatedError("ScrollController - content and container can't be null.");
        return;
    }
    // The screen source is optional; with one installed, the web controls are hidden before a
    // screen change and shown again when the transition completes.
    if (auto* screens = IScreenChangeSource::installed()) {
        _screenWillChange = screens->onCurrentScreenWillChange().add([this] { hideWebControls(); }, _life);
        _screenTransitionComplete = screens->screenEvents().addEventListener(
            IScreenChangeSource::TRANSITION_COMPLETE, [this] { showWebControls(); }, _life);
    }
    _container = container;
    _scrollBarContainer = scrollBarContainer ? scrollBarContainer : container;
    _content = content;
    _contentScale = UIUtils::getGlobalScale(content.get());
    _cachedContentBounds.reset();
    _stopPropagation = stopPropagation;
    // The area comes before the viewport because the window built by setContainerViewport starts
    // at the area's origin. On a fresh registration no window exists yet, so that call always
    // builds one.
    setContentRect(contentRect, false);
    setContainerViewport(containerViewport);
    createBars();
    listenToPresses();
    if (DeviceUtil::isWeb()) {
        if (auto stage = UIUtils::stage())
            _webScrollListener = stage->addEventListener(JS_SCROLLING_EVENT, [this](Event& e) { onWebScroll(e); }, _life);
        listenToThumb();
    }
}

void ScrollController::removeScrollControll() {
    _screenWillChange.disconnect();
    _screenTransitionComplete.disconnect();
    _webScrollListener.disconnect();
    _thumbPressListener.disconnect();
    _thumbMoveListener.disconnect();
    _thumbReleaseListener.disconnect();
    _webFadeOut.cancel();
    if (auto content = _content.lock()) {
        // Without a scroll rectangle the content is displayed whole again.
        content->setScrollRect(std::nullopt);
        _cachedScrollRect.reset();
        _cachedScrollPosition = {};
    }
    if (_blocker) {
        UIUtils::removeFromParent(_blocker);
        _blocker.reset();
    }
    if (auto container = _container.lock()) {
        _pressListener.disconnect();
        stopListeningToTouch();
        leaveFrameLoop();
        container->setMouseChildren(true);
    }
    // The bars are detached while their pointers are still set; the resets below then drop the
    // controller's references.
    UIUtils::removeFromParent(_verticalScrollBar);
    UIUtils::removeFromParent(_horizontalScrollBar);
    UIUtils::removeFromParent(_webVerticalScrollBar);
    _content.reset();
    _container.reset();
    _scrollBarContainer.reset();
    _verticalScrollBar.reset();
    _horizontalScrollBar.reset();
    _horizontalScrollBarLength = -1;
    _containerViewport.reset();
    _contentRect.reset();
    _cachedContentBounds.reset();
    _cachedScrollRect.reset();
    _contentScale = 1;
    _forcedAnimatedScrolling = false;
    _scrollingLockedForPaging = false;
    _touchingScreen = false;
    _pendingTouch = false;
    _buttonsEnabled = true;
}

void ScrollController::recalculateScrollAreaIfNeeded() {
    auto content = _content.lock();
    if (!content) return;
    // The exact comparison makes repeated calls cheap: nothing is applied again until the scale
    // differs from the stored one.
    const double scale = UIUtils::getGlobalScale(content.get());
    if (scale == _contentScale) return;
    _contentScale = scale;
    setContentRect(contentRect(), false);
    setContainerViewport(_containerViewport);
    createBars();
}

void ScrollController::addPartnerScroller(ScrollController& partner) {
    // The guard is taken from the partner's own lifetime and kept beside the raw pointer, since
    // the partner is not owned and may go first.
    _partnerScrollers.push_back({&partner, partner._life.guard()});
}

void ScrollController::removePartnerScroller(ScrollController& partner) {
    auto it = std::find_if(_partnerScrollers.begin(), _partnerScrollers.end(),
                           [&](const Partner& p) { return p.controller == &partner; });
    // Only the first match is erased, so a partner added twice has to be removed twice; an unknown
    // partner is ignored.
    if (it != _partnerScrollers.end()) _partnerScrollers.erase(it);
}

// --- Geometry

std::optional<Rectangle> ScrollController::measureContent() const {
    auto content = _content.lock();
    if (!content) return std::nullopt;
    // The whole content, not only its window: its own drawing and every child's bounds.
    Rectangle all = content->contentBounds(true);
    if (const auto* c = content->asContainer())
        for (const auto& child : c->children()) all = all.unionWith(child->getBounds(content.get()));
    // Only the size of the union is kept, and the result starts at 0, 0: drawing that spans x from
    // -20 to 280 gives a width of 300.
    return Rectangle{0, 0, std::trunc(all.width), std::trunc(all.height)};
}

std::optional<Rectangle> ScrollController::contentBounds() {
    if (_content.expired()) return std::nullopt;
    // Measuring walks all direct children, so the result is kept until something drops it. Code
    // that changes the content's size has to invalidate the cache, or the old bounds are returned.
    if (!_cachedContentBounds) _cachedContentBounds = measureContent();
    return _cachedContentBounds;
}

std::optional<Rectangle> ScrollController::contentRect() {
    if (_content.expired()) return std::nullopt;
    if (_contentRect) return _contentRect;
    return contentBounds();
}

// Makes a stored area at least as large as the viewport, which is divided by the scale: a viewport
// 600 wide at scale 2 asks for 300. It never shrinks the area, and leaves a measured one alone.
void ScrollController::widenContentRect(double scale) {
    if (!_contentRect) return;
    auto viewport = containerViewport();
    if (!viewport) return;
    _contentRect->width = std::max(_contentRect->width, viewport->width / scale);
    _contentRect->height = std::max(_contentRect->height, viewport->height / scale);
}

void ScrollController::setContentRect(const std::optional<Rectangle>& rect, bool animated) {
    _contentRect = rect ? std::optional<Rectangle>(truncated(*rect)) : std::nullopt;
    _cachedContentBounds.reset();
    widenContentRect(_scaleRatio);
    if (animated) {
        // The clock is restarted so that the first frame does not count the time since the loop
        // last ran. The window is not moved here; the frame steps do that.
        _timeOfLastFrame = now();
        joinFrameLoop();
    } else if (_cachedScrollRect) {
        auto area = contentRect();
        // The old position may not exist in the new area, so the window jumps back to the area's
        // origin.
        if (area && !area->contains(_cachedScrollPosition)) scrollToOrigin();
    }
}

std::optional<Rectangle> ScrollController::containerViewport() {
    if (_containerViewport) return _containerViewport;
    auto container = _container.lock();
    if (!container) return std::nullopt;
    return truncated(container->getBounds(container.get()));
}

void ScrollController::setContainerViewport(const std::optional<Rectangle>& rect) {
    // Read before the assignment, since containerViewport() returns the stored member; the
    // comparison at the end needs the old value.
    const auto previous = containerViewport();
    _containerViewport = rect;
    if (_container.expired()) return;
    if (_contentRect) {
        // The value is present here because the container is alive: without a stored rectangle its
        // own bounds are returned.
        auto viewport = containerViewport();
        _contentRect->width = std::max(_contentRect->width, viewport->width);
        _contentRect->height = std::max(_contentRect->height, viewport->height);
    }
    // Building the window puts the position back to the origin, so an unchanged viewport must skip
    // it to keep the user's place.
    if ((!_cachedScrollRect || previous != containerViewport()) && !_content.expired()) makeWindow();
}

void ScrollController::makeWindow() {
    auto content = _content.lock();
    auto container = _container.lock();
    auto viewport = containerViewport();
    if (!content || !container || !viewport) return;
    // Mapping both corners through global coordinates takes the scale between container and
    // content into account: if the content is drawn at twice the container's scale, a viewport 640
    // wide gives a window 320 wide. Only the difference of the corners is used.
    const Point a = content->globalToLocal(container->localToGlobal(viewport->topLeft()));
    const Point b = content->globalToLocal(container->localToGlobal({viewport->right(), viewport->bottom()}));
    const auto area = contentRect();
    const Point origin = area ? area->topLeft() : Point{};
    _cachedScrollRect = Rectangle{origin.x, origin.y, std::trunc(b.x - a.x), std::trunc(b.y - a.y)};
    _cachedScrollPosition = origin;
    // Both earlier positions get the same point, so the reset leaves no distance between them that
    // would look like movement.
    _previousScrollPositions[0] = _previousScrollPositions[1] = origin;
    content->setScrollRect(_cachedScrollRect);
}

double ScrollController::relative(double position, double left, double areaSize, double windowSize) const {
    // Gives 0 at the start of the area and 1 at its end: area 1000, window 400 and position 300
    // give 300 / 600 = 0.5. Values outside 0 to 1 mean that the window is past an edge.
    if (areaSize > windowSize) return (position - left) / (areaSize - windowSize);
    // Content that fits has no travel, and dividing by it would fail or flip the sign. Only the
    // start counts as inside; -1 and 2 merely mark the two sides outside.
    if (position == left) return 0;
    return position < left ? -1 : 2;
}

double ScrollController::relativeX() {
    auto area = contentRect();
    if (!area || !_cachedScrollRect) return 0;
    return relative(_cachedScrollPosition.x, area->x, area->width, _cachedScrollRect->width);
}

double ScrollController::relativeY() {
    auto area = contentRect();
    if (!area || !_cachedScrollRect) return 0;
    return relative(_cachedScrollPosition.y, area->y, area->height, _cachedScrollRect->height);
}

bool ScrollController::scrollingWithinContentArea() {
    const double rx = relativeX(), ry = relativeY();
    // Both axes must be inside. With no area or window both values are 0, which counts as inside.
    return rx >= 0 && rx <= 1 && ry >= 0 && ry <= 1;
}

// --- Jumps

void ScrollController::scrollToXY(double x, double y, bool animated) {
    if (animated) {
        startAnimatedScroll(x, y);
        return;
    }
    auto content = _content.lock();
    if (!content || !_cachedScrollRect) return;
    // The point is taken as given, with no clamping to the area. Rectangle, position and history
    // are set together, because other methods read each of them.
    _cachedScrollRect->x = x;
    _cachedScrollRect->y = y;
    _cachedScrollPosition = {x, y};
    _previousScrollPositions[0] = _previousScrollPositions[1] = _cachedScrollPosition;
    content->setScrollRect(_cachedScrollRect);
    updateBars();
}

void ScrollController::followContentShift(double dx, double dy) {
    _cachedContentBounds.reset();
    auto content = _content.lock();
    if (!content || !_cachedScrollRect || (dx == 0 && dy == 0)) return;
    const Point by{dx, dy};
    // All stored positions move by the same amount, so the distances between them, and the way
    // left to an animated target, stay the same. If 80 units appear above a window at y 200, it
    // goes to 280 and shows the same content.
    const auto moved = [&by](Point& p) { p = {p.x + by.x, p.y + by.y}; };
    _cachedScrollRect->x += dx;
    _cachedScrollRect->y += dy;
    moved(_cachedScrollPosition);
    moved(_previousScrollPositions[0]);
    moved(_previousScrollPositions[1]);
    moved(_forcedAnimatedScrollingTarget);
    content->setScrollRect(_cachedScrollRect);
    updateBars();
}

void ScrollController::scrollToOrigin(bool animated) {
    auto area = contentRect();
    if (!area) return;
    scrollToXY(area->x, area->y, animated);
}

void ScrollController::scrollToTop(bool animated) {
    auto area = contentRect();
    if (!area) return;
    scrollToXY(_cachedScrollPosition.x, area->y, animated);
}

void ScrollController::scrollToBottom(bool animated) {
    // Content may have grown since it was last measured, so the bottom is taken from fresh bounds
    // unless an area is stored.
    _cachedContentBounds.reset();
    auto area = contentRect();
    if (!area || !_cachedScrollRect) return;
    scrollToXY(_cachedScrollPosition.x, area->bottom() - _cachedScrollRect->height, animated);
}

void ScrollController::scrollToLeft(bool animated) {
    auto area = contentRect();
    if (!area) return;
    scrollToXY(area->x, _cachedScrollPosition.y, animated);
}

void ScrollController::scrollToRight(bool animated) {
    auto area = contentRect();
    if (!area || !_cachedScrollRect) return;
    scrollToXY(area->right() - _cachedScrollRect->width, _cachedScrollPosition.y, animated);
}

void ScrollController::startAnimatedScroll(double x, double y) {
    if (!registered()) return;
    _forcedAnimatedScrollingTarget = {x, y};
    // Each axis gets its own speed, without a sign, from distance / 150 with a cap of 8. 300 units
    // give 2 per ms; from 1200 units on the cap holds, so 3000 units need 375 ms.
    _forcedAnimatedScrollingSpeed = {
        std::min(FORCED_ANIMATED_SCROLLING_MAX_SPEED,
                 std::abs(x - _cachedScrollPosition.x) / FORCED_ANIMATED_SCROLLING_MIN_DURATION),
        std::min(FORCED_ANIMATED_SCROLLING_MAX_SPEED,
                 std::abs(y - _cachedScrollPosition.y) / FORCED_ANIMATED_SCROLLING_MIN_DURATION)};
    _forcedAnimatedScrolling = true;
    _timeOfLastFrame = now();
    joinFrameLoop();
}

// --- Paging

void ScrollController::managePaging() {
    if (!_pagingEnabled || !scrollingWithinContentArea() || _scrollingLockedForPaging) return;
    auto area = contentRect();
    if (!area || !_cachedScrollRect) return;
    // Locked before the page is set, as that can dispatch to listeners, and a second call must not
    // choose another page.
    _scrollingLockedForPaging = true;
    const double w = _cachedScrollRect->width, h = _cachedScrollRect->height;
    // Adding half a window before the floor picks the nearest page: with a window of 640, x 700
    // gives page 1 and x 970 gives page 2.
    double page[2] = {std::floor((_cachedScrollPosition.x - area->x + w / 2) / w),
                      std::floor((_cachedScrollPosition.y - area->y + h / 2) / h)};
    const double speed[2] = {_speed.x, _speed.y};
    const double current[2] = {_currentPage.x, _currentPage.y};
    // The last page on each axis that the content area holds.
    const double last[2] = {std::max(0.0, std::ceil(area->width / w) - 1), std::max(0.0, std::ceil(area->height / h) - 1)};
    for (int i = 0; i < 2; ++i) {
        // A flick turns the page even if the window has not gone halfway. When the nearest page
        // already differs from the current one, speed adds nothing, so one release does not skip a
        // page.
        if (speed[i] > 0 && page[i] == current[i]) page[i] += 1;
        else if (speed[i] < 0 && page[i] == current[i]) page[i] -= 1;
        page[i] = std::clamp(page[i], 0.0, last[i]);
    }
    setCurrentPageXY(page[0], page[1], true, true);
}

void ScrollController::setCurrentPage(const std::optional<Point>& page, bool animated, bool doDispatch) {
    // No page means no change and no scroll.
    if (page) setCurrentPageXY(page->x, page->y, animated, doDispatch);
}

void ScrollController::setCurrentPageXY(double pageX, double pageY, bool animated, bool doDispatch) {
    auto area = contentRect();
    if (!area || !_cachedScrollRect) return;
    // The same page sends no event but still scrolls below, which brings a window dragged partway
    // back to its page.
    if (pageX != _currentPage.x || pageY != _currentPage.y) {
        // Stored before the dispatch, so listeners read the new page.
        _currentPage = {pageX, pageY};
        if (doDispatch) {
            dispatchOwn(PAGE_CHANGE);
            // A listener may have unregistered the controller or changed the area, so both are
            // looked up again.
            if (!registered()) return;
            area = contentRect();
            if (!area || !_cachedScrollRect) return;
        }
    }
    // Uses the stored page rather than the arguments, so a change that a listener made through
    // currentPage() takes effect.
    scrollToXY(area->x + _currentPage.x * _cachedScrollRect->width, area->y + _currentPage.y * _cachedScrollRect->height,
               animated);
}

void ScrollController::scrollToPage(int position, bool animated) {
    Point page = _currentPage;
    // With both axes enabled, or neither, the position fits no single axis and is ignored; the
    // call then scrolls to the current page.
    if (_horizontalScrollingEnabled && !_verticalScrollingEnabled) page.x = position;
    else if (_verticalScrollingEnabled && !_horizontalScrollingEnabled) page.y = position;
    setCurrentPageXY(page.x, page.y, animated, true);
}

}  // namespace qx
