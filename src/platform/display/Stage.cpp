/*
 * Turns pointer positions into events on the display tree and keeps the canvas settings and the
 * focus. A press or release on the canvas, and a move anywhere, looks up the object under the
 * point with findTarget; updateOver sends the out and over events first, then dispatchPointer
 * sends the event itself. pointerDown leaves its target in _pressed, and pointerUp compares that
 * with the release target to choose between click and release-outside. The hovered, pressed and
 * focused objects are held weakly, so these links do not keep a removed object alive.
 */
#include "platform/display/Stage.h"

// The loop's signals come before Qt, whose keyword macros clash with their names.
#include "platform/Loop.h"
#include "platform/PlatformWarnings.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Sprite.h"
#include "platform/display/TransformGestureEvent.h"

#include <QColor>
#include <QPainter>
#include <cmath>

namespace qx {

namespace {

void warn(const std::string& message) { PlatformWarnings::warn("Stage", message); }

// Whether a point of the owner's coordinates lies on the owner's hit area.
bool hitAreaContains(const DisplayObject& area, const DisplayObject& owner, const Point& local) {
    std::optional<Matrix> inv;
    Point p = local;
    // An area in a tree may sit under quite different parents, so the point goes through global
    // coordinates; a detached one has only its own matrix, taken as relative to the owner.
    if (area.parent()) {
        p = owner.localToGlobal(local);
        inv = area.concatenatedMatrix().inverted();
    } else {
        inv = area.localMatrix().inverted();
    }
    return inv && area.hitsLocalPoint(inv->transformPoint(p), false);
}

// The interactive object that takes a touch at a point of o's coordinates; null when the touch
// passes through o. Non-interactive children (shapes, bitmaps) count as their parent's content.
const InteractiveObject* findTarget(const DisplayObject& o, const Point& local) {
    const InteractiveObject* io = o.asInteractive();
    if (!io) return nullptr;
    // Nothing in it reaches beyond its extent, unless through a hit area.
    const DisplayObject::Extent& e = o.extent();
    // The extent is a cheap way to skip a whole branch, but a hit area may lie outside it, so its
    // flag turns the shortcut off.
    if (!e.hitArea && !e.holds(local)) return nullptr;
    if (o.scrollRect() && !o.scrollRect()->contains(local)) return nullptr;
    if (o.mask()) {
        // Touches outside the mask's shape do not reach the object.
        const DisplayObject& m = *o.mask();
        std::optional<Matrix> inv;
        Point p = local;
        if (m.parent()) {
            p = o.localToGlobal(local);
            inv = m.concatenatedMatrix().inverted();
        } else {
            inv = m.localMatrix().inverted();
        }
        // A mask whose matrix has no inverse, such as one scaled to zero, covers nothing and
        // blocks the touch.
        if (!inv || !m.hitsLocalPoint(inv->transformPoint(p), false)) return nullptr;
    }
    const DisplayObjectContainer* c = o.asContainer();
    if (!c) return io->mouseEnabled() && o.hitTestContent(local) ? io : nullptr;
    const DisplayObject* area = c->hitArea();
    // With mouseChildren off the container answers for its whole subtree, and no child can become
    // the target.
    if (!c->mouseChildren()) {
        if (!io->mouseEnabled()) return nullptr;
        const bool hit = area ? hitAreaContains(*area, o, local) : o.hitsLocalPoint(local, true);
        return hit ? io : nullptr;
    }
    const auto& kids = c->children();
    // Later children lie on top, so the search runs backwards and the first hit wins.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const DisplayObject& child = **it;
        if (!child.visible() || child.isMask()) continue;
        auto inv = child.localMatrix().inverted();
        if (!inv) continue;
        const Point p = inv->transformPoint(local);
        if (child.asInteractive()) {
            // A null here does not end the search: the touch falls through to the siblings below,
            // then to this container's own content.
            if (const InteractiveObject* t = findTarget(child, p)) return t;
        } else if (!area && io->mouseEnabled() && child.hitsLocalPoint(p, true)) {
            return io;
        }
    }
    if (!io->mouseEnabled()) return nullptr;
    const bool own = area ? hitAreaContains(*area, o, local) : o.hitTestContent(local);
    return own ? io : nullptr;
}

}  // namespace

