#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Connection.h"
#include "platform/EventDispatcher.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/BlendMode.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/tween/ITweenTarget.h"

namespace qx {

class DisplayObjectContainer;
class Graphics;
class InteractiveObject;
class RenderContext;
class Stage;
namespace detail {
struct RenderCache;
}

// A node of the 2D display tree: a place (position, scale, rotation, optionally turned in 3D
// and seen in perspective), a look (opacity, visibility, colour transform, blend mode, filters,
// mask, scroll window, nine-slice grid, caching as a picture) and the events that travel
// through the tree in capture, target and bubble phases.
//
// Create display objects with std::make_shared. A container owns its children; the parent
// link is a plain pointer that the tree clears on removal and when the parent is destroyed, so
// it never dangles. Listeners of an object end with it.
//
// Subclasses draw their own content by overriding the three content hooks: renderContent,
// contentBounds and hitTestContent. Children are drawn, measured and hit by the tree.
class DisplayObject : public EventDispatcher, public ITweenTarget {
public:
    // Perspective of 3D turns: the focal length of a 55-degree field of view over the 640-unit
    // design width. The vanishing point is the object's own position in its parent unless a
    // projection centre is set.
    static constexpr double FOCAL_LENGTH = 614.6780949;

    // A display object at the origin, unscaled, unturned, opaque and visible.
    DisplayObject();
    ~DisplayObject() override;

    // --- Identity and place in the tree

    // The name a parent finds it by (getChildByName).
    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    // The container that holds it; null when it has none.
    DisplayObjectContainer* parent() const { return _parent; }
    // The stage it is shown on; null when it is not on a stage.
    Stage* stage() const;
    // Its topmost ancestor, itself when it has no parent.
    const DisplayObject& root() const;
    // Itself as a shared pointer; null when it was not made with std::make_shared.
    std::shared_ptr<DisplayObject> sharedSelf();
    std::shared_ptr<const DisplayObject> sharedSelf() const;
    // A guard that ends with this object: listeners and timers registered with it elsewhere
    // stop once the object is gone.
    Guard guard() const { return weak_from_this(); }

    // --- Place

    // Position in the parent's coordinates.
    double x() const { return _x; }
    void setX(double v);
    double y() const { return _y; }
    void setY(double v);
    // Depth: positive values push the object away from the viewer (3D).
    double z() const { return _z; }
    void setZ(double v);
    // Horizontal and vertical scale (1: as drawn; negative mirrors).
    double scaleX() const { return _scaleX; }
    void setScaleX(double v);
    double scaleY() const { return _scaleY; }
    void setScaleY(double v);
    // Clockwise turn in degrees, -180..180.
    double rotation() const { return _rotation; }
    void setRotation(double degrees);
    // 3D turns in degrees about the horizontal and the vertical axis through the origin.
    double rotationX() const { return _rotationX; }
    void setRotationX(double degrees);
    double rotationY() const { return _rotationY; }
    void setRotationY(double degrees);
    // Size of the bounds in the parent's coordinates; setting it changes the scale (a text
    // field's box instead).
    double width() const;
    virtual void setWidth(double v);
    double height() const;
    virtual void setHeight(double v);
    // The vanishing point of its 3D turn in the parent's coordinates; none: its own position.
    const std::optional<Point>& projectionCenter() const { return _projectionCenter; }
    void setProjectionCenter(const std::optional<Point>& centre);
    // True when the object is turned or moved in 3D (rotationX, rotationY or z is not 0).
    bool is3D() const { return _rotationX != 0 || _rotationY != 0 || _z != 0; }

    // The 2D transform made of the position, scale and rotation (without 3D or scroll window).
    Matrix matrix() const;
    // Sets the position, scale, rotation and skew from a 2D transform.
    void setMatrix(const Matrix& m);
    // The full transform from this object's coordinates to its parent's: the 2D transform, the
    // 3D turn seen in perspective and the scroll window's offset.
    Matrix localMatrix() const;
    // The transform from this object's coordinates to its root's (the stage's when on stage).
    Matrix concatenatedMatrix() const;

    // --- Look

