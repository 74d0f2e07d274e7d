// The scroll controller's touch intake and frame loop: presses, drags and releases, the motion they
// give, and the click blocker while it lasts.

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
#include "ui/navigation/scroll/ScrollControllerHelpers.h"

namespace qx {

namespace {

using scroll_helpers::now;

// Turns presses, drags and releases into scrolling, one frame at a time. onPress connects the
// touch listeners and joins the frame loop; onMove merely records the finger, and frameStep picks
// the animated, finger or free step. Each of these computes a move and hands it to applyMovement,
// which limits it, shifts the scroll rect, updates speed and position history, and dispatches
// events. That history carries the motion on after the release, until speed is zero inside the
// content and the loop is left. Handlers may unregister the controller, so registered() is checked
// after steps that dispatch.
double sign(double v) { return v < 0 ? -1 : 1; }

// Whether a position lies on a limit (a move computed as limit - position may miss it by
// rounding).
bool onLimit(double position, double limit) { return std::abs(position - limit) < 1e-9; }

}  // namespace

// Can be called repeatedly, since a connected listener is kept. Without a stage nothing is
// connected, and a later call has to do it.
void ScrollController::listenToPresses() {
    if (_pressListener.connected()) return;
    auto stage = UIUtils::stage();
    if (!stage) return;
    _pressListener = stage->addEventListener(MouseEvent::MOUSE_DOWN, [this](MouseEvent& e) { onPress(e); }, _life);
}

// The frame listener stays connected, so a free motion already under way still runs to its end.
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
    // The event's target may be a child of the thumb or track, so the whole parent chain is
    // searched.
    for (const DisplayObject* o = target; o; o = o->parent())
        if (o == thumb.get() || o == track.get()) return true;
    return false;
}

void ScrollController::onPress(MouseEvent& e) {
    auto container = _container.lock();
    if (!container) return;
    // The thumb has its own press handler; taking the press here too would drag the content
    // against it.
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
    // Propagation is stopped after the tests above, so a press outside the viewport or on the web
    // bar still reaches other listeners.
    if (_stopPropagation) e.stopImmediatePropagation();
    if (_scrollingLockedForPaging) return;
    _touchingScreen = true;
    _timeOfLastMouseDown = now();
    // Both positions start at the press, so the first step has no distance left over from an
    // earlier touch.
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

// Records the finger without moving anything, so several moves between two frames become one step.
// The pending flag lets the next frame still apply the last move if the finger has been lifted by
// then.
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
    // Leaving some object isn't enough to end the touch: the pointer must be outside the adjusted
    // bounds. A release outside ends it wherever it happens.
    if (e.type() == MouseEvent::RELEASE_OUTSIDE || !area.contains(e.stagePoint())) release(e.stagePoint());
}

void ScrollController::onRelease(MouseEvent& e) {
    if (_stopPropagation) e.stopImmediatePropagation();
    release(e.stagePoint());
}

void ScrollController::release(const Point& point) {
    _touchingScreen = false;
    stopListeningToTouch();
    // No frame has run since the press, so the loop hasn't yet handled this touch. Lifting at the
    // last recorded point, as a tap does, stops a motion still under way; any other point runs a
    // step at once.
    if (_timeOfLastMouseDown > _timeOfLastFrame) {
        if (point == _currentFingerPosition) stopMovement();
        else frameStep();
        if (!registered()) return;
    }
    if (_pagingEnabled) {
        _pendingTouch = false;
        managePaging();
    }
    // The next touch starts from zero distance and has to pass the partner threshold again before
    // it scrolls.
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
    // The steps divide by dt, and release can call this in the same clock tick as a frame.
    if (dt == 0) return;
    _timeOfLastFrame = clock;
    if (_forcedAnimatedScrolling) animatedStep(dt);
    else if (_touchingScreen || _pendingTouch) fingerStep(dt);
    else freeStep(dt);
    if (!registered()) return;
    // Zero speed isn't enough for rest: content held past an edge still has to spring back, so the
    // position must be inside the content area too. An immediate stop skips these conditions.
    const bool resting = !_forcedAnimatedScrolling && !_touchingScreen && scrollingWithinContentArea() &&
                         _speed.x == 0 && _speed.y == 0;
    if (resting || _immediateStop) {
        _immediateStop = false;
        _scrollingLockedForPaging = false;
        leaveFrameLoop();
        fadeOutBars();
        dispatchOwn(MOTION_STOPPED);
    }
    // While the content moves its children get no mouse events, so a press meant to stop it
    // doesn't also hit a button.
    if (auto container = _container.lock()) container->setMouseChildren(_speed.x == 0 && _speed.y == 0);
}

