#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Loop.h"
#include "platform/PlatformWarnings.h"
#include "platform/display/ChangeStamp.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"

namespace qx {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Degrees in (-180, 180].
double normalizeDegrees(double d) {
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    else if (d <= -180) d += 360;
    return d;
}

void warn(const std::string& message) { PlatformWarnings::warn("DisplayObject", message); }

// True for a usable number; warns and refuses anything else.
bool accept(double v, const char* property) {
    if (std::isfinite(v)) return true;
    warn(std::string(property) + " cannot be set to a value that is not a number; it is left as it was");
    return false;
}

// Whether the corners of r all land in front of the eye under m, so that the box of where they
// go holds all of r.
bool boxHolds(const Matrix& m, const Rectangle& r) {
    if (m.isAffine()) return true;
    for (const Point& p : {r.topLeft(), Point{r.right(), r.y}, Point{r.x, r.bottom()}, Point{r.right(), r.bottom()}})
        if (!(m.u * p.x + m.v * p.y + m.w > 1e-3)) return false;
    return true;
}

// Grows acc to hold r (which may be a line or a point).
void include(DisplayObject::Extent& acc, const Rectangle& r) {
    if (!acc.any) {
        acc.rect = r;
        acc.any = true;
        return;
    }
    acc.rect = Rectangle::fromEdges(std::min(acc.rect.left(), r.left()), std::min(acc.rect.top(), r.top()),
                                    std::max(acc.rect.right(), r.right()), std::max(acc.rect.bottom(), r.bottom()));
}

}  // namespace

DisplayObject::DisplayObject()
    : _contentStamp(detail::nextChangeStamp()),
      _placementStamp(_contentStamp),
      _innerStamp(_contentStamp),
      _shownStamp(_contentStamp) {}

DisplayObject::~DisplayObject() {
    if (_mask) _mask->_maskOwner = nullptr;
}

// --- Identity and place in the tree

Stage* DisplayObject::stage() const { return const_cast<Stage*>(root().asStage()); }

const DisplayObject& DisplayObject::root() const {
    const DisplayObject* r = this;
    while (r->_parent) r = r->_parent;
    return *r;
}

std::shared_ptr<DisplayObject> DisplayObject::sharedSelf() {
    return std::static_pointer_cast<DisplayObject>(weak_from_this().lock());
}

std::shared_ptr<const DisplayObject> DisplayObject::sharedSelf() const {
    return std::static_pointer_cast<const DisplayObject>(weak_from_this().lock());
}

// --- Place

void DisplayObject::setX(double v) {
    if (!accept(v, "x") || v == _x) return;
    _x = v;
    placementChanged();
}

void DisplayObject::setY(double v) {
    if (!accept(v, "y") || v == _y) return;
    _y = v;
    placementChanged();
}

void DisplayObject::setZ(double v) {
    if (!accept(v, "z")) return;
    // Nothing may reach the eye: the plane of the viewer is at -FOCAL_LENGTH.
    v = std::max(v, -FOCAL_LENGTH * 0.99);
    if (v == _z) return;
    _z = v;
    placementChanged();
}

void DisplayObject::setScaleX(double v) {
    if (!accept(v, "scaleX") || v == _scaleX) return;
    _scaleX = v;
    placementChanged();
}

void DisplayObject::setScaleY(double v) {
    if (!accept(v, "scaleY") || v == _scaleY) return;
    _scaleY = v;
    placementChanged();
}

void DisplayObject::setRotation(double degrees) {
    if (!accept(degrees, "rotation")) return;
    degrees = normalizeDegrees(degrees);
    if (degrees == _rotation) return;
    _rotation = degrees;
    placementChanged();
}

void DisplayObject::setRotationX(double degrees) {
    if (!accept(degrees, "rotationX")) return;
    degrees = normalizeDegrees(degrees);
    if (degrees == _rotationX) return;
    _rotationX = degrees;
    placementChanged();
}

void DisplayObject::setRotationY(double degrees) {
    if (!accept(degrees, "rotationY")) return;
    degrees = normalizeDegrees(degrees);
    if (degrees == _rotationY) return;
    _rotationY = degrees;
    placementChanged();
}

