#pragma once

#include <cstdint>
#include <optional>

#include "platform/Connection.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"

namespace qx {

// Dims the whole stage but a cut-out, lets taps through only in a chosen area, and freezes
// pointer moves (so scroll views stand still) while it is on the display.
class CutOverlay : public Sprite {
public:
    CutOverlay() = default;

    // Draws it (again): the cut-out's complement in the fill colour, the tap area's complement
    // invisible but catching taps. Rectangles are in stage coordinates.
    void initCutout(const std::optional<Rectangle>& cutout, std::uint32_t fillColor, double fillAlpha,
                    const std::optional<Rectangle>& mouseEnabledRectangle, bool shouldDisableScrolling = true);

    // The up to eight rectangles around r in a w x h stage, those with a positive size only.
    static std::vector<Rectangle> complement(const Rectangle& r, double stageWidth, double stageHeight);

private:
    void onDisplay();
    void onRemovedFromStage();

    bool _shouldDisableScrolling = true;
    ScopedConnection _added;
    ScopedConnection _removed;
    ScopedConnection _stageMoves;
};

}  // namespace qx
