/*
 * Passes a shape's content hooks to its vector drawing; contentStamp takes the larger of two
 * stamps, so either change counts.
 */
#include "platform/display/Shape.h"

#include <algorithm>

#include "platform/display/RenderContext.h"

namespace qx {

void Shape::renderContent(RenderContext& ctx) const { ctx.drawGraphics(_graphics); }

DisplayObject::Extent Shape::contentExtent() const { return drawingExtent(_graphics); }

std::uint64_t Shape::contentStamp() const { return std::max(DisplayObject::contentStamp(), _graphics.changeStamp()); }

}  // namespace qx