void DisplayObject::setProjectionCenter(const std::optional<Point>& centre) {
    if (centre && !(std::isfinite(centre->x) && std::isfinite(centre->y))) {
        warn("projection centre must be finite; ignored");
        return;
    }
    const bool same = centre.has_value() == _projectionCenter.has_value() &&
                      (!centre || (centre->x == _projectionCenter->x && centre->y == _projectionCenter->y));
    if (same) return;
    _projectionCenter = centre;
    if (is3D()) placementChanged();
}

double DisplayObject::width() const { return subtreeBounds(localMatrix(), true).width; }
double DisplayObject::height() const { return subtreeBounds(localMatrix(), true).height; }

void DisplayObject::setWidth(double v) {
    if (!accept(v, "width")) return;
    if (v < 0) return warn("width cannot be negative; it is left as it was");
    const double own = subtreeBounds(Matrix(), true).width;
    if (own <= 0) return;  // nothing to stretch
    setScaleX(v / own * (_scaleX < 0 ? -1 : 1));
}

void DisplayObject::setHeight(double v) {
    if (!accept(v, "height")) return;
    if (v < 0) return warn("height cannot be negative; it is left as it was");
    const double own = subtreeBounds(Matrix(), true).height;
    if (own <= 0) return;
    setScaleY(v / own * (_scaleY < 0 ? -1 : 1));
}

Matrix DisplayObject::matrix() const {
    const double r = _rotation * kDeg, k = (_rotation + _skew) * kDeg;
    return {_scaleX * std::cos(r), _scaleX * std::sin(r), -_scaleY * std::sin(k), _scaleY * std::cos(k), _x, _y};
}

void DisplayObject::setMatrix(const Matrix& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
        if (!accept(v, "matrix")) return;
    _x = m.tx;
    _y = m.ty;
    _scaleX = std::hypot(m.a, m.b);
    _scaleY = std::hypot(m.c, m.d);
    const double rot = _scaleX > 0 ? std::atan2(m.b, m.a) / kDeg : 0;
    const double skewX = _scaleY > 0 ? std::atan2(-m.c, m.d) / kDeg : rot;
    double k = normalizeDegrees(skewX - rot);
    // A mirror shows as a negative vertical scale rather than a half-turn skew.
    if (std::abs(std::abs(k) - 180) < 1e-9) {
        _scaleY = -_scaleY;
        k = 0;
    }
    _rotation = normalizeDegrees(rot);
    _skew = std::abs(k) < 1e-9 ? 0 : k;
    placementChanged();
}

Matrix DisplayObject::localMatrix() const {
    Matrix m;
    if (!is3D()) {
        m = matrix();
    } else {
        // Scale, turn about x, then y, then z; move; then project onto the parent's plane seen
        // from FOCAL_LENGTH in front of the object's position.
        const double f = FOCAL_LENGTH;
        const double cx = std::cos(_rotationX * kDeg), sx = std::sin(_rotationX * kDeg);
        const double cy = std::cos(_rotationY * kDeg), sy = std::sin(_rotationY * kDeg);
        const double cz = std::cos(_rotation * kDeg), sz = std::sin(_rotation * kDeg);
        const double ux = cz * cy * _scaleX, uy = sz * cy * _scaleX, uz = -sy * _scaleX;
        const double vx = (cz * sy * sx - sz * cx) * _scaleY, vy = (sz * sy * sx + cz * cx) * _scaleY,
                     vz = cy * sx * _scaleY;
        // The vanishing point: the projection centre, else the object's position.
        const double px = _projectionCenter ? _projectionCenter->x : _x;
        const double py = _projectionCenter ? _projectionCenter->y : _y;
        m.a = ux + px * uz / f;
        m.b = uy + py * uz / f;
        m.c = vx + px * vz / f;
        m.d = vy + py * vz / f;
        m.tx = _x + px * _z / f;
        m.ty = _y + py * _z / f;
        m.u = uz / f;
        m.v = vz / f;
        m.w = (f + _z) / f;
    }
    if (_scrollRect) m = Matrix::translation(-_scrollRect->x, -_scrollRect->y).concat(m);
    return m;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = _parent; p; p = p->_parent) m = m.concat(p->localMatrix());
    return m;
}