// A bad size is raised to 1 on that side alone, so 0 x 100 becomes 1 x 100; setSize refuses such a
// call instead.
Stage::Stage(int width, int height)
    : _width(std::max(1, width)), _height(std::max(1, height)), _focusAssigned(std::make_unique<Signal<>>()) {
    if (width < 1 || height < 1) warn("a stage needs a size of at least 1 x 1");
}

Stage::~Stage() = default;

void Stage::setSize(int width, int height) {
    if (width < 1 || height < 1) return warn("setSize: a stage needs a size of at least 1 x 1");
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    contentChanged();
    dispatchEvent(std::make_shared<Event>(DisplayEventType::RESIZE));
}

void Stage::setColor(std::uint32_t rgb) {
    // The top byte is dropped before comparing, so 0xFF112233 counts as the same colour as
    // 0x112233.
    rgb &= 0xFFFFFF;
    if (rgb == _color) return;
    _color = rgb;
    contentChanged();
}

void Stage::setQuality(const std::string& quality) {
    if (quality != "best" && quality != "high" && quality != "medium" && quality != "low")
        return warn("unknown quality \"" + quality + "\"; it stays \"" + _quality + "\"");
    _quality = quality;
    contentChanged();
}

double Stage::frameRate() const { return Loop::current().frameRate(); }

// The stage stores no rate of its own: this changes the current loop, and so everything that runs
// on it.
void Stage::setFrameRate(double fps) {
    if (!std::isfinite(fps) || fps < 0) return warn("the frame rate must be a number of at least 0");
    Loop::current().setFrameRate(fps);
}

// An object that has left the stage reads as null here but stays in _focus, so it has the focus
// again if it returns before another object takes it.
std::shared_ptr<InteractiveObject> Stage::focus() const {
    auto f = _focus.lock();
    return f && f->stage() == this ? f : nullptr;
}

void Stage::setFocus(const std::shared_ptr<InteractiveObject>& object) {
    if (object && object->stage() != this) return warn("only an object on this stage can take the focus");
    auto old = focus();
    // The null test matters: clearing a focus that is already clear still dispatches
    // focusAssigned, and only the next check stops the events.
    if (object && old == object) return;
    _focusAssigned->dispatch();
    if (old == object) return;
    // Set before the events go out, so a focus-out listener that calls focus() already gets the
    // new object.
    _focus = object;
    if (old) old->dispatchEvent(std::make_shared<Event>(DisplayEventType::FOCUS_OUT, true));
    // A focus-out listener may have moved the focus on; then that move stands.
    if (object && _focus.lock() == object) object->dispatchEvent(std::make_shared<Event>(DisplayEventType::FOCUS_IN, true));
}

std::shared_ptr<InteractiveObject> Stage::pointerTargetAt(const Point& p) {
    // Nothing outside the canvas can be seen, so nothing there is touched.
    const bool inside = p.x >= 0 && p.y >= 0 && p.x < _width && p.y < _height;
    const InteractiveObject* t = inside ? findTarget(*this, p) : nullptr;
    if (!t) return std::static_pointer_cast<InteractiveObject>(sharedSelf());
    return std::static_pointer_cast<InteractiveObject>(const_cast<InteractiveObject*>(t)->sharedSelf());
}

// Starts at the hovered object and climbs, so a label inside a button shows the hand too. A button
// with useHandCursor off does not end the climb; one further up can still answer.
bool Stage::pointerOverButton() const {
    auto over = _over.lock();
    for (const DisplayObject* o = over.get(); o; o = o->parent())
        if (const auto* s = dynamic_cast<const Sprite*>(o); s && s->buttonMode() && s->useHandCursor()) return true;
    return false;
}

void Stage::dispatchPointer(const std::shared_ptr<InteractiveObject>& target, const char* type, const Point& p,
                            const std::shared_ptr<InteractiveObject>& related) {
    if (!target) return;
    // _down is read at dispatch, so callers must set it first: a mouse-down event reports the
    // button as down, a mouse-up or click as up.
    auto e = std::make_shared<MouseEvent>(type, true, p, target->globalToLocal(p), _down);
    e->setRelatedObject(related);
    target->dispatchEvent(e);
}