    // Opacity, 0..1 (multiplied with the colour transform's and the ancestors').
    double alpha() const { return _alpha; }
    void setAlpha(double v);
    // Whether it and its children are drawn and take touches.
    bool visible() const { return _visible; }
    void setVisible(bool v);
    // The change of colour applied to everything it draws (tints).
    const ColorTransform& colorTransform() const { return _colorTransform; }
    void setColorTransform(const ColorTransform& ct);
    // How it combines with what lies below (see BlendMode).
    BlendMode blendMode() const { return _blendMode; }
    void setBlendMode(BlendMode mode);
    // Copies of the pixel effects, applied in order.
    std::vector<BitmapFilterPtr> filters() const;
    // Sets the effects (copies them; null entries are skipped).
    void setFilters(const std::vector<BitmapFilterPtr>& filters);
    // Whether it is drawn once into a picture that is reused while its content stays the same
    // (moving it keeps the picture; scaling, turning or recolouring draws it again). Objects with
    // filters are always cached.
    bool cacheAsBitmap() const { return _cacheAsBitmap; }
    void setCacheAsBitmap(bool on);
    // The window through which its content is seen: only that rectangle of its own coordinates
    // is shown, with the rectangle's top-left corner at the object's origin; none for all.
    const std::optional<Rectangle>& scrollRect() const { return _scrollRect; }
    void setScrollRect(const std::optional<Rectangle>& rect);
    // The nine-slice grid in its own coordinates: when scaled, the content's corners keep their
    // size, its edges stretch along one axis and the middle along both. Applies to drawing.
    const std::optional<Rectangle>& scale9Grid() const { return _scale9Grid; }
    void setScale9Grid(const std::optional<Rectangle>& grid);
    // The object whose filled shape limits what of this one is shown and touched; the mask
    // itself is not drawn. A mask outside the tree is placed in this object's coordinates.
    const std::shared_ptr<DisplayObject>& mask() const { return _mask; }
    // Sets the mask (null removes it); an object cannot be masked by itself or an ancestor.
    void setMask(std::shared_ptr<DisplayObject> mask);
    // True while it serves as another object's mask.
    bool isMask() const { return _maskOwner != nullptr; }

    // --- Coordinates and hits

    // A point of this object's coordinates in its root's (the stage's).
    Point localToGlobal(const Point& p) const;
    // A point of its root's coordinates in this object's.
    Point globalToLocal(const Point& p) const;
    // The extent of it and its children, lines included, in the coordinates of targetSpace
    // (null: the root's).
    Rectangle getBounds(const DisplayObject* targetSpace) const { return boundsIn(targetSpace, true); }
    template <class T>
    Rectangle getBounds(const std::shared_ptr<T>& targetSpace) const { return getBounds(targetSpace.get()); }
    // The same without the thickness of lines.
    Rectangle getRect(const DisplayObject* targetSpace) const { return boundsIn(targetSpace, false); }
    template <class T>
    Rectangle getRect(const std::shared_ptr<T>& targetSpace) const { return getRect(targetSpace.get()); }
    // Whether a point of the root's coordinates lies within its bounds, or (shapeFlag) on what it
    // or a visible child draws.
    bool hitTestPoint(double x, double y, bool shapeFlag = false) const;
    // Whether the bounds of the two objects overlap.
    bool hitTestObject(const DisplayObject& other) const;
    // Whether a point of its own coordinates lies on what it or a (visible) child draws, within
    // its scroll window and mask.
    bool hitsLocalPoint(const Point& local, bool visibleOnly = true) const;
    // The pointer's position in its own coordinates (the stage's last pointer position; 0 when
    // not on a stage).
    double mouseX() const;
    double mouseY() const;

    // --- Events

    // Dispatches event through the tree: capture listeners of each ancestor from the root
    // down, this object's own listeners, then, for a bubbling event, the ancestors' listeners
    // back up to the root. The path is fixed when the dispatch starts. Returns false when the
    // default was prevented.
    bool dispatchEvent(const EventPtr& event) override;
    using EventDispatcher::dispatchEvent;

    // --- Tweens

    // Properties by name: x, y, z, scaleX, scaleY, rotation, rotationX, rotationY, alpha,
    // width, height, visible (0 or 1), and the colour transform's redMultiplier,
    // greenMultiplier, blueMultiplier, alphaMultiplier, redOffset, greenOffset, blueOffset,
    // alphaOffset. Subclasses add theirs and call these for the rest.
    bool getTweenProperty(std::string_view name, double& value) const override;
    bool setTweenProperty(std::string_view name, double value) override;
    // The centre of its bounds in its own coordinates (for scale and rotation about the centre).
    bool getTweenPivot(double& x, double& y) const override;

    // --- Extents

    // Where an object and its children may draw and take hits, in its own coordinates (see
    // extent() and contentExtent()).
    struct Extent {
        Rectangle rect;        // the area (may have no width or no height)
        bool any = false;      // false when nothing in it draws or takes hits
        double reach = 0;      // units that filters and unscaled lines inside draw beyond rect
        int rounding = 0;      // pixels that those effects may add by rounding
        bool hitArea = false;  // a container in it takes hits through a hit area, anywhere

        // Whether a point lies in the area, its edges included.
        bool holds(const Point& p) const {
            constexpr double slack = 1e-6;
            return any && p.x >= rect.left() - slack && p.x <= rect.right() + slack && p.y >= rect.top() - slack &&
                   p.y <= rect.bottom() + slack;
        }
    };

    // --- Content hooks of subclasses

    // The extent of its own content (children aside) in its own coordinates, with or without
    // line thickness; an empty rectangle when it draws nothing.
    virtual Rectangle contentBounds(bool includeLines) const;
    // Whether a point of its own coordinates lies on its own content.
    virtual bool hitTestContent(const Point& local) const;
    // Draws its own content (children aside) through ctx; the children are drawn after, on top.
    virtual void renderContent(RenderContext& ctx) const;
    // Where its own content may draw or take hits (see Extent): by default its bounds with lines.
    virtual Extent contentExtent() const;