// --- Look

void DisplayObject::setAlpha(double v) {
    if (!accept(v, "alpha")) return;
    v = std::clamp(v, 0.0, 1.0);
    if (v == _alpha) return;
    _alpha = v;
    placementChanged();
}

void DisplayObject::setVisible(bool v) {
    if (v == _visible) return;
    _visible = v;
    placementChanged();
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
    for (double v : {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier, ct.redOffset,
                     ct.greenOffset, ct.blueOffset, ct.alphaOffset})
        if (!accept(v, "colorTransform")) return;
    if (ct == _colorTransform) return;
    _colorTransform = ct;
    placementChanged();
}

void DisplayObject::setBlendMode(BlendMode mode) {
    if (mode == _blendMode) return;
    _blendMode = mode;
    placementChanged();
}

std::vector<BitmapFilterPtr> DisplayObject::filters() const {
    std::vector<BitmapFilterPtr> out;
    for (const auto& f : _filters) out.push_back(f->clone());
    return out;
}

void DisplayObject::setFilters(const std::vector<BitmapFilterPtr>& filters) {
    _filters.clear();
    for (const auto& f : filters)
        if (f) _filters.push_back(f->clone());
    contentChanged();
}

void DisplayObject::setCacheAsBitmap(bool on) {
    if (on == _cacheAsBitmap) return;
    _cacheAsBitmap = on;
    contentChanged();
}

void DisplayObject::setScrollRect(const std::optional<Rectangle>& rect) {
    if (rect) {
        for (double v : {rect->x, rect->y, rect->width, rect->height})
            if (!accept(v, "scrollRect")) return;
        if (rect->width < 0 || rect->height < 0) return warn("scrollRect cannot have a negative size; ignored");
    }
    if (rect == _scrollRect) return;
    _scrollRect = rect;
    contentChanged();
    placementChanged();
}

void DisplayObject::setScale9Grid(const std::optional<Rectangle>& grid) {
    if (grid) {
        for (double v : {grid->x, grid->y, grid->width, grid->height})
            if (!accept(v, "scale9Grid")) return;
        if (grid->width < 0 || grid->height < 0) return warn("scale9Grid cannot have a negative size; ignored");
    }
    if (grid == _scale9Grid) return;
    _scale9Grid = grid;
    contentChanged();
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (mask == _mask) return;
    if (mask)
        for (const DisplayObject* a = this; a; a = a->_parent)
            if (a == mask.get()) return warn("an object cannot be masked by itself or by one of its ancestors; ignored");
    if (_mask) _mask->_maskOwner = nullptr;
    // An object masks one object at a time: the previous one loses it.
    if (mask && mask->_maskOwner) {
        DisplayObject* previous = mask->_maskOwner;
        previous->_mask.reset();
        previous->contentChanged();
    }
    _mask = std::move(mask);
    if (_mask) _mask->_maskOwner = this;
    contentChanged();
}

// --- Coordinates and hits

Point DisplayObject::localToGlobal(const Point& p) const { return concatenatedMatrix().transformPoint(p); }

Point DisplayObject::globalToLocal(const Point& p) const {
    auto inv = concatenatedMatrix().inverted();
    return inv ? inv->transformPoint(p) : Point{};
}

Rectangle DisplayObject::subtreeBounds(const Matrix& m, bool includeLines) const {
    if (_scrollRect) return m.transformRect(*_scrollRect);
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    auto add = [&](const Rectangle& q) {
        if (!(q.width > 0 || q.height > 0)) return;
        if (!any) {
            l = q.left(), t = q.top(), r = q.right(), b = q.bottom();
            any = true;
            return;
        }
        l = std::min(l, q.left()), t = std::min(t, q.top()), r = std::max(r, q.right()), b = std::max(b, q.bottom());
    };
    const Rectangle own = contentBounds(includeLines);
    if (own.width > 0 || own.height > 0) add(m.transformRect(own));
    if (const auto* c = asContainer())
        for (const auto& child : c->children()) add(child->subtreeBounds(child->localMatrix().concat(m), includeLines));
    if (!any) {
        const Point o = m.transformPoint({0, 0});
        return {o.x, o.y, 0, 0};
    }
    return Rectangle::fromEdges(l, t, r, b);
}

