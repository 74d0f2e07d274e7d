#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace qx {

// A display object that only shows a vector drawing; it takes no pointer events itself (a
// touch on it goes to its nearest interactive ancestor).
class Shape : public DisplayObject {
public:
    // An empty shape.
    Shape() = default;

    // Its vector drawing.
    Graphics& graphics() { return _graphics; }
    const Graphics& graphics() const { return _graphics; }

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
};

using ShapePtr = std::shared_ptr<Shape>;

}  // namespace qx
