/*
 * Puts an arrow at each end of a row's viewport and scrolls the row while the mouse rests on one.
 * Entering the strip shows the arrows that have room to scroll; hovering over an arrow starts a
 * timer, and its ticks move the scroller, bring back the opposite arrow and hide the one whose end
 * is reached. Each arrow's hover listeners have their own lifetime, so hiding one arrow leaves the
 * other working.
 */
#include "shop/playlists/WebHScrollControl.h"

#include <algorithm>

#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/tween/Tween.h"
#include "ui/navigation/scroll/ScrollController.h"

namespace qx {

WebHScrollControl::WebHScrollControl(std::shared_ptr<ScrollController> scroller) : _scroller(std::move(scroller)) {
    // The viewport is read once, so the arrows keep the place and height they get here. Without a
    // scroller or viewport both sizes are 0.
    const auto viewport = _scroller ? _scroller->containerViewport() : std::nullopt;
    const double width = viewport ? viewport->width : 0;
    const double height = viewport ? viewport->height : 0;
    _left = makeArrow("ArrowLeft", height);
    _right = makeArrow("ArrowRight", height);
    _right->setX(width - ARROW_WIDTH);
    addChild(_left);
    addChild(_right);
}

WebHScrollControl::~WebHScrollControl() { destroy(); }

std::shared_ptr<Sprite> WebHScrollControl::makeArrow(const char* linkage, double height) {
    auto arrow = std::make_shared<Sprite>();
    auto panel = std::make_shared<Shape>();
    panel->graphics().beginFill(0xFFFFFF, 0.9);
    panel->graphics().drawRect(0, 0, ARROW_WIDTH, height);
    panel->graphics().endFill();
    arrow->addChild(panel);
    if (MovieClipPtr art = ClipLibrary::instance().create(linkage)) {
        art->stop();
        // The art takes a quarter of the row's height but at least 50: a height of 300 gives 75,
        // and 120 gives 50. Scaling comes before centring, which uses the scaled size.
        const double artHeight = std::max(height / 4, 50.0);
        if (art->height() > 0) {
            const double ratio = artHeight / art->height();
            art->setScaleX(ratio);
            art->setScaleY(ratio);
        }
        art->setX((ARROW_WIDTH - art->width()) / 2);
        art->setY((height - art->height()) / 2);
        art->setColorTransform(ColorTransform::tint(ARROW_TINT, 1));
        arrow->addChild(art);
    }
    arrow->setVisible(false);
    return arrow;
}

double WebHScrollControl::maxScroll() const {
    if (!_scroller) return 0;
    const auto content = _scroller->contentRect();
    const auto viewport = _scroller->containerViewport();
    // Content 1000 wide in a viewport of 600 can scroll by 400; content that fits gives 0, so no
    // right arrow shows at position 0.
    return content && viewport ? std::max(0.0, content->width - viewport->width) : 0;
}

void WebHScrollControl::onStripOver() {
    if (!_scroller) return;
    const double x = _scroller->scrollPosition().x;
    showArrow(_left, x > 0);
    showArrow(_right, x < maxScroll());
}

void WebHScrollControl::onStripOut() {
    for (const auto& arrow : {_left, _right}) {
        // Leaving the strip hides the arrows at once, so a fade still running is dropped first.
        Tween::killTweensOf(arrow);
        arrow->setVisible(false);
    }
    _leftLife.end();
    _rightLife.end();
}

void WebHScrollControl::showArrow(const std::shared_ptr<Sprite>& arrow, bool show) {
    Lifetime& life = arrow == _left ? _leftLife : _rightLife;
    // An arrow that is already visible is left alone when asked to show, so the calls from each
    // tick neither restart its fade nor add its listeners twice.
    if (show == arrow->visible()) return;
    Tween::killTweensOf(arrow);
    if (show) {
        arrow->setVisible(true);
        arrow->setAlpha(0);
        Tween::to(arrow, FADE, {{"alpha", 1}}, {.owner = _life.guard()});
        const int direction = arrow == _left ? -1 : 1;
        arrow->addEventListener(MouseEvent::MOUSE_OVER, [this, direction] { startScrolling(direction); }, life);
        arrow->addEventListener(MouseEvent::MOUSE_OUT, [this] { stopScrolling(); }, life);
    } else {
        // The listeners end as the fade begins, so a disappearing arrow cannot start scrolling.
        life.end();
        // The weak pointer keeps the callback from holding the arrow alive after its owner is
        // gone.
        std::weak_ptr<Sprite> weak = arrow;
        Tween::to(arrow, FADE, {{"alpha", 0}}, {.owner = _life.guard(), .onComplete = [weak] {
                      if (auto a = weak.lock()) a->setVisible(false);
                  }});
    }
}

void WebHScrollControl::startScrolling(int direction) {
    _direction = direction;
    // An earlier interval is cancelled first, so two timers never move the row together.
    _timer.cancel();
    _timer = Loop::current().setInterval(TICK_MS, [this] { tick(); });
}

void WebHScrollControl::stopScrolling() { _timer.cancel(); }

void WebHScrollControl::tick() {
    if (!_scroller) return stopScrolling();
    const double m = maxScroll();
    double x = _scroller->scrollPosition().x;
    if (_direction < 0) {
        x -= STEP;
        showArrow(_right, true);
        // A move that ends within one step of the edge goes all the way. Leftwards, 55 becomes 25
        // and then 0; rightwards with a maximum of 400, 345 becomes 375 and then 400.
        if (x <= STEP) x = 0;
    } else if (_direction > 0) {
        x += STEP;
        showArrow(_left, true);
        if (x >= m - STEP) x = m;
    }
    if (x <= 0 || x >= m) {
        // The timer must stop here, because hiding the arrow ends the mouse-out listener that
        // would otherwise stop it.
        stopScrolling();
        showArrow(x <= 0 ? _left : _right, false);
    }
    _scroller->scrollToXY(x, _scroller->scrollPosition().y, false);
}

void WebHScrollControl::destroy() {
    _timer.cancel();
    _life.end();
    _leftLife.end();
    _rightLife.end();
    if (_left) Tween::killTweensOf(_left);
    if (_right) Tween::killTweensOf(_right);
    // With the scroller gone, onStripOver returns early and maxScroll gives 0. Calling destroy
    // again is harmless, which matters because the destructor calls it too.
    _scroller = nullptr;
}

}  // namespace qx