Rectangle DisplayObject::boundsIn(const DisplayObject* target, bool includeLines) const {
    Matrix m;
    if (target != this) {
        m = concatenatedMatrix();
        if (target) {
            auto inv = target->concatenatedMatrix().inverted();
            if (!inv) return {};
            m = m.concat(*inv);
        }
    }
    return subtreeBounds(m, includeLines);
}

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
    if (!shapeFlag) {
        const Rectangle r = getBounds(nullptr);
        return x >= r.left() && x <= r.right() && y >= r.top() && y <= r.bottom() && (r.width > 0 || r.height > 0);
    }
    auto inv = concatenatedMatrix().inverted();
    return inv && hitsLocalPoint(inv->transformPoint({x, y}), true);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

bool DisplayObject::hitsLocalPoint(const Point& local, bool visibleOnly) const {
    // Nothing in it reaches beyond its extent.
    if (!extent().holds(local)) return false;
    if (_scrollRect && !_scrollRect->contains(local)) return false;
    if (_mask) {
        const DisplayObject& m = *_mask;
        std::optional<Matrix> inv;
        Point p = local;
        if (m._parent) {
            p = localToGlobal(local);
            inv = m.concatenatedMatrix().inverted();
        } else {
            inv = m.localMatrix().inverted();
        }
        if (!inv || !m.hitsLocalPoint(inv->transformPoint(p), false)) return false;
    }
    if (hitTestContent(local)) return true;
    if (const auto* c = asContainer()) {
        const auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            const DisplayObject& child = **it;
            if ((visibleOnly && !child._visible) || child.isMask()) continue;
            auto inv = child.localMatrix().inverted();
            if (inv && child.hitsLocalPoint(inv->transformPoint(local), visibleOnly)) return true;
        }
    }
    return false;
}

double DisplayObject::mouseX() const {
    const Stage* s = stage();
    return s ? globalToLocal(s->pointerPosition()).x : 0;
}

double DisplayObject::mouseY() const {
    const Stage* s = stage();
    return s ? globalToLocal(s->pointerPosition()).y : 0;
}

// --- Events

bool DisplayObject::dispatchEvent(const EventPtr& event) {
    if (!event) return true;
    // The path is fixed now, and every object on it stays alive until the dispatch ends.
    std::vector<DisplayObject*> path;
    std::vector<std::shared_ptr<Object>> keep{weak_from_this().lock()};
    for (DisplayObject* p = _parent; p; p = p->_parent) {
        path.push_back(p);
        keep.push_back(p->weak_from_this().lock());
    }
    Event& e = *event;
    e.resetPropagation();
    e.setTarget(this);
    e.setEventPhase(Event::Phase::Capturing);
    for (auto it = path.rbegin(); it != path.rend() && !e.isPropagationStopped(); ++it) {
        e.setCurrentTarget(*it);
        (*it)->notifyListeners(e, true);
    }
    if (!e.isPropagationStopped()) {
        e.setEventPhase(Event::Phase::AtTarget);
        e.setCurrentTarget(this);
        notifyListeners(e, false);
    }
    if (e.bubbles()) {
        e.setEventPhase(Event::Phase::Bubbling);
        for (DisplayObject* p : path) {
            if (e.isPropagationStopped()) break;
            e.setCurrentTarget(p);
            p->notifyListeners(e, false);
        }
    }
    e.setEventPhase(Event::Phase::None);
    e.setCurrentTarget(nullptr);
    return !e.isDefaultPrevented();
}

int DisplayObject::stageEventIndex(std::string_view type) {
    if (type == DisplayEventType::ADDED_TO_STAGE) return 0;
    if (type == DisplayEventType::REMOVED_FROM_STAGE) return 1;
    return -1;
}

