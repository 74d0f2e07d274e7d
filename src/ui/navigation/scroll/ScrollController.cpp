#include "ui/navigation/scroll/ScrollController.h"

#include <algorithm>
#include <cmath>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"
#include "ui/UIUtils.h"
#include "ui/navigation/IScreenChangeSource.h"
#include "ui/navigation/scroll/ContainerScrollBar.h"
#include "ui/navigation/scroll/JSScrollingEvent.h"

namespace qx {

namespace {

double now() { return static_cast<double>(Loop::current().now()); }

Rectangle truncated(const Rectangle& r) {
    return {std::trunc(r.x), std::trunc(r.y), std::trunc(r.width), std::trunc(r.height)};
}

double sign(double v) { return v < 0 ? -1 : 1; }

// Whether a position lies on a limit (a move computed as limit - position may miss it by
// rounding).
bool onLimit(double position, double limit) { return std::abs(position - limit) < 1e-9; }

}  // namespace

ScrollController::ScrollController() : _scaleRatio(UIUtils::widthScaleRatio) {
    for (const char* type : {SCROLL_POSITION_CHANGE, SCROLL_MOVE_STOP, MOTION_STOPPED, PAGE_CHANGE, FORCED_MOTION_STOPPED})
        _events.emplace_back(type, std::make_shared<Event>(type));
}

ScrollController::~ScrollController() { ScrollController::removeScrollControll(); }

void ScrollController::dispatchOwn(const char* type) {
    for (auto& [name, event] : _events) {
        if (name != type) continue;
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
    if (!_content.expired() || !_container.expired()) {
        Logger::deprecatedError("ScrollController - This controller is already in use.");
        return;
    }
    if (!content || !container) {
        Logger::deprecatedError("ScrollController - content and container can't be null.");
        return;
    }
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
    const double scale = UIUtils::getGlobalScale(content.get());
    if (scale == _contentScale) return;
    _contentScale = scale;
    setContentRect(contentRect(), false);
    setContainerViewport(_containerViewport);
    createBars();
}

void ScrollController::addPartnerScroller(ScrollController& partner) {
    _partnerScrollers.push_back({&partner, partner._life.guard()});
}

void ScrollController::removePartnerScroller(ScrollController& partner) {
    auto it = std::find_if(_partnerScrollers.begin(), _partnerScrollers.end(),
                           [&](const Partner& p) { return p.controller == &partner; });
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
    return Rectangle{0, 0, std::trunc(all.width), std::trunc(all.height)};
}

std::optional<Rectangle> ScrollController::contentBounds() {
    if (_content.expired()) return std::nullopt;
    if (!_cachedContentBounds) _cachedContentBounds = measureContent();
    return _cachedContentBounds;
}

std::optional<Rectangle> ScrollController::contentRect() {
    if (_content.expired()) return std::nullopt;
    if (_contentRect) return _contentRect;
    return contentBounds();
}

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
        _timeOfLastFrame = now();
        joinFrameLoop();
    } else if (_cachedScrollRect) {
        auto area = contentRect();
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
    const auto previous = containerViewport();
    _containerViewport = rect;
    if (_container.expired()) return;
    if (_contentRect) {
        auto viewport = containerViewport();
        _contentRect->width = std::max(_contentRect->width, viewport->width);
        _contentRect->height = std::max(_contentRect->height, viewport->height);
    }
    if ((!_cachedScrollRect || previous != containerViewport()) && !_content.expired()) makeWindow();
}

void ScrollController::makeWindow() {
    auto content = _content.lock();
    auto container = _container.lock();
    auto viewport = containerViewport();
    if (!content || !container || !viewport) return;
    const Point a = content->globalToLocal(container->localToGlobal(viewport->topLeft()));
    const Point b = content->globalToLocal(container->localToGlobal({viewport->right(), viewport->bottom()}));
    const auto area = contentRect();
    const Point origin = area ? area->topLeft() : Point{};
    _cachedScrollRect = Rectangle{origin.x, origin.y, std::trunc(b.x - a.x), std::trunc(b.y - a.y)};
    _cachedScrollPosition = origin;
    _previousScrollPositions[0] = _previousScrollPositions[1] = origin;
    content->setScrollRect(_cachedScrollRect);
}

double ScrollController::relative(double position, double left, double areaSize, double windowSize) const {
    if (areaSize > windowSize) return (position - left) / (areaSize - windowSize);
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
    _forcedAnimatedScrollingSpeed = {
        std::min(FORCED_ANIMATED_SCROLLING_MAX_SPEED,
                 std::abs(x - _cachedScrollPosition.x) / FORCED_ANIMATED_SCROLLING_MIN_DURATION),
        std::min(FORCED_ANIMATED_SCROLLING_MAX_SPEED,
                 std::abs(y - _cachedScrollPosition.y) / FORCED_ANIMATED_SCROLLING_MIN_DURATION)};
    _forcedAnimatedScrolling = true;
    _timeOfLastFrame = now();
    joinFrameLoop();
}

// --- Touch intake

void ScrollController::listenToPresses() {
    if (_pressListener.connected()) return;
    auto stage = UIUtils::stage();
    if (!stage) return;
    _pressListener = stage->addEventListener(MouseEvent::MOUSE_DOWN, [this](MouseEvent& e) { onPress(e); }, _life);
}

void ScrollController::pauseScrolling() {
    _pressListener.disconnect();
    stopListeningToTouch();
}

void ScrollController::resumeScrolling() {
    if (registered()) listenToPresses();
}

void ScrollController::stopListeningToTouch() {
    _moveListener.disconnect();
    _outListener.disconnect();
    _upListener.disconnect();
    _releaseOutsideListener.disconnect();
}

bool ScrollController::isOnWebBar(const Event& e) const {
    if (!_webVerticalScrollBar) return false;
    const auto* target = dynamic_cast<const DisplayObject*>(e.target());
    if (!target) return false;
    const auto& thumb = _webVerticalScrollBar->scrollBarThumb();
    const auto& track = _webVerticalScrollBar->track();
    for (const DisplayObject* o = target; o; o = o->parent())
        if (o == thumb.get() || o == track.get()) return true;
    return false;
}

void ScrollController::onPress(MouseEvent& e) {
    auto container = _container.lock();
    if (!container) return;
    if (DeviceUtil::isWeb() && isOnWebBar(e)) return;
    const Point p = e.stagePoint();
    if (_checkClickOutsideViewport) {
        if (!_horizontalScrollingEnabled) {
            // The viewport is in the container's coordinates, which a scaled screen sets apart
            // from the stage's.
            auto viewport = containerViewport();
            if (!viewport || !viewport->contains(container->globalToLocal(p))) return;
        } else if (!container->getBounds(nullptr).contains(p)) {
            return;
        }
    }
    if (_stopPropagation) e.stopImmediatePropagation();
    if (_scrollingLockedForPaging) return;
    _touchingScreen = true;
    _timeOfLastMouseDown = now();
    _previousFingerPosition = _currentFingerPosition = p;
    if (auto stage = UIUtils::stage()) {
        _moveListener = stage->addEventListener(MouseEvent::MOUSE_MOVE, [this](MouseEvent& m) { onMove(m); }, _life);
        _outListener = stage->addEventListener(MouseEvent::MOUSE_OUT, [this](MouseEvent& m) { onLeave(m); }, _life);
        _upListener = stage->addEventListener(MouseEvent::MOUSE_UP, [this](MouseEvent& m) { onRelease(m); }, _life);
        _releaseOutsideListener =
            stage->addEventListener(MouseEvent::RELEASE_OUTSIDE, [this](MouseEvent& m) { onLeave(m); }, _life);
    }
    joinFrameLoop();
}

void ScrollController::onMove(MouseEvent& e) {
    if (_stopPropagation) e.stopImmediatePropagation();
    _currentFingerPosition = e.stagePoint();
    _pendingTouch = true;
}

void ScrollController::onLeave(MouseEvent& e) {
    if (_stopPropagation) e.stopImmediatePropagation();
    auto container = _container.lock();
    if (!container) return;
    auto bounds = _mouseOutBounds.lock();
    const Rectangle area =
        (bounds ? bounds->getBounds(nullptr) : container->getBounds(nullptr)).inflated(_mouseOutShrinkX, _mouseOutShrinkY);
    if (e.type() == MouseEvent::RELEASE_OUTSIDE || !area.contains(e.stagePoint())) release(e.stagePoint());
}

void ScrollController::onRelease(MouseEvent& e) {
    if (_stopPropagation) e.stopImmediatePropagation();
    release(e.stagePoint());
}

void ScrollController::release(const Point& point) {
    _touchingScreen = false;
    stopListeningToTouch();
    if (_timeOfLastMouseDown > _timeOfLastFrame) {
        if (point == _currentFingerPosition) stopMovement();
        else frameStep();
        if (!registered()) return;
    }
    if (_pagingEnabled) {
        _pendingTouch = false;
        managePaging();
    }
    _totalDelta = 0;
    enableButtons();
    _scrollingOnHoldForPartners = true;
    for (auto& partner : _partnerScrollers)
        if (!partner.alive.expired()) partner.controller->_immediateStop = false;
}

// --- Frame loop

void ScrollController::joinFrameLoop() {
    if (_frameListener.connected()) return;
    auto container = _container.lock();
    if (!container) return;
    _frameListener = container->addEventListener(DisplayEventType::ENTER_FRAME, [this](Event& e) { onFrame(e); }, _life);
}

void ScrollController::leaveFrameLoop() { _frameListener.disconnect(); }

void ScrollController::onFrame(Event& e) {
    if (_stopPropagation) e.stopImmediatePropagation();
    frameStep();
}

void ScrollController::frameStep() {
    if (!_cachedScrollRect) return;
    const double clock = now();
    const double dt = clock - _timeOfLastFrame;
    if (dt == 0) return;
    _timeOfLastFrame = clock;
    if (_forcedAnimatedScrolling) animatedStep(dt);
    else if (_touchingScreen || _pendingTouch) fingerStep(dt);
    else freeStep(dt);
    if (!registered()) return;
    const bool resting = !_forcedAnimatedScrolling && !_touchingScreen && scrollingWithinContentArea() &&
                         _speed.x == 0 && _speed.y == 0;
    if (resting || _immediateStop) {
        _immediateStop = false;
        _scrollingLockedForPaging = false;
        leaveFrameLoop();
        fadeOutBars();
        dispatchOwn(MOTION_STOPPED);
    }
    if (auto container = _container.lock()) container->setMouseChildren(_speed.x == 0 && _speed.y == 0);
}

void ScrollController::fingerStep(double dt) {
    double dx = _horizontalScrollingEnabled ? (_previousFingerPosition.x - _currentFingerPosition.x) / _contentScale : 0;
    double dy = _verticalScrollingEnabled ? (_previousFingerPosition.y - _currentFingerPosition.y) / _contentScale : 0;
    const double rx = relativeX(), ry = relativeY();
    if (rx < 0 || rx > 1) dx *= BOUNCING_FINGER_SLOW_DOWN_COEF;
    if (ry < 0 || ry > 1) dy *= BOUNCING_FINGER_SLOW_DOWN_COEF;
    applyMovement(dx, dy, dt, SCROLLING_MAX_SPEED, SCROLLING_MAX_SPEED, false, true);
    _previousFingerPosition = _currentFingerPosition;
    _pendingTouch = false;
}

void ScrollController::freeStep(double dt) {
    auto area = contentRect();
    if (!area) return;
    bool stopping = false;
    double move[2];
    const double rel[2] = {relativeX(), relativeY()};
    const double lower[2] = {area->x, area->y};
    const double upper[2] = {area->right() - _cachedScrollRect->width, area->bottom() - _cachedScrollRect->height};
    const double position[2] = {_cachedScrollPosition.x, _cachedScrollPosition.y};
    const double p1[2] = {_previousScrollPositions[0].x, _previousScrollPositions[0].y};
    const double p2[2] = {_previousScrollPositions[1].x, _previousScrollPositions[1].y};
    for (int i = 0; i < 2; ++i) {
        const bool beyondLower = rel[i] < 0, beyondUpper = rel[i] > 1;
        double k = FREE_SCROLLING_FRICTION_COEF, s = 0, target = 0;
        if (beyondLower || beyondUpper) {
            k = 3;
            s = BOUNCING_SPRING_RATE;
            target = beyondLower ? lower[i] + 10 : upper[i] - 10;
        }
        double p = (p1[i] * (k / dt + 2 / (dt * dt)) - p2[i] / (dt * dt) + s * target) / (1 / (dt * dt) + k / dt + s);
        if (p1[i] < lower[i] && p > lower[i]) {
            p = lower[i];
            stopping = true;
        } else if (p1[i] > upper[i] && p < upper[i]) {
            p = upper[i];
            stopping = true;
        } else if (beyondLower || beyondUpper) {
            // The spring's last steps toward the edge are shorter than the minimum step; such a
            // step lands on the edge instead of being dropped, so the return completes.
            const double limit = beyondLower ? lower[i] : upper[i];
            const double step = p - position[i];
            if (std::abs(step) < SCROLLING_MIN_AMPLITUDE && step != 0 && sign(step) == sign(limit - position[i])) {
                p = limit;
                stopping = true;
            }
        }
        move[i] = p - position[i];
    }
    applyMovement(move[0], move[1], dt, SCROLLING_MAX_SPEED, SCROLLING_MAX_SPEED, stopping, true);
}

void ScrollController::animatedStep(double dt) {
    auto area = contentRect();
    if (!area) return;
    double remaining[2] = {_forcedAnimatedScrollingTarget.x - _cachedScrollPosition.x,
                           _forcedAnimatedScrollingTarget.y - _cachedScrollPosition.y};
    if (remaining[0] == 0 && remaining[1] == 0) {
        dispatchOwn(FORCED_MOTION_STOPPED);
        if (!registered()) return;
        stopMovement();
        _forcedAnimatedScrolling = false;
        return;
    }
    bool stopping = false;
    const double lower[2] = {area->x, area->y};
    const double upper[2] = {area->right() - _cachedScrollRect->width, area->bottom() - _cachedScrollRect->height};
    const double position[2] = {_cachedScrollPosition.x, _cachedScrollPosition.y};
    const double p1[2] = {_previousScrollPositions[0].x, _previousScrollPositions[0].y};
    double cap[2] = {_forcedAnimatedScrollingSpeed.x, _forcedAnimatedScrollingSpeed.y};
    for (int i = 0; i < 2; ++i) {
        if (p1[i] > lower[i] && position[i] + remaining[i] < lower[i]) {
            remaining[i] = lower[i] - position[i];
            stopping = true;
        } else if (p1[i] < upper[i] && position[i] + remaining[i] > upper[i]) {
            remaining[i] = upper[i] - position[i];
            stopping = true;
        }
        // An axis that had no distance at the start (a jump moved it since) goes straight to
        // its target, so the scroll can end.
        if (cap[i] == 0 && remaining[i] != 0) cap[i] = std::abs(remaining[i]) / dt;
    }
    applyMovement(remaining[0], remaining[1], dt, cap[0], cap[1], stopping, false);
}

void ScrollController::applyMovement(double dx, double dy, double dt, double capX, double capY, bool stopping,
                                     bool minimumStep) {
    if (_touchingScreen) {
        _totalDelta += std::sqrt(dx * dx + dy * dy);
        if (_totalDelta > MIN_THRESHOLD_FOR_DISABLING_BUTTONS && _buttonsEnabled) disableButtons();
        if (!_partnerScrollers.empty()) {
            if (_scrollingOnHoldForPartners) {
                const bool takeFinger = _totalDelta > MIN_THRESHOLD_WHEN_PARTNERS;
                dx = dy = 0;
                if (takeFinger) {
                    _scrollingOnHoldForPartners = false;
                    // A copy: a partner's handlers may change the list.
                    const auto partners = _partnerScrollers;
                    for (const auto& partner : partners) {
                        if (partner.alive.expired()) continue;
                        ScrollController& other = *partner.controller;
                        other.release(other._currentFingerPosition);
                        if (partner.alive.expired()) continue;
                        other.stopMovement();
                        other._immediateStop = true;
                    }
                    if (!registered()) return;
                }
            }
        }
    }
    if (minimumStep) {
        auto area = contentRect();
        const double lowerX = area ? area->x : 0, lowerY = area ? area->y : 0;
        const double upperX = area ? area->right() - _cachedScrollRect->width : 0;
        const double upperY = area ? area->bottom() - _cachedScrollRect->height : 0;
        const double x = _cachedScrollPosition.x + dx, y = _cachedScrollPosition.y + dy;
        if (std::abs(dx) < SCROLLING_MIN_AMPLITUDE && !onLimit(x, lowerX) && !onLimit(x, upperX)) dx = 0;
        if (std::abs(dy) < SCROLLING_MIN_AMPLITUDE && !onLimit(y, lowerY) && !onLimit(y, upperY)) dy = 0;
    }
    if (std::abs(dx / dt) > capX) dx = sign(dx) * capX * dt;
    if (std::abs(dy / dt) > capY) dy = sign(dy) * capY * dt;
    if ((dx != 0 || dy != 0) && _touchingScreen) fadeInBars();
    if (dx != 0 || dy != 0) shiftWindow(dx, dy);
    if (stopping) {
        stopMovement();
        if (!registered()) return;
    } else {
        _speed.x = 0.5 * (dx / dt + _speed.x);
        _speed.y = 0.5 * (dy / dt + _speed.y);
        if (std::abs(_speed.x) < SCROLLING_MIN_SPEED) _speed.x = 0;
        if (std::abs(_speed.y) < SCROLLING_MIN_SPEED) _speed.y = 0;
        _movementStopped = _speed.y == 0;
        _previousScrollPositions[1] = _previousScrollPositions[0];
        _previousScrollPositions[0] = _cachedScrollPosition;
    }
    updateBars();
    if (dx != 0 || dy != 0 || dx != _previousDelta.x || dy != _previousDelta.y) {
        _previousDelta = {dx, dy};
        dispatchOwn(SCROLL_POSITION_CHANGE);
        if (!registered()) return;
    }
    if (_movementStopped && !_touchingScreen) {
        enableButtons();
        _scrollingOnHoldForPartners = true;
    }
}

void ScrollController::shiftWindow(double dx, double dy) {
    auto content = _content.lock();
    if (!content || !_cachedScrollRect) return;
    double x = _cachedScrollRect->x + dx, y = _cachedScrollRect->y + dy;
    if (auto area = contentRect()) {
        for (double limit : {area->x, area->right() - _cachedScrollRect->width})
            if (onLimit(x, limit)) x = limit;
        for (double limit : {area->y, area->bottom() - _cachedScrollRect->height})
            if (onLimit(y, limit)) y = limit;
    }
    _cachedScrollRect->x = x;
    _cachedScrollRect->y = y;
    _cachedScrollPosition = _cachedScrollRect->topLeft();
    content->setScrollRect(_cachedScrollRect);
}

void ScrollController::stopMovement() {
    _movementStopped = true;
    _previousScrollPositions[0] = _previousScrollPositions[1] = _cachedScrollPosition;
    _speed = {};
    dispatchOwn(SCROLL_MOVE_STOP);
}

// --- Click blocker

void ScrollController::disableButtons() {
    _buttonsEnabled = false;
    auto container = _container.lock();
    if (!_addShapeToBlockCLickEvent || !container || !contentRect()) return;
    if (_blocker) UIUtils::removeFromParent(_blocker);
    _blocker = std::make_shared<Shape>();
    _blocker->graphics().beginFill(0, 0);
    _blocker->graphics().drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
    _blocker->graphics().endFill();
    container->addChild(_blocker);
}

void ScrollController::enableButtons() {
    _buttonsEnabled = true;
    if (!_blocker) return;
    UIUtils::removeFromParent(_blocker);
    _blocker.reset();
}

// --- Paging

void ScrollController::managePaging() {
    if (!_pagingEnabled || !scrollingWithinContentArea() || _scrollingLockedForPaging) return;
    auto area = contentRect();
    if (!area || !_cachedScrollRect) return;
    _scrollingLockedForPaging = true;
    const double w = _cachedScrollRect->width, h = _cachedScrollRect->height;
    double page[2] = {std::floor((_cachedScrollPosition.x - area->x + w / 2) / w),
                      std::floor((_cachedScrollPosition.y - area->y + h / 2) / h)};
    const double speed[2] = {_speed.x, _speed.y};
    const double current[2] = {_currentPage.x, _currentPage.y};
    // The last page on each axis that the content area holds.
    const double last[2] = {std::max(0.0, std::ceil(area->width / w) - 1), std::max(0.0, std::ceil(area->height / h) - 1)};
    for (int i = 0; i < 2; ++i) {
        if (speed[i] > 0 && page[i] == current[i]) page[i] += 1;
        else if (speed[i] < 0 && page[i] == current[i]) page[i] -= 1;
        page[i] = std::clamp(page[i], 0.0, last[i]);
    }
    setCurrentPageXY(page[0], page[1], true, true);
}

void ScrollController::setCurrentPage(const std::optional<Point>& page, bool animated, bool doDispatch) {
    if (page) setCurrentPageXY(page->x, page->y, animated, doDispatch);
}

void ScrollController::setCurrentPageXY(double pageX, double pageY, bool animated, bool doDispatch) {
    auto area = contentRect();
    if (!area || !_cachedScrollRect) return;
    if (pageX != _currentPage.x || pageY != _currentPage.y) {
        _currentPage = {pageX, pageY};
        if (doDispatch) {
            dispatchOwn(PAGE_CHANGE);
            if (!registered()) return;
            area = contentRect();
            if (!area || !_cachedScrollRect) return;
        }
    }
    scrollToXY(area->x + _currentPage.x * _cachedScrollRect->width, area->y + _currentPage.y * _cachedScrollRect->height,
               animated);
}

void ScrollController::scrollToPage(int position, bool animated) {
    Point page = _currentPage;
    if (_horizontalScrollingEnabled && !_verticalScrollingEnabled) page.x = position;
    else if (_verticalScrollingEnabled && !_horizontalScrollingEnabled) page.y = position;
    setCurrentPageXY(page.x, page.y, animated, true);
}

// --- Bars

void ScrollController::createBars() {
    UIUtils::removeFromParent(_verticalScrollBar);
    UIUtils::removeFromParent(_horizontalScrollBar);
    _verticalScrollBar = std::make_shared<Bitmap>(nullptr, true);
    _verticalScrollBar->setScaleX(_scaleRatio);
    _verticalScrollBar->setScaleY(_scaleRatio);
    _verticalScrollBar->setAlpha(0);
    _horizontalScrollBar = std::make_shared<Shape>();
    _horizontalScrollBar->setCacheAsBitmap(true);
    _horizontalScrollBar->setAlpha(0);
    _horizontalScrollBarLength = -1;
    _verticalFadingIn = _verticalFadingOut = _horizontalFadingIn = _horizontalFadingOut = false;
    if (DeviceUtil::isWeb() && _verticalScrollingEnabled && !_webVerticalScrollBar)
        _webVerticalScrollBar = std::make_shared<ContainerScrollBar>();
    updateBars();
}

void ScrollController::updateBars() {
    auto barContainer = _scrollBarContainer.lock();
    auto content = _content.lock();
    if (!barContainer || !content || !_cachedScrollRect || !_verticalScrollBar || !_horizontalScrollBar) return;
    const bool web = DeviceUtil::isWeb();
    if (!barContainer->contains(_verticalScrollBar)) barContainer->addChild(_verticalScrollBar);
    if (!barContainer->contains(_horizontalScrollBar)) barContainer->addChild(_horizontalScrollBar);
    if (web && _verticalScrollingEnabled && _webVerticalScrollBar && !barContainer->contains(_webVerticalScrollBar))
        barContainer->addChild(_webVerticalScrollBar);
    auto area = contentRect();
    auto viewport = containerViewport();
    if (!area || !viewport) return;
    const Rectangle& window = *_cachedScrollRect;
    const bool verticalVisible =
        !web && _verticalScrollingEnabled && _displayVerticalScrollbar && area->height > window.height;
    const bool horizontalVisible =
        !web && _horizontalScrollingEnabled && _displayHorizontalScrollbar && area->width > window.width;
    _verticalScrollBar->setVisible(verticalVisible);
    _horizontalScrollBar->setVisible(horizontalVisible);
    if (!_webVerticalScrollBar && !verticalVisible && !horizontalVisible) return;

    const double relX = relativeX(), relY = relativeY();
    const double rx = std::clamp(relX, 0.0, 1.0), ry = std::clamp(relY, 0.0, 1.0);
    auto length = [](double windowSize, double areaSize) {
        if (!(areaSize > 0)) return SCROLLBAR_MIN_LENGTH_WHEN_FREE;
        const double len = std::trunc(std::max(SCROLLBAR_MIN_LENGTH_WHEN_FREE, windowSize * windowSize / areaSize));
        return len == 0 ? SCROLLBAR_MIN_LENGTH_WHEN_FREE : len;
    };
    double verticalLength = length(window.height, area->height);
    double horizontalLength = length(window.width, area->width);
    const double overshootY = relY < 0 ? window.height * std::abs(relY) : relY > 1 ? window.height * (relY - 1) : 0;
    const double overshootX = relX < 0 ? window.width * std::abs(relX) : relX > 1 ? window.width * std::abs(relX - 1) : 0;
    if (overshootY != 0)
        verticalLength = std::trunc(std::max(SCROLLBAR_MIN_LENGTH_WHEN_BOUNCING, verticalLength - overshootY));
    if (overshootX != 0)
        horizontalLength = std::trunc(std::max(SCROLLBAR_MIN_LENGTH_WHEN_BOUNCING, horizontalLength - overshootX));

    if (_verticalScrollingEnabled &&
        (!_verticalScrollBarBitmapData || _verticalScrollBarBitmapData->height() != static_cast<int>(verticalLength))) {
        _verticalScrollBarBitmapData =
            std::make_shared<BitmapData>(static_cast<int>(SCROLLBAR_THICKNESS), static_cast<int>(verticalLength), true, 0);
        Shape drawing;
        drawing.graphics().beginFill(SCROLLBAR_COLOR, SCROLLBAR_ALPHA);
        drawing.graphics().drawRoundRect(0, 0, SCROLLBAR_THICKNESS, verticalLength, SCROLLBAR_CORNER_RADIUS,
                                         SCROLLBAR_CORNER_RADIUS);
        drawing.graphics().endFill();
        _verticalScrollBarBitmapData->draw(drawing);
    }
    if (_verticalScrollBar->bitmapData() != _verticalScrollBarBitmapData)
        _verticalScrollBar->setBitmapData(_verticalScrollBarBitmapData);
    if (_horizontalScrollingEnabled) {
        _horizontalScrollBar->setScaleX(content->scaleX());
        _horizontalScrollBar->setScaleY(content->scaleY());
        _horizontalScrollBar->setColorTransform(content->colorTransform());
        if (horizontalLength != _horizontalScrollBarLength) {
            _horizontalScrollBarLength = horizontalLength;
            auto& g = _horizontalScrollBar->graphics();
            g.clear();
            g.beginFill(SCROLLBAR_COLOR, SCROLLBAR_ALPHA);
            g.drawRoundRect(0, 0, horizontalLength, SCROLLBAR_THICKNESS, SCROLLBAR_CORNER_RADIUS, SCROLLBAR_CORNER_RADIUS);
            g.endFill();
        }
    }

    if (_webVerticalScrollBar) {
        auto& bar = *_webVerticalScrollBar;
        const auto& thumb = bar.scrollBarThumb();
        bar.setX(viewport->right() - bar.width());
        bar.setY(viewport->top() + _scrollBarVerticalPaddingTop - SCROLLBAR_PADDING);
        bar.track()->setHeight(viewport->height - _scrollBarVerticalPaddingBottom - _scrollBarVerticalPaddingTop +
                               SCROLLBAR_PADDING);
        moveWebThumb((viewport->height - thumb->height()) * ry);
        if (area->height > 0)
            thumb->setHeight(std::min(200.0, viewport->height / area->height * bar.track()->height()));
    }

    _verticalScrollBar->setX(viewport->right() - SCROLLBAR_THICKNESS * _scaleRatio - SCROLLBAR_SIDE_MARGIN);
    _verticalScrollBar->setY(std::trunc(
        _scrollBarVerticalPaddingTop + viewport->top() +
        (viewport->height - verticalLength * _verticalScrollBar->scaleY() - _scrollBarVerticalPaddingTop -
         ry * _scrollBarVerticalPaddingBottom) *
            ry));
    _horizontalScrollBar->setX(
        std::trunc(viewport->left() + (viewport->width - horizontalLength * _horizontalScrollBar->scaleX()) * rx));
    _horizontalScrollBar->setY(viewport->bottom() - SCROLLBAR_THICKNESS * _horizontalScrollBar->scaleY() -
                               SCROLLBAR_SIDE_MARGIN);
}

void ScrollController::fadeInBars() {
    if (!_verticalScrollBar || !_horizontalScrollBar) return;
    _verticalFadingOut = _horizontalFadingOut = false;
    auto fadeIn = [](const DisplayObjectPtr& bar, bool& fadingIn) {
        if (fadingIn) return;
        fadingIn = true;
        Tween::killTweensOf(bar);
        Tween::to(bar, SCROLLBAR_FADEIN_TIME / 1000, {{"alpha", 1}}, {.ease = "linear"});
    };
    fadeIn(_verticalScrollBar, _verticalFadingIn);
    fadeIn(_horizontalScrollBar, _horizontalFadingIn);
}

void ScrollController::fadeOutBars() {
    if (!_verticalScrollBar || !_horizontalScrollBar) return;
    _verticalFadingIn = _horizontalFadingIn = false;
    auto fadeOut = [](const DisplayObjectPtr& bar, bool& fadingOut) {
        if (fadingOut) return;
        fadingOut = true;
        Tween::to(bar, SCROLLBAR_FADEOUT_TIME / 1000, {{"alpha", 0}},
                  {.delay = SCROLLBAR_FADEOUT_DELAY / 1000, .ease = "linear"});
    };
    if (_verticalScrollingEnabled) fadeOut(_verticalScrollBar, _verticalFadingOut);
    if (_horizontalScrollingEnabled) fadeOut(_horizontalScrollBar, _horizontalFadingOut);
}

void ScrollController::hideWebControls() {
    if (_webVerticalScrollBar) _webVerticalScrollBar->setVisible(false);
}

void ScrollController::showWebControls() {
    if (_webVerticalScrollBar) _webVerticalScrollBar->setVisible(true);
}

void ScrollController::readjustWebVerticalScrollBar() {
    auto viewport = containerViewport();
    auto area = contentRect();
    if (!_webVerticalScrollBar || !viewport || !area) return;
    const auto& thumb = _webVerticalScrollBar->scrollBarThumb();
    const auto& track = _webVerticalScrollBar->track();
    track->setHeight(viewport->height - _scrollBarVerticalPaddingBottom);
    thumb->setY((viewport->height - thumb->height()) * std::clamp(relativeY(), 0.0, 1.0));
    if (area->height > 0) thumb->setHeight(std::min(200.0, viewport->height / area->height * track->height()));
}

void ScrollController::moveWebThumb(double y) {
    auto viewport = containerViewport();
    if (!viewport || !_webVerticalScrollBar) return;
    const auto& thumb = _webVerticalScrollBar->scrollBarThumb();
    const double highest = viewport->height - _scrollBarVerticalPaddingBottom - thumb->height();
    thumb->setY(y > highest ? highest : y < 0 ? 0 : y);
}

void ScrollController::scrollFromWebThumb() {
    auto content = _content.lock();
    auto area = contentRect();
    auto viewport = containerViewport();
    if (!content || !area || !_cachedScrollRect || !viewport || !_webVerticalScrollBar) return;
    const auto& thumb = _webVerticalScrollBar->scrollBarThumb();
    const double travel = viewport->height - thumb->height() - SCROLLBAR_PADDING - _scrollBarVerticalPaddingBottom;
    const double ratio = travel > 0 ? std::clamp(thumb->y() / travel, 0.0, 1.0) : 0;
    _cachedScrollRect->y = ratio * (area->bottom() - _cachedScrollRect->height);
    _cachedScrollPosition = _cachedScrollRect->topLeft();
    content->setScrollRect(_cachedScrollRect);
    dispatchOwn(SCROLL_POSITION_CHANGE);
}

void ScrollController::onWebScroll(Event& e) {
    if (!_webVerticalScrollBar) return;
    auto* wheel = dynamic_cast<JSScrollingEvent*>(&e);
    const double delta = wheel ? wheel->delta() : 0;
    moveWebThumb(_webVerticalScrollBar->scrollBarThumb()->y() - 3 * delta);
    scrollFromWebThumb();
    e.stopImmediatePropagation();
    e.preventDefault();
    _webFadeOut = Loop::current().setTimeout(static_cast<TimeMs>(SCROLLBAR_FADEOUT_DELAY), [this] { fadeOutBars(); });
    dispatchOwn(SCROLL_POSITION_CHANGE);
}

void ScrollController::listenToThumb() {
    if (!_webVerticalScrollBar) return;
    _thumbPressListener = _webVerticalScrollBar->scrollBarThumb()->addEventListener(
        MouseEvent::MOUSE_DOWN, [this](MouseEvent& e) { onThumbPress(e); }, _life);
}

void ScrollController::onThumbPress(MouseEvent& e) {
    auto stage = UIUtils::stage();
    if (!_webVerticalScrollBar || !stage) return;
    _webVerticalScrollBar->showThumbLook(ContainerScrollBar::ROLLOVER);
    _firstTouchY = e.stageY();
    _initialScrollY = _webVerticalScrollBar->scrollBarThumb()->y();
    _thumbPressListener.disconnect();
    _thumbMoveListener =
        stage->addEventListener(MouseEvent::MOUSE_MOVE, [this](MouseEvent& m) { onThumbMove(m); }, _life);
    _thumbReleaseListener =
        stage->addEventListener(MouseEvent::MOUSE_UP, [this](MouseEvent& m) { onThumbRelease(m); }, _life);
}

void ScrollController::onThumbMove(MouseEvent& e) {
    if (!_webVerticalScrollBar) return;
    const auto& thumb = _webVerticalScrollBar->scrollBarThumb();
    const double distance =
        (thumb->globalToLocal(e.stagePoint()).y - thumb->globalToLocal({e.stageX(), _firstTouchY}).y) * thumb->scaleY();
    moveWebThumb(_initialScrollY + distance);
    scrollFromWebThumb();
}

void ScrollController::onThumbRelease(MouseEvent&) {
    if (!_webVerticalScrollBar) return;
    _webVerticalScrollBar->showThumbLook(ContainerScrollBar::NORMAL);
    _thumbMoveListener.disconnect();
    _thumbReleaseListener.disconnect();
    listenToThumb();
}

}  // namespace qx
