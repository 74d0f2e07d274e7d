// The scroll controller's bars: the scroll bars drawn, faded and moved with the content, and the
// web bar's thumb.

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

// Draws the scroll bars and keeps their length, place and opacity in step with the scrolled
// content. updateBars derives them from the content area, the viewport and the cached scroll rect,
// while fadeInBars and fadeOutBars tween their alpha. On the web a bar with a thumb is used
// instead, and control also runs the other way: a drag or wheel event places the thumb through
// moveWebThumb, then scrollFromWebThumb turns that place into a scroll rect. createBars has to run
// first, since updateBars and the fades return while the bars are null and listenToThumb needs the
// web bar.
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
    // The new shape is empty, so the remembered length must match no real one; otherwise
    // updateBars could find it unchanged and skip the drawing.
    _horizontalScrollBarLength = -1;
    // The flags described tweens on the old bars. A fading-in flag left true would make fadeInBars
    // skip the new bars and leave them at alpha 0.
    _verticalFadingIn = _verticalFadingOut = _horizontalFadingIn = _horizontalFadingOut = false;
    // An existing web bar is kept, and with it the press listener that listenToThumb put on its
    // thumb.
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
    // The web bar still needs its layout when both drawn bars are hidden, so its presence prevents
    // this early return.
    if (!_webVerticalScrollBar && !verticalVisible && !horizontalVisible) return;

    // The raw ratios go below 0 or above 1 while the content is pulled past an edge, and they give
    // the overshoot. The clamped copies place the bars, which therefore stay inside the viewport.
    const double relX = relativeX(), relY = relativeY();
    const double rx = std::clamp(relX, 0.0, 1.0), ry = std::clamp(relY, 0.0, 1.0);
    // A bar takes the same share of the window as the window takes of the content: a window of 400
    // over an area of 1600 gives 400 * 400 / 1600 = 100, unless the free minimum is larger. An
    // empty area would divide by zero and gets the minimum.
    auto length = [](double windowSize, double areaSize) {
        if (!(areaSize > 0)) return SCROLLBAR_MIN_LENGTH_WHEN_FREE;
        const double len = std::trunc(std::max(SCROLLBAR_MIN_LENGTH_WHEN_FREE, windowSize * windowSize / areaSize));
        return len == 0 ? SCROLLBAR_MIN_LENGTH_WHEN_FREE : len;
    };
    double verticalLength = length(window.height, area->height);
    double horizontalLength = length(window.width, area->width);
    // The overshoot is a share of the window: with a window of 400, ratios of -0.1 and 1.1 both
    // give 40, so a bar of 100 shrinks to 60 unless the bouncing minimum is larger.
    const double overshootY = relY < 0 ? window.height * std::abs(relY) : relY > 1 ? window.height * (relY - 1) : 0;
    const double overshootX = relX < 0 ? window.width * std::abs(relX) : relX > 1 ? window.width * std::abs(relX - 1) : 0;
    if (overshootY != 0)
        verticalLength = std::trunc(std::max(SCROLLBAR_MIN_LENGTH_WHEN_BOUNCING, verticalLength - overshootY));
    if (overshootX != 0)
        horizontalLength = std::trunc(std::max(SCROLLBAR_MIN_LENGTH_WHEN_BOUNCING, horizontalLength - overshootX));

    // Lengths are truncated to whole pixels, so the bitmap is drawn again when the height really
    // changes and not on each scroll step.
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
    // This stands outside the redraw because createBars makes a new Bitmap while the bitmap data
    // is kept; the data may fit already and still have to be attached.
    if (_verticalScrollBar->bitmapData() != _verticalScrollBarBitmapData)
        _verticalScrollBar->setBitmapData(_verticalScrollBarBitmapData);
    if (_horizontalScrollingEnabled) {
        _horizontalScrollBar->setScaleX(content->scaleX());
        _horizontalScrollBar->setScaleY(content->scaleY());
        _horizontalScrollBar->setColorTransform(content->colorTransform());
        // The shape is redrawn for a new length alone. Scale and colour transform are copied from
        // the content on each update, as they can change without the length.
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
    // At ratio 0 the bar starts below the top padding, and at ratio 1 it ends above the bottom
    // padding. With a viewport of 400 at 0, an unscaled bar of 100 and paddings of 20 and 30, y
    // goes from 20 to 20 + (400 - 100 - 20 - 30) = 270, so the lower end reaches 370.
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

// May be called on each step of a drag: the flag stays set until fadeOutBars clears it, so a
// running or finished fade-in isn't started again. Killing the tweens first also drops a fade-out
// that is still waiting for its delay, which would otherwise hide the bar during the drag.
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
        // Tween is given seconds, whereas the constants are in milliseconds; onWebScroll passes
        // the same delay to setTimeout undivided.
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

// Refits the web bar's track and thumb alone, without moving the bar itself or touching the drawn
// bars. With a viewport of 400, an area of 1600 and a track of 370, the thumb becomes 0.25 * 370 =
// 92.5 high; 200 is the upper limit.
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
    // The thumb's lower end stops at the bottom padding: a viewport of 400, a padding of 30 and a
    // thumb of 100 allow y up to 270.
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
    // The travel differs from moveWebThumb's limit by SCROLLBAR_PADDING, so the quotient can leave
    // the range and is clamped. With no travel left, the content goes to the top and nothing is
    // divided by zero.
    const double ratio = travel > 0 ? std::clamp(thumb->y() / travel, 0.0, 1.0) : 0;
    // With an area ending at 1600 and a window of 400, a ratio of 0.5 scrolls to 0.5 * 1200 = 600.
    _cachedScrollRect->y = ratio * (area->bottom() - _cachedScrollRect->height);
    _cachedScrollPosition = _cachedScrollRect->topLeft();
    content->setScrollRect(_cachedScrollRect);
    dispatchOwn(SCROLL_POSITION_CHANGE);
}

void ScrollController::onWebScroll(Event& e) {
    if (!_webVerticalScrollBar) return;
    auto* wheel = dynamic_cast<JSScrollingEvent*>(&e);
    const double delta = wheel ? wheel->delta() : 0;
    // A positive delta moves the thumb up by three units per step: from 50, a delta of 2 leads to
    // 44. An event of another type counts as 0 and leaves the thumb's place to moveWebThumb's
    // limits.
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
    // The press listener is dropped for the length of the drag, and onThumbRelease puts it back
    // through listenToThumb. Move and release are heard on the stage, so the drag goes on when the
    // pointer leaves the thumb.
    _thumbPressListener.disconnect();
    _thumbMoveListener =
        stage->addEventListener(MouseEvent::MOUSE_MOVE, [this](MouseEvent& m) { onThumbMove(m); }, _life);
    _thumbReleaseListener =
        stage->addEventListener(MouseEvent::MOUSE_UP, [this](MouseEvent& m) { onThumbRelease(m); }, _life);
}

void ScrollController::onThumbMove(MouseEvent& e) {
    if (!_webVerticalScrollBar) return;
    const auto& thumb = _webVerticalScrollBar->scrollBarThumb();
    // Both points are converted with the thumb where it now stands, so its own place cancels out;
    // scaleY then turns thumb units into its parent's. The distance counts from the press and is
    // added to the y saved there, so rounding doesn't build up from move to move.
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
