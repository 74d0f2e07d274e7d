/*
 * Runs the carousel as a ring of slides, moved by a timer or by dragging. The list builds itself
 * when it is on the stage and its records are available, or waits once for the signal that they
 * are. At rest only the current slide needs to be shown; _left and _right hold the neighbours
 * during a drag or a move. A release chooses the next slide, the previous one or a return to the
 * current one, and each of these ends in onTransitionComplete, which clears the transition state.
 * Touches are ignored until then.
 */
#include "home/carousel/CarouselList.h"

#include <algorithm>
#include <cmath>

#include "app/config/GameConstants.h"
#include "core/native/NativeServiceRegistry.h"
#include "home/carousel/ICarouselView.h"
#include "platform/InstanceResets.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Graphics.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "ui/UIUtils.h"

namespace qx {

// Shared by all lists and measured in design units; recomputeWidth adapts it to the stage.
double CarouselList::WIDTH = 640;

namespace {

// Puts the default back at a game reset, since a static value would otherwise carry over.
const InstanceResets::Registration resetWidth(InstanceResets::Game, [] { CarouselList::WIDTH = 640; });

constexpr double AUTO_SECONDS = 0.5;
constexpr double MANUAL_SECONDS = 0.25;

}  // namespace

void CarouselList::recomputeWidth() {
    const double ratio = UIUtils::widthScaleRatio;
    // A stage of 1500 at ratio 2 gives 750. Without a usable stage or ratio the last width stays.
    if (ratio > 0 && UIUtils::stageWidth() > 0) WIDTH = UIUtils::stageWidth() / ratio;
}

CarouselList::CarouselList(bool autoScroll)
    : _autoScroll(autoScroll),
      _intervalMs(static_cast<TimeMs>(std::llround(1000 * GameConstants::carouselAutoScrollInterval))) {
    recomputeWidth();
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event&) { onAddedToStage(); }, _life);
    // The current slide is saved at every exit, also after the list has left the stage once.
    if (auto registry = NativeServiceRegistry::instance(); registry && registry->nativeApplicationManager())
        registry->nativeApplicationManager()->onExiting().add(
            [this](const EventPtr&) {
                if (_current) saveCurrentSlide(infoOf(_current));
            },
            _life);
}

CarouselList::~CarouselList() {
    // The moves' completion callbacks use this list, so they must not outlive it.
    for (Tween& move : _moves) move.kill();
}

CarouselViewInfoPtr CarouselList::infoOf(const DisplayObjectPtr& slide) {
    auto* view = dynamic_cast<ICarouselView*>(slide.get());
    return view ? view->info() : nullptr;
}

void CarouselList::startAutoscroll() {
    if (!_autoScroll || views.size() <= 1 || _intervalMs <= 0) return;
    _timer = Loop::current().setInterval(_intervalMs, [this] {
        // The ring can shrink while the timer runs, so its size is checked again.
        if (views.size() > 1) displayNext(true);
    });
}

void CarouselList::stopAutoscroll() { _timer.cancel(); }

void CarouselList::localize() {
    for (const DisplayObjectPtr& slide : views)
        if (auto* view = dynamic_cast<ICarouselView*>(slide.get())) view->localize();
}

void CarouselList::addView(const DisplayObjectPtr& slide) {
    if (!slide) return;
    views.push_back(slide);
    // The first slide of a built but empty list becomes current.
    if (_built && !_current) {
        show(slide, 0);
        setCurrent(slide);
    }
}

// Takes the current slide off the stage but leaves it in the ring. With no current slide
// displayNext does nothing, and the next addView to a built list makes its slide current.
void CarouselList::forgetCurrent() {
    if (!_current) return;
    if (contains(_current)) removeChild(_current);
    _current.reset();
    stopAutoscroll();
}

// Changes the ring only: a slide on the stage stays there until a move hides it.
void CarouselList::removeView(const DisplayObjectPtr& slide) { std::erase(views, slide); }

