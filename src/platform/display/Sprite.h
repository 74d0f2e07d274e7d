#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace qx {

// A container with its own vector drawing (below its children): the usual building block of
// views and buttons.
class Sprite : public DisplayObjectContainer {
public:
    // An empty sprite.
    Sprite() = default;

    // Its vector drawing.
    Graphics& graphics() { return _graphics; }
    const Graphics& graphics() const { return _graphics; }

    // Whether it acts as a button: the pointer shows a hand over it (with useHandCursor).
    bool buttonMode() const { return _buttonMode; }
    void setButtonMode(bool on) { _buttonMode = on; }
    // Whether a button shows the hand pointer.
    bool useHandCursor() const { return _useHandCursor; }
    void setUseHandCursor(bool on) { _useHandCursor = on; }

    // The object whose shape takes the touches for this sprite instead of its own drawing and
    // children (which still take the touches they hit first while mouseChildren is on). It is
    // found even when invisible; one outside the tree is placed in this sprite's coordinates.
    const DisplayObject* hitArea() const override { return _hitArea.get(); }
    // Sets the hit area (null removes it); a sprite cannot be its own hit area or an ancestor's.
    void setHitArea(std::shared_ptr<DisplayObject> area);

    // Content hooks (see DisplayObject).
    Rectangle contentBounds(bool includeLines) const override { return _graphics.bounds(includeLines); }
    bool hitTestContent(const Point& local) const override { return _graphics.hitTest(local); }
    void renderContent(RenderContext& ctx) const override;
    Extent contentExtent() const override;
    std::uint64_t contentStamp() const override;

protected:
    void releaseContentPictures() override { _graphics.releasePicture(); }

private:
    Graphics _graphics{[this] { contentChanged(); }};
    bool _buttonMode = false;
    bool _useHandCursor = true;
    std::shared_ptr<DisplayObject> _hitArea;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace qx