std::shared_ptr<InteractiveObject> Stage::updateOver(const Point& p) {
    auto target = pointerTargetAt(p);
    auto old = _over.lock();
    if (target == old) return target;
    // Stored before dispatching, so a listener that moves the pointer again compares with the new
    // target and does not repeat these events.
    _over = target;
    if (old) dispatchPointer(old, MouseEvent::MOUSE_OUT, p, target);
    if (target) dispatchPointer(target, MouseEvent::MOUSE_OVER, p, old);
    return target;
}

void Stage::pointerDown(const Point& p) {
    // A listener may drop the last outside reference to the stage; this one keeps it alive until
    // the method returns.
    auto keep = sharedSelf();
    if (!(p.x >= 0 && p.y >= 0 && p.x < _width && p.y < _height)) return;  // beside the canvas
    _pointer = p;
    auto target = updateOver(p);
    _down = true;
    _pressed = target;
    if (_gestureMode) _swipes.press(p, Loop::current().now());
    dispatchPointer(target, MouseEvent::MOUSE_DOWN, p);
}

void Stage::pointerMove(const Point& p) {
    auto keep = sharedSelf();
    _pointer = p;
    auto target = updateOver(p);
    dispatchPointer(target, MouseEvent::MOUSE_MOVE, p);
}

void Stage::pointerUp(const Point& p) {
    auto keep = sharedSelf();
    _pointer = p;
    auto pressed = _pressed.lock();
    // The press is taken and cleared before any event goes out, so a listener that starts a new
    // press does not have it wiped here.
    _pressed.reset();
    _down = false;
    // The swipe is worked out before the listeners run, so their running time does not count in
    // it, but it is dispatched last.
    const std::optional<SwipeRecognizer::Swipe> swipe =
        _gestureMode ? _swipes.release(p, Loop::current().now()) : std::nullopt;
    const bool inside = p.x >= 0 && p.y >= 0 && p.x < _width && p.y < _height;
    // Beside the canvas there is no mouse-up and no click; only the pressed object hears of the
    // release, and without one nothing is sent.
    if (!inside) {
        dispatchPointer(pressed, MouseEvent::RELEASE_OUTSIDE, p);
    } else {
        auto target = updateOver(p);
        dispatchPointer(target, MouseEvent::MOUSE_UP, p);
        if (pressed == target) {
            dispatchPointer(target, MouseEvent::CLICK, p);
        } else if (pressed) {
            const auto* c = pressed->asContainer();
            // A release on something inside the pressed container gives neither click nor
            // release-outside: the pointer never left the container, yet the targets differ.
            if (!c || !c->contains(target.get())) dispatchPointer(pressed, MouseEvent::RELEASE_OUTSIDE, p);
        }
    }
    if (swipe) dispatchEvent(std::make_shared<TransformGestureEvent>(TransformGestureEvent::GESTURE_SWIPE, swipe->offsetX, swipe->offsetY));
}

// No position comes with this call, so the out event uses the last known one. A press stays in
// force, and a later pointerUp can still finish it.
void Stage::pointerLeave() {
    auto keep = sharedSelf();
    if (auto old = _over.lock()) {
        _over.reset();
        dispatchPointer(old, MouseEvent::MOUSE_OUT, _pointer);
    }
    dispatchEvent(std::make_shared<Event>(DisplayEventType::MOUSE_LEAVE));
}

BitmapDataPtr Stage::snapshot(double scale) const {
    if (!std::isfinite(scale) || scale <= 0) {
        warn("snapshot needs a scale above 0");
        return nullptr;
    }
    // Sizes round up so that a partly covered last column or row is kept: a width of 641 at scale
    // 0.5 gives 321 pixels.
    return DisplayRenderer::renderToBitmap(*this, static_cast<int>(std::ceil(_width * scale)),
                                           static_cast<int>(std::ceil(_height * scale)), scale);
}

void Stage::renderContent(RenderContext& ctx) const {
    // The rectangle is in stage units, since painter() has already set the transform to surface
    // pixels.
    ctx.painter().fillRect(QRectF(0, 0, _width, _height), QColor::fromRgb(_color));
}

}  // namespace qx
