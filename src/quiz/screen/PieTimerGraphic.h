#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace qx {

// A pie drawn from shapes prepared in advance: shape i of N shows the share i / (N - 1) of the
// disc, as a wedge from 12 o'clock turning counter-clockwise, so that fed with the remaining
// share of a window it empties like a clock hand. A leading share of the window (the wedge
// clockwise from 12 o'clock) can be marked in a second colour. Centred on its origin; exactly
// one shape is on show. Make it with std::make_shared.
class PieTimerGraphic : public Sprite {
public:
    static constexpr std::uint32_t MAIN_COLOR = 0xFEE93B;
    static constexpr std::uint32_t POWERUP_COLOR = 0x40DBFD;
    static constexpr int DEFAULT_FRAME_COUNT = 30;

    // Draws the shapes (at least 2) for a pie of that diameter and shows the empty one.
    explicit PieTimerGraphic(double size, double powerupRatio = 0, int numFrames = DEFAULT_FRAME_COUNT);

    // The share shown, 0..1.
    double progress() const { return _progress; }
    // Clamps p to 0..1 and shows shape round(p * (N - 1)), halves up; the same value again does
    // nothing.
    void setProgress(double p);
    double powerupRatio() const { return _powerupRatio; }
    // Redraws every shape with that power-up share; the same share again does nothing.
    void setPowerupRatio(double ratio);

    int numFrames() const { return static_cast<int>(_shapes.size()); }
    double radius() const { return _radius; }
    // The index of the shape on show.
    int shownFrame() const { return _shown; }
    // Shape i (null outside 0..N-1).
    ShapePtr frameShape(int i) const;

private:
    void drawShapes();
    void drawShape(Graphics& graphics, double fraction) const;
    void drawWedge(Graphics& graphics, double fraction, std::uint32_t color) const;

    double _radius;
    double _powerupRatio;
    double _progress = 0;
    int _shown = 0;
    std::vector<ShapePtr> _shapes;
};

using PieTimerGraphicPtr = std::shared_ptr<PieTimerGraphic>;

}  // namespace qx