void ScrollController::fingerStep(double dt) {
    // The window moves against the finger: a finger going from y 300 to 280 at a content scale of
    // 2 gives dy = 10, which scrolls further down.
    double dx = _horizontalScrollingEnabled ? (_previousFingerPosition.x - _currentFingerPosition.x) / _contentScale : 0;
    double dy = _verticalScrollingEnabled ? (_previousFingerPosition.y - _currentFingerPosition.y) / _contentScale : 0;
    const double rx = relativeX(), ry = relativeY();
    if (rx < 0 || rx > 1) dx *= BOUNCING_FINGER_SLOW_DOWN_COEF;
    if (ry < 0 || ry > 1) dy *= BOUNCING_FINGER_SLOW_DOWN_COEF;
    applyMovement(dx, dy, dt, SCROLLING_MAX_SPEED, SCROLLING_MAX_SPEED, false, true);
    _previousFingerPosition = _currentFingerPosition;
    _pendingTouch = false;
}

// Continues the motion from the last two positions, solving each axis for the next position p
// under friction k and, past an edge, a spring s.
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
            // The spring aims 10 units inside the edge. Aimed at the edge itself it would slow
            // down as it came near; this way it crosses the edge, and the tests below stop it
            // there.
            target = beyondLower ? lower[i] + 10 : upper[i] - 10;
        }
        // This is acceleration + k * velocity + s * (p - target) = 0 with differences over dt,
        // solved for p. Without the spring the step becomes (p1 - p2) / (1 + k * dt): positions
        // 100 and then 110 with k * dt = 0.25 give a step of 8, so p = 118.
        double p = (p1[i] * (k / dt + 2 / (dt * dt)) - p2[i] / (dt * dt) + s * target) / (1 / (dt * dt) + k / dt + s);
        // A return from outside that would pass the edge is cut off on it: from -4 with a lower
        // limit of 0, a computed 3 becomes 0. The stopping flag is shared, so it ends the speed of
        // both axes.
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
        // The move counts from the current position, which isn't the same as p1 if something else
        // has shifted the content since the last step.
        move[i] = p - position[i];
    }
    applyMovement(move[0], move[1], dt, SCROLLING_MAX_SPEED, SCROLLING_MAX_SPEED, stopping, true);
}

void ScrollController::animatedStep(double dt) {
    auto area = contentRect();
    if (!area) return;
    double remaining[2] = {_forcedAnimatedScrollingTarget.x - _cachedScrollPosition.x,
                           _forcedAnimatedScrollingTarget.y - _cachedScrollPosition.y};
    // Arrival is noticed on the frame after the last move. Listeners hear of it while the forced
    // flag is still set, and may unregister the controller.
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
    // The whole remaining distance is passed and the speed cap cuts it to one frame's share. With
    // 200 left, a cap of 2 and a dt of 16, the step is 32; the last one is shorter and lands on
    // the target. The minimum step is off, as it could drop that last piece.
    applyMovement(remaining[0], remaining[1], dt, cap[0], cap[1], stopping, false);
}