void DisplayObject::countStageListeners(int index) {
    const char* type = index == 0 ? DisplayEventType::ADDED_TO_STAGE : DisplayEventType::REMOVED_FROM_STAGE;
    const auto own = static_cast<std::int64_t>(listenerSlots(type, false));
    const auto capture = static_cast<std::int64_t>(listenerSlots(type, true));
    const std::int64_t delta = own + capture - _stageListeners[index] - _stageCaptureListeners[index];
    _stageListeners[index] = own;
    _stageCaptureListeners[index] = capture;
    addSubtreeStageListeners(index, delta);
}

void DisplayObject::addSubtreeStageListeners(int index, std::int64_t delta) {
    if (delta == 0) return;
    for (DisplayObject* o = this; o; o = o->_parent) o->_stageListenersInside[index] += delta;
}

bool DisplayObject::stageEventCapturedAbove(int index) const {
    for (const DisplayObject* p = _parent; p; p = p->_parent)
        if (p->_stageCaptureListeners[index] > 0) return true;
    return false;
}

bool DisplayObject::mayHearStageEvent(int index) const {
    return _stageListeners[index] > 0 || stageEventCapturedAbove(index);
}

void DisplayObject::listenersCleared() {
    countStageListeners(0);
    countStageListeners(1);
}

void DisplayObject::listenerAdded(const std::string& type) {
    if (const int index = stageEventIndex(type); index >= 0) countStageListeners(index);
    if (type != DisplayEventType::ENTER_FRAME || _enterFrame.connected()) return;
    // The connection ends with this object, so the loop never calls a destroyed one.
    _enterFrame = Loop::current().enterFrame().add([this] { onEnterFrame(); });
}

void DisplayObject::onEnterFrame() {
    if (!hasEventListener(DisplayEventType::ENTER_FRAME)) {
        _enterFrame.disconnect();
        return;
    }
    auto keep = weak_from_this().lock();
    EventDispatcher::dispatchEvent(std::make_shared<Event>(DisplayEventType::ENTER_FRAME));
}

// --- Tweens

bool DisplayObject::getTweenPivot(double& x, double& y) const {
    const Rectangle r = getRect(this);
    x = r.x + r.width / 2;
    y = r.y + r.height / 2;
    return true;
}

bool DisplayObject::getTweenProperty(std::string_view name, double& value) const {
    const ColorTransform& ct = _colorTransform;
    if (name == "x") value = _x;
    else if (name == "y") value = _y;
    else if (name == "z") value = _z;
    else if (name == "scaleX") value = _scaleX;
    else if (name == "scaleY") value = _scaleY;
    else if (name == "rotation") value = _rotation;
    else if (name == "rotationX") value = _rotationX;
    else if (name == "rotationY") value = _rotationY;
    else if (name == "alpha") value = _alpha;
    else if (name == "width") value = width();
    else if (name == "height") value = height();
    else if (name == "visible") value = _visible ? 1 : 0;
    else if (name == "redMultiplier") value = ct.redMultiplier;
    else if (name == "greenMultiplier") value = ct.greenMultiplier;
    else if (name == "blueMultiplier") value = ct.blueMultiplier;
    else if (name == "alphaMultiplier") value = ct.alphaMultiplier;
    else if (name == "redOffset") value = ct.redOffset;
    else if (name == "greenOffset") value = ct.greenOffset;
    else if (name == "blueOffset") value = ct.blueOffset;
    else if (name == "alphaOffset") value = ct.alphaOffset;
    else return false;
    return true;
}

bool DisplayObject::setTweenProperty(std::string_view name, double value) {
    ColorTransform ct = _colorTransform;
    if (name == "x") setX(value);
    else if (name == "y") setY(value);
    else if (name == "z") setZ(value);
    else if (name == "scaleX") setScaleX(value);
    else if (name == "scaleY") setScaleY(value);
    else if (name == "rotation") setRotation(value);
    else if (name == "rotationX") setRotationX(value);
    else if (name == "rotationY") setRotationY(value);
    else if (name == "alpha") setAlpha(value);
    else if (name == "width") setWidth(value);
    else if (name == "height") setHeight(value);
    else if (name == "visible") setVisible(value >= 0.5);
    else {
        if (name == "redMultiplier") ct.redMultiplier = value;
        else if (name == "greenMultiplier") ct.greenMultiplier = value;
        else if (name == "blueMultiplier") ct.blueMultiplier = value;
        else if (name == "alphaMultiplier") ct.alphaMultiplier = value;
        else if (name == "redOffset") ct.redOffset = value;
        else if (name == "greenOffset") ct.greenOffset = value;
        else if (name == "blueOffset") ct.blueOffset = value;
        else if (name == "alphaOffset") ct.alphaOffset = value;
        else return false;
        setColorTransform(ct);
    }
    return true;
}