void CarouselList::onAddedToStage() {
    // The list takes touches over its whole area, whatever its slides draw.
    Graphics& area = _touchArea->graphics();
    area.clear();
    area.beginFill(0x000000, 0);
    area.drawRect(0, 0, getSlideWidth(), getSlideHeight());
    area.endFill();
    if (!contains(_touchArea)) addChildAt(_touchArea, 0);
    if (_built) {
        checkFrontendCarouselViews();
    } else if (std::optional<Views> records = getDataViews()) {
        // The records only show here that data is available; build fetches them again.
        build();
    } else if (Signal<>* ready = getDataReadySignal(); ready && !_dataWait) {
        _dataWait = std::make_unique<Lifetime>();
        ready->addOnce([this] { if (!_built) build(); }, *_dataWait);
    }
    _stageLife = std::make_unique<Lifetime>();
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event&) { onRemovedFromStage(); }, *_stageLife);
    addEventListener(MouseEvent::MOUSE_DOWN, [this](MouseEvent& e) {
        e.stopPropagation();
        onTouchDown();
    }, *_stageLife);
}

void CarouselList::onRemovedFromStage() {
    stopAutoscroll();
    // Leaving the stage ends a touch without counting it as a tap.
    if (_touching) onRelease(false);
    _stageLife.reset();
}

void CarouselList::build() {
    // Set first, so an empty result also counts as built and addView can supply the first slide
    // later.
    _built = true;
    std::vector<DisplayObjectPtr> slides;
    if (std::optional<Views> records = getDataViews())
        for (const CarouselViewInfoPtr& record : *records)
            if (record && record->holds())
                if (DisplayObjectPtr slide = record->createView()) slides.push_back(std::move(slide));
    const int saved = getSavedSlideIndex(slides, -1);
    // Places the slide to start with at index 1, the one shown first, with a neighbour on its
    // left. For A B C D E and saved index 3 the ring becomes C D E A B. With index 0 or none it
    // becomes E A B C D.
    if (slides.size() >= 3 && saved != 1) {
        if (saved > 1)
            std::rotate(slides.begin(), slides.begin() + ((saved - 1) % static_cast<int>(slides.size())), slides.end());
        else
            std::rotate(slides.rbegin(), slides.rbegin() + 1, slides.rend());
    }
    for (const DisplayObjectPtr& slide : slides) {
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(slide.get())) {
            // An invisible full-size area gives the slide the same extent whatever it draws.
            auto backing = std::make_shared<Shape>();
            backing->graphics().beginFill(0x000000, 0);
            backing->graphics().drawRect(0, 0, getSlideWidth(), getSlideHeight());
            backing->graphics().endFill();
            backing->setCacheAsBitmap(true);
            container->addChildAt(backing, 0);
            container->setMouseChildren(false);
        }
        // Slides take no touches themselves; the list receives them and passes a tap on through
        // handleClick.
        if (auto* interactive = dynamic_cast<InteractiveObject*>(slide.get())) interactive->setMouseEnabled(false);
        views.push_back(slide);
        onCarouselViewAdded(slide);
    }
    if (views.empty()) return;
    const DisplayObjectPtr first = views.size() >= 2 ? views[1] : views[0];
    show(first, 0);
    setCurrent(first);
    startAutoscroll();
}

void CarouselList::setCurrent(const DisplayObjectPtr& slide) {
    _current = slide;
    trackCurrentView(slide);
}

int CarouselList::indexOf(const DisplayObjectPtr& slide) const {
    auto found = std::find(views.begin(), views.end(), slide);
    return found == views.end() ? -1 : static_cast<int>(found - views.begin());
}

DisplayObjectPtr CarouselList::neighbour(int step) const {
    if (views.empty()) return nullptr;
    const int n = static_cast<int>(views.size());
    const int at = indexOf(_current);
    // A current slide taken out of the ring still leads to the slide that followed it.
    if (at < 0) return step > 0 ? views.front() : views.back();
    // Adding n before the second remainder wraps negative steps. With four slides, one step back
    // from 0 gives (-1 + 4) % 4 = 3, and one step on from 3 gives 0.
    return views[static_cast<std::size_t>(((at + step) % n + n) % n)];
}

