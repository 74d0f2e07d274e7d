/*
 * Covers the stage with the pieces left around a rectangle, so the hole itself has no shape that
 * could dim it or take taps. Drawing happens at once in initCutout, while the listener for pointer
 * moves waits until the overlay is on the stage. Leaving the stage drops that listener again, so
 * that scrolling elsewhere resumes.
 */
#include "ui/generic/CutOverlay.h"

#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "ui/UIUtils.h"

namespace qx {

// Splits the stage into a 3 by 3 grid along the edges of r and leaves out the middle. For r =
// (100, 50, 200, 100) on an 800 x 600 stage, the top row is 100, 200 and 500 wide and 50 high; the
// bottom row starts at y 150 and is 450 high.
std::vector<Rectangle> CutOverlay::complement(const Rectangle& r, double W, double H) {
    const double x = r.x, y = r.y, w = r.width, h = r.height;
    const Rectangle parts[] = {
        {0, 0, x, y},         {x, 0, w, y},         {x + w, 0, W - (x + w), y},
        {0, y, x, h},                               {x + w, y, W - (x + w), h},
        {0, y + h, x, H - (y + h)}, {x, y + h, w, H - (y + h)}, {x + w, y + h, W - (x + w), H - (y + h)},
    };
    std::vector<Rectangle> out;
    // An edge of r on or beyond the stage border gives parts of zero or negative size. A
    // full-width band in mid-stage therefore leaves two parts, above and below.
    for (const auto& part : parts)
        if (part.width > 0 && part.height > 0) out.push_back(part);
    return out;
}

void CutOverlay::initCutout(const std::optional<Rectangle>& cutout, std::uint32_t fillColor, double fillAlpha,
                            const std::optional<Rectangle>& mouseEnabledRectangle, bool shouldDisableScrolling) {
    auto& g = graphics();
    g.clear();
    const double W = UIUtils::stageWidth();
    const double H = UIUtils::stageHeight();
    if (mouseEnabledRectangle) {
        for (const auto& part : complement(*mouseEnabledRectangle, W, H)) {
            g.beginFill(0x000000, 0);
            g.drawRect(part.x, part.y, part.width, part.height);
            g.endFill();
        }
    }
    if (cutout) {
        for (const auto& part : complement(*cutout, W, H)) {
            g.beginFill(fillColor, fillAlpha);
            g.drawRect(part.x, part.y, part.width, part.height);
            g.endFill();
        }
    }
    _shouldDisableScrolling = shouldDisableScrolling;
    // The pointer listener is attached to the stage, which is null until the overlay is added.
    if (stage()) {
        onDisplay();
    } else {
        _added = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
            if (e.target() != this) return;
            _added.disconnect();
            onDisplay();
        });
    }
}

void CutOverlay::onDisplay() {
    _removed = addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemovedFromStage();
    });
    // Ends the listener of an earlier initCutout first, so a repeated call with
    // shouldDisableScrolling false lifts the freeze.
    _stageMoves.disconnect();
    if (_shouldDisableScrolling && stage())
        _stageMoves = stage()->addEventListener(MouseEvent::MOUSE_MOVE, [](Event& e) { e.stopPropagation(); }, guard(),
                                                true);
}

void CutOverlay::onRemovedFromStage() {
    _removed.disconnect();
    _stageMoves.disconnect();
}

}  // namespace qx
