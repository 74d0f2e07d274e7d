/*
 * Adds a drawing and an optional hit area to a container; an empty drawing is skipped when
 * rendering.
 */
#include "platform/display/Sprite.h"

#include <algorithm>

#include "platform/PlatformWarnings.h"
#include "platform/display/RenderContext.h"

namespace qx {

void Sprite::setHitArea(std::shared_ptr<DisplayObject> area) {
    // The walk starts at this sprite, so it and its ancestors are refused and the old area stays;
    // null skips the walk and clears the area.
    if (area)
        for (const DisplayObject* a = this; a; a = a->parent())
            if (a == area.get())
                return PlatformWarnings::warn("Sprite", "a sprite's hit area cannot be itself or one of its ancestors");
    _hitArea = std::move(area);
    extentChanged();
}

void Sprite::renderContent(RenderContext& ctx) const {
    if (!_graphics.isEmpty()) ctx.drawGraphics(_graphics);
}

DisplayObject::Extent Sprite::contentExtent() const { return drawingExtent(_graphics); }

std::uint64_t Sprite::contentStamp() const { return std::max(DisplayObject::contentStamp(), _graphics.changeStamp()); }

}  // namespace qx