void CarouselList::show(const DisplayObjectPtr& slide, double x) {
    // The position is set before the slide is added, so it does not appear at its old place.
    slide->setX(x);
    if (!contains(slide)) addChild(slide);
}

void CarouselList::hide(const DisplayObjectPtr& slide) {
    // The current slide is left alone, so a late completion cannot remove a slide that has become
    // current again.
    if (slide && slide != _current && contains(slide)) removeChild(slide);
}

void CarouselList::moveTo(const DisplayObjectPtr& slide, double x, double seconds, const char* ease,
                          std::function<void()> onComplete) {
    _moves.push_back(Tween::to(slide, seconds, {{"x", x}},
                               {.ease = ease, .owner = _life.guard(), .onComplete = std::move(onComplete)}));
}

void CarouselList::displayNext(bool isAuto, const DisplayObjectPtr& forceNext) {
    if (!_current) return;
    const DisplayObjectPtr incoming = forceNext ? forceNext : neighbour(1);
    // In a ring of one slide the neighbour is the current slide itself, so nothing moves.
    if (!incoming || incoming == _current) return;
    transitionStarted.dispatch();
    _inTransition = true;
    const DisplayObjectPtr outgoing = _current;
    // A neighbour pulled in by a drag is dropped unless it is the incoming slide, as it can be in
    // a ring of two.
    if (_left && _left != incoming) hide(_left);
    if (_right && _right != incoming) hide(_right);
    // The start follows from where the outgoing slide stands now. After a drag to -200 at width
    // 640 the incoming slide starts at 440, so the two edges meet.
    show(incoming, outgoing->x() + getSlideWidth());
    _left = outgoing;
    _right = incoming;
    const double seconds = isAuto ? AUTO_SECONDS : MANUAL_SECONDS;
    const char* ease = isAuto ? "quartInOut" : "quartOut";
    _moves.clear();
    // The outgoing slide is held until its move ends, even when it left the ring meanwhile.
    moveTo(outgoing, -getSlideWidth(), seconds, ease, [this, outgoing] { hide(outgoing); });
    moveTo(incoming, 0, seconds, ease, [this] { onTransitionComplete(); });
    // The new slide is current, and tracked, from the start of the move. This also lets the
    // completion above hide the outgoing slide, because hide spares the current one.
    setCurrent(incoming);
}

void CarouselList::backToPrevious() {
    // Prefers the slide the drag has already brought in; without another slide the current one
    // moves back.
    const DisplayObjectPtr previous = _left ? _left : neighbour(-1);
    if (!previous || previous == _current) return backToCurrent();
    _inTransition = true;
    if (_right && _right != previous) hide(_right);
    const DisplayObjectPtr outgoing = _current;
    // Joins the previous slide to the current one's left edge: with the current slide at 200 and
    // width 640 it starts at -440.
    show(previous, outgoing->x() - getSlideWidth());
    _moves.clear();
    moveTo(previous, 0, MANUAL_SECONDS, "quartOut", [this] { onTransitionComplete(); });
    moveTo(outgoing, getSlideWidth(), MANUAL_SECONDS, "quartOut", [this, outgoing] { hide(outgoing); });
    setCurrent(previous);
}

void CarouselList::backToCurrent() {
    _inTransition = true;
    _moves.clear();
    for (const DisplayObjectPtr& side : {_left, _right})
        if (side && side != _current)
            moveTo(side, side == _left ? -getSlideWidth() : getSlideWidth(), MANUAL_SECONDS, "quartInOut",
                   [this, side] { hide(side); });
    moveTo(_current, 0, MANUAL_SECONDS, "quartInOut", [this] { onTransitionComplete(); });
}

