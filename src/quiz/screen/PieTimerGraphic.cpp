/*
 * Draws all the pie's shapes up front and then animates by swapping which one is its child. A
 * progress change only picks another index, while a new power-up share redraws the shapes in
 * place, so the one on show changes without a swap.
 */
#include "quiz/screen/PieTimerGraphic.h"

#include <algorithm>
#include <cmath>

namespace qx {

PieTimerGraphic::PieTimerGraphic(double size, double powerupRatio, int numFrames)
    : _radius(size / 2), _powerupRatio(powerupRatio) {
    // Fewer than 2 shapes would make last 0 in drawShapes(), which divides by it.
    const int n = std::max(2, numFrames);
    _shapes.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) _shapes.push_back(std::make_shared<Shape>());
    drawShapes();
    addChild(_shapes.front());
}

void PieTimerGraphic::setProgress(double p) {
    if (p == _progress) return;
    _progress = std::clamp(p, 0.0, 1.0);
    const int last = numFrames() - 1;
    // Adding 0.5 before the floor rounds to the nearest shape: with 30 shapes, 0.5 gives 14.5 +
    // 0.5 and so shape 15. The tiny extra keeps a half that falls just short in floating point
    // from rounding down.
    const int index = std::min(last, static_cast<int>(std::floor(_progress * last + 0.5 + 1e-9)));
    if (index == _shown) return;
    removeChild(_shapes[static_cast<std::size_t>(_shown)].get());
    _shown = index;
    addChild(_shapes[static_cast<std::size_t>(_shown)]);
}

void PieTimerGraphic::setPowerupRatio(double ratio) {
    if (ratio == _powerupRatio) return;
    _powerupRatio = ratio;
    drawShapes();
}

ShapePtr PieTimerGraphic::frameShape(int i) const {
    if (i < 0 || i >= numFrames()) return nullptr;
    return _shapes[static_cast<std::size_t>(i)];
}

void PieTimerGraphic::drawShapes() {
    const int last = numFrames() - 1;
    for (int i = 0; i <= last; ++i) {
        Graphics& graphics = _shapes[static_cast<std::size_t>(i)]->graphics();
        graphics.clear();
        drawShape(graphics, static_cast<double>(i) / last);
    }
}

void PieTimerGraphic::drawShape(Graphics& graphics, double fraction) const {
    if (fraction <= 0) return;
    const double r = _powerupRatio;
    // With r = 0.25 and a fraction of 0.9, the wedge is drawn to 0.9 in the power-up colour and
    // then covered up to 0.75 in the main one, which leaves 0.15 marked. The order of the two
    // calls matters.
    if (r > 0 && r > 1 - fraction) {
        // The part of the wedge beyond the share 1 - r shows in the power-up colour.
        drawWedge(graphics, fraction, POWERUP_COLOR);
        drawWedge(graphics, 1 - r, MAIN_COLOR);
    } else {
        drawWedge(graphics, fraction, MAIN_COLOR);
    }
}

void PieTimerGraphic::drawWedge(Graphics& graphics, double fraction, std::uint32_t color) const {
    const double f = std::min(fraction, 1.0);
    if (f <= 0) return;
    graphics.beginFill(color);
    // From 12 o'clock, counter-clockwise (negative sweeps turn counter-clockwise on screen).
    graphics.drawWedge(0, 0, _radius, -90, -f * 360);
    graphics.endFill();
}

}  // namespace qx