// --- Content hooks

Rectangle DisplayObject::contentBounds(bool) const { return {}; }

bool DisplayObject::hitTestContent(const Point&) const { return false; }

void DisplayObject::renderContent(RenderContext&) const {}

DisplayObject::Extent DisplayObject::contentExtent() const {
    Extent e;
    const Rectangle b = contentBounds(true);
    if (b.width > 0 || b.height > 0) include(e, b);
    return e;
}

DisplayObject::Extent DisplayObject::drawingExtent(const Graphics& graphics) {
    Extent e;
    if (graphics.isEmpty()) return e;
    include(e, graphics.extent());
    e.reach = graphics.unscaledLineReach();
    return e;
}

// --- Renderer side

const DisplayObject::Extent& DisplayObject::extent() const {
    if (_extentValid) return _extent;
    Extent e;
    const DisplayObjectContainer* c = asContainer();
    if (c && c->hitArea()) e.hitArea = true;
    if (_scrollRect) {
        include(e, *_scrollRect);
        if (c)
            for (const auto& child : c->children()) e.hitArea = e.hitArea || child->extent().hitArea;
    } else {
        const Extent own = contentExtent();
        if (own.any) include(e, own.rect);
        e.reach = own.reach;
        e.rounding = own.rounding;
        if (c)
            for (const auto& child : c->children()) {
                const Extent& ce = child->extent();
                e.hitArea = e.hitArea || ce.hitArea;
                if (!ce.any) continue;
                const Matrix m = child->localMatrix();
                // Seen from behind the eye, a child may land anywhere.
                include(e, boxHolds(m, ce.rect) ? m.transformRect(ce.rect) : Rectangle{-1e12, -1e12, 2e12, 2e12});
                e.reach = std::max(e.reach, ce.reach + child->filterReach());
                e.rounding = std::max(e.rounding, ce.rounding + static_cast<int>(child->_filters.size()));
            }
    }
    _extent = e;
    _extentValid = true;
    return _extent;
}

double DisplayObject::filterReach() const {
    double r = 0;
    for (const auto& f : _filters) r += std::max(0.0, f->reach());
    return r;
}

void DisplayObject::releasePictures() {
    _renderCache.reset();
    releaseContentPictures();
    if (const auto* c = asContainer())
        for (const auto& child : c->children()) child->releasePictures();
}

void DisplayObject::extentChanged() {
    for (const DisplayObject* o = this; o && o->_extentValid; o = o->_parent) o->_extentValid = false;
}

void DisplayObject::contentChanged() {
    _contentStamp = detail::nextChangeStamp();
    _innerStamp = _contentStamp;
    extentChanged();
    showChange(_contentStamp, false);
}

void DisplayObject::placementChanged() {
    _placementStamp = detail::nextChangeStamp();
    if (_parent) _parent->extentChanged();
    showChange(_placementStamp, true);
}

void DisplayObject::showChange(std::uint64_t stamp, bool placement) {
    DisplayObject* o = this;
    // A stamp that passed an object already went on from there (masks can mask each other).
    while (o && o->_shownStamp != stamp) {
        o->_shownStamp = stamp;
        if (o->_maskOwner) {
            // A mask is not drawn where it is: it changes how the object it masks shows.
            o = o->_maskOwner;
            placement = false;
            continue;
        }
        // A hidden object's inside does not show; hiding or showing it does.
        if (!placement && !o->_visible) return;
        placement = false;
        o = o->_parent;
        if (o) o->_innerStamp = stamp;
    }
}

}  // namespace qx