void CarouselList::onTransitionComplete() {
    // The state is cleared before the check and the signal below, so a listener can start another
    // move at once.
    _left.reset();
    _right.reset();
    _moves.clear();
    _inTransition = false;
    checkFrontendCarouselViews();
    transitionComplete.dispatch();
}

// Pauses the timer during a drag; its end starts a new full interval.
void CarouselList::setScrolling(bool on) {
    _scrolling = on;
    if (on)
        stopAutoscroll();
    else
        startAutoscroll();
}

void CarouselList::onTouchDown() {
    if (_inTransition || _touching) return;
    _touching = true;
    _downTime = Loop::current().now();
    _downX = mouseX();
    _downY = mouseY();
    _touchLife = std::make_unique<Lifetime>();
    // The finger may lift outside the list, so the stage is watched as well. If both release
    // events arrive, _touching lets only the first count.
    if (Stage* s = stage()) s->addEventListener(MouseEvent::MOUSE_UP, [this](Event&) { onRelease(true); }, *_touchLife);
    addEventListener(MouseEvent::RELEASE_OUTSIDE, [this](Event&) { onRelease(true); }, *_touchLife);
    if (views.size() > 1) addEventListener(DisplayEventType::ENTER_FRAME, [this](Event&) { onFrame(); }, *_touchLife);
}

DisplayObjectPtr CarouselList::slideAt(double x) const {
    for (const DisplayObjectPtr& child : children())
        if (dynamic_cast<ICarouselView*>(child.get()) && child->visible() && x >= child->x() &&
            x < child->x() + getSlideWidth())
            return child;
    return _current;
}

void CarouselList::onFrame() {
    if (!_current) return;
    const double dx = mouseX() - _downX;
    if (!_scrolling) {
        // Until the finger has moved past the threshold the slide stays still and the touch can
        // still become a tap.
        if (std::abs(dx) > SWIPE_THRESHOLD) setScrolling(true);
        return;
    }
    _current->setX(_current->x() + dx);
    const double w = getSlideWidth();
    if (_current->x() > 0) {
        // The opposite neighbour is hidden first. In a ring of two both sides are the same slide,
        // which is then shown again on the other side.
        if (_right) hide(std::exchange(_right, nullptr));
        if (!_left) _left = neighbour(-1);
        if (_left && _left != _current) show(_left, _current->x() - w);
    } else {
        if (_left) hide(std::exchange(_left, nullptr));
        if (!_right) _right = neighbour(1);
        if (_right && _right != _current) show(_right, _current->x() + w);
    }
    // From here on each frame measures only the movement since the last one.
    _downX = mouseX();
}

void CarouselList::onRelease(bool withPosition) {
    if (!_touching) return;
    _touching = false;
    const double upY = mouseY();
    _touchLife.reset();
    if (_scrolling) {
        setScrolling(false);
        const double x = _current ? _current->x() : 0;
        const TimeMs t = Loop::current().now() - _downTime;
        const double threshold = getSlideWidth() / 4;
        const bool many = views.size() > 1;
        // Either a drag beyond a quarter of the width or a quick flick changes the slide. At width
        // 640 a drag to 200 goes back one slide however long it took, while one to 50 does so only
        // within the time limit and otherwise returns.
        if ((many && x > threshold) || (x > 0 && t < SWIPE_TIME_THRESHOLD))
            backToPrevious();
        else if ((many && x < -threshold) || (x < 0 && t < SWIPE_TIME_THRESHOLD))
            displayNext();
        else
            backToCurrent();
    } else if (withPosition && std::abs(upY - _downY) < SWIPE_THRESHOLD) {
        // The slide on screen at the touch: the list may have moved on while the finger was down.
        const DisplayObjectPtr touched = slideAt(_downX);
        if (auto* view = dynamic_cast<ICarouselView*>(touched.get())) {
            // Where the touch went down on that slide.
            const Point at{_downX - touched->x(), _downY - touched->y()};
            MouseEvent tap(MouseEvent::CLICK, false, localToGlobal({_downX, _downY}), at);
            view->handleClick(tap);
        }
    }
}

}  // namespace qx