void ScrollController::applyMovement(double dx, double dy, double dt, double capX, double capY, bool stopping,
                                     bool minimumStep) {
    if (_touchingScreen) {
        // The distance is added up before the hold below clears dx and dy; otherwise a held
        // controller could not reach the partner threshold.
        _totalDelta += std::sqrt(dx * dx + dy * dy);
        if (_totalDelta > MIN_THRESHOLD_FOR_DISABLING_BUTTONS && _buttonsEnabled) disableButtons();
        if (!_partnerScrollers.empty()) {
            if (_scrollingOnHoldForPartners) {
                const bool takeFinger = _totalDelta > MIN_THRESHOLD_WHEN_PARTNERS;
                // The step that passes the threshold is dropped as well, so the content starts to
                // follow with the next one.
                dx = dy = 0;
                if (takeFinger) {
                    _scrollingOnHoldForPartners = false;
                    // A copy: a partner's handlers may change the list.
                    const auto partners = _partnerScrollers;
                    for (const auto& partner : partners) {
                        if (partner.alive.expired()) continue;
                        ScrollController& other = *partner.controller;
                        other.release(other._currentFingerPosition);
                        // The release can run handlers that destroy the partner, so it is checked
                        // again before further use.
                        if (partner.alive.expired()) continue;
                        other.stopMovement();
                        // Set after the release, because a frame step run inside it would use the
                        // flag up.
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
        // Tiny steps are dropped so that slow motion dies out, except for one that lands on a
        // limit, which completes a return to the edge.
        if (std::abs(dx) < SCROLLING_MIN_AMPLITUDE && !onLimit(x, lowerX) && !onLimit(x, upperX)) dx = 0;
        if (std::abs(dy) < SCROLLING_MIN_AMPLITUDE && !onLimit(y, lowerY) && !onLimit(y, upperY)) dy = 0;
    }
    // A move of 100 in 16 ms is a speed of 6.25; with a cap of 5 it is cut to 5 * 16 = 80.
    if (std::abs(dx / dt) > capX) dx = sign(dx) * capX * dt;
    if (std::abs(dy / dt) > capY) dy = sign(dy) * capY * dt;
    if ((dx != 0 || dy != 0) && _touchingScreen) fadeInBars();
    // The shift comes before the stop and the history below, as both record the new position.
    if (dx != 0 || dy != 0) shiftWindow(dx, dy);
    if (stopping) {
        stopMovement();
        if (!registered()) return;
    } else {
        // Averaging smooths uneven frames: from rest, two moves of 32 in 16 ms each give speeds of
        // 1 and then 1.5. Without movement the speed halves per frame until it falls under the
        // minimum and becomes 0, which frameStep needs for rest.
        _speed.x = 0.5 * (dx / dt + _speed.x);
        _speed.y = 0.5 * (dy / dt + _speed.y);
        if (std::abs(_speed.x) < SCROLLING_MIN_SPEED) _speed.x = 0;
        if (std::abs(_speed.y) < SCROLLING_MIN_SPEED) _speed.y = 0;
        _movementStopped = _speed.y == 0;
        // The older entry is filled first, before the newer one is overwritten; freeStep reads its
        // speed from their difference.
        _previousScrollPositions[1] = _previousScrollPositions[0];
        _previousScrollPositions[0] = _cachedScrollPosition;
    }
    updateBars();
    // A step of zero is still reported once after a real one, so listeners see the motion end;
    // further equal zero steps are silent.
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

// Moves the scroll rect without clamping it, since the bounce needs positions past the edges. A
// result within rounding distance of a limit is set to that limit exactly, so that freeStep's
// strict comparisons don't take it for an overshoot.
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

// Equal history entries make the next free step zero inside the content. The frame loop isn't left
// here; frameStep does that once it finds the controller at rest.
void ScrollController::stopMovement() {
    _movementStopped = true;
    _previousScrollPositions[0] = _previousScrollPositions[1] = _cachedScrollPosition;
    _speed = {};
    dispatchOwn(SCROLL_MOVE_STOP);
}

// --- Click blocker

void ScrollController::disableButtons() {
    // Set even when no blocker gets made, so applyMovement doesn't call this again on each step of
    // the drag.
    _buttonsEnabled = false;
    auto container = _container.lock();
    if (!_addShapeToBlockCLickEvent || !container || !contentRect()) return;
    if (_blocker) UIUtils::removeFromParent(_blocker);
    _blocker = std::make_shared<Shape>();
    // The fill is fully transparent: the shape is there to lie over the container's other children
    // and take their clicks, not to be seen.
    _blocker->graphics().beginFill(0, 0);
    _blocker->graphics().drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
    _blocker->graphics().endFill();
    container->addChild(_blocker);
}

// Can be called when nothing is blocked, as release and applyMovement do; it then just sets the
// flag.
void ScrollController::enableButtons() {
    _buttonsEnabled = true;
    if (!_blocker) return;
    UIUtils::removeFromParent(_blocker);
    _blocker.reset();
}

}  // namespace qx