    // --- Renderer side

    // Where it and its children may draw and take hits: its scroll window, or its content's
    // extent with its children's. Kept until a change moves it.
    const Extent& extent() const;
    // The sum of its filters' reaches, in units (see BitmapFilter::reach).
    double filterReach() const;

    // The stamp of the last change of what it draws itself (content, children list, effects).
    virtual std::uint64_t contentStamp() const { return _contentStamp; }
    // The stamp of the last change of its place or look.
    std::uint64_t placementStamp() const { return _placementStamp; }
    // The newest change that shows inside it: of its own content, or of the place, look,
    // content or mask of a descendant (its own place, look and mask aside).
    std::uint64_t innerStamp() const { return _innerStamp; }
    // The newest change that may alter how it shows in its parent: inside it, of its place or
    // look, or of its mask.
    std::uint64_t shownStamp() const { return _shownStamp; }
    // The filters in use (shared with the renderer, never changed in place).
    const std::vector<std::shared_ptr<const BitmapFilter>>& appliedFilters() const { return _filters; }
    // The renderer's picture cache of this object.
    std::shared_ptr<detail::RenderCache>& renderCache() const { return _renderCache; }
    // Drops the pictures kept of it and its descendants (when it leaves the stage).
    void releasePictures();
    // It as a container, an interactive object or the stage; null when it is not one.
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }
    virtual const InteractiveObject* asInteractive() const { return nullptr; }
    virtual const Stage* asStage() const { return nullptr; }

protected:
    // Subclasses call these when what they draw, or where and how, changes.
    void contentChanged();
    void placementChanged();
    // Subclasses call this when what their extent counts changes without a change of drawing.
    void extentChanged();
    // Subclasses that keep pictures of their own content drop them here.
    virtual void releaseContentPictures() {}
    // The extent of a vector drawing, for content hooks.
    static Extent drawingExtent(const Graphics& graphics);
    void listenerAdded(const std::string& type) override;
    void listenersCleared() override;

private:
    friend class DisplayObjectContainer;

    Rectangle boundsIn(const DisplayObject* targetSpace, bool includeLines) const;
    Rectangle subtreeBounds(const Matrix& m, bool includeLines) const;
    // Records that the change of that stamp alters how it shows (placement: its own place or
    // look changed, which shows even when it is hidden), up through its ancestors and the
    // objects it masks.
    void showChange(std::uint64_t stamp, bool placement);
    void onEnterFrame();
    // Stage arrivals and departures go only where a listener may hear them. The index of such
    // an event type (0 arrival, 1 departure), -1 for others.
    static int stageEventIndex(std::string_view type);
    // Counts its own listeners of that stage event again and passes the change up the tree.
    void countStageListeners(int index);
    // Adds delta to the subtree counts of it and its ancestors.
    void addSubtreeStageListeners(int index, std::int64_t delta);
    // Whether an ancestor has a capture listener of that stage event.
    bool stageEventCapturedAbove(int index) const;
    // Whether dispatching that stage event to it may run a listener: its own, or an ancestor's
    // capture listener.
    bool mayHearStageEvent(int index) const;
    // Whether a listener in it or capturing above it may hear that stage event sent to it or
    // to one of its descendants.
    bool stageEventHeardIn(int index) const { return _stageListenersInside[index] > 0 || stageEventCapturedAbove(index); }

    std::string _name;
    DisplayObjectContainer* _parent = nullptr;
    bool _leaving = false;  // its departure is being announced
    double _x = 0, _y = 0, _z = 0;
    double _scaleX = 1, _scaleY = 1;
    double _rotation = 0, _rotationX = 0, _rotationY = 0;
    double _skew = 0;  // skewX - rotation, in degrees (from setMatrix)
    double _alpha = 1;
    bool _visible = true;
    ColorTransform _colorTransform;
    BlendMode _blendMode = BlendMode::Normal;
    std::vector<std::shared_ptr<const BitmapFilter>> _filters;
    bool _cacheAsBitmap = false;
    std::optional<Rectangle> _scrollRect;
    std::optional<Point> _projectionCenter;
    std::optional<Rectangle> _scale9Grid;
    std::shared_ptr<DisplayObject> _mask;
    DisplayObject* _maskOwner = nullptr;
    std::uint64_t _contentStamp;
    std::uint64_t _placementStamp;
    std::uint64_t _innerStamp;
    std::uint64_t _shownStamp;
    mutable Extent _extent;
    mutable bool _extentValid = false;  // when false, so is every ancestor's
    mutable std::shared_ptr<detail::RenderCache> _renderCache;
    ScopedConnection _enterFrame;
    // Listener slots of the stage events (see EventDispatcher::listenerSlots), by index: its
    // own at-target ones, its own capture ones, and both kinds in it and its descendants.
    std::int64_t _stageListeners[2] = {0, 0};
    std::int64_t _stageCaptureListeners[2] = {0, 0};
    std::int64_t _stageListenersInside[2] = {0, 0};
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace qx
