#include "platform/display/RenderContext.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"

namespace qx {

namespace {

// One axis of a nine-slice stretch: the content [lo, hi] with the fixed ends [lo, g0] and
// [g1, hi] takes (hi - lo) * |scale| units starting at lo * scale.
double stretchAxis(double p, double lo, double hi, double g0, double g1, double scale) {
    const double size = hi - lo;
    const double target = size * std::abs(scale);
    g0 = std::clamp(g0, lo, hi);
    g1 = std::clamp(g1, g0, hi);
    const double fixed = (g0 - lo) + (hi - g1);
    double offset;
    if (target >= fixed) {
        const double middle = g1 - g0;
        const double k = middle > 0 ? (target - fixed) / middle : 0;
        if (p <= g0) offset = p - lo;
        else if (p <= g1) offset = (g0 - lo) + (p - g0) * k;
        else offset = (g0 - lo) + middle * k + (p - g1);
    } else {
        // Too small for the fixed ends: they shrink together and the middle vanishes.
        const double k = fixed > 0 ? target / fixed : 0;
        if (p <= g0) offset = (p - lo) * k;
        else if (p <= g1) offset = (g0 - lo) * k;
        else offset = ((g0 - lo) + (p - g1)) * k;
    }
    const double start = lo * std::abs(scale);
    return scale < 0 ? -(start + offset) : start + offset;
}

}  // namespace

Point RenderContext::NineSlice::map(const Point& p) const {
    return {stretchAxis(p.x, bounds.left(), bounds.right(), grid.left(), grid.right(), scaleX),
            stretchAxis(p.y, bounds.top(), bounds.bottom(), grid.top(), grid.bottom(), scaleY)};
}

RenderContext::RenderContext(QPainter& painter, const Matrix& matrix, double pixelScale)
    : _painter(&painter), _matrix(matrix), _pixelScale(pixelScale > 0 && std::isfinite(pixelScale) ? pixelScale : 1) {}

QPainter& RenderContext::painter() const {
    const Matrix& m = _matrix;
    _painter->setTransform(QTransform(m.a, m.b, m.u, m.c, m.d, m.v, m.tx, m.ty, m.w));
    return *_painter;
}

Point RenderContext::mapPoint(const Point& local) const {
    if (!_nine) return local;
    return _nine->map(_nineMatrix.transformPoint(local));
}

void RenderContext::drawGraphics(const Graphics& graphics) const { graphics.paint(*this); }

void RenderContext::drawBitmap(const BitmapData& bitmap, bool smoothing) const { bitmap.paint(*this, smoothing); }

}  // namespace qx
