/*
 * Treats the transform as a 3x3 matrix with rows (a, c, tx), (b, d, ty) and (u, v, w), so that
 * products and inverses carry perspective along. Inverting and mapping a point take a shorter path
 * when the last row is exactly 0, 0, 1. Rectangles are mapped corner by corner through
 * transformPoint.
 */
#include "platform/display/Matrix.h"

#include <algorithm>
#include <cmath>

namespace qx {

namespace {
// Points behind the eye are pinned just in front of it.
constexpr double kMinDepth = 1e-6;
}  // namespace

Matrix Matrix::rotation(double radians) {
    const double cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

Matrix Matrix::gradientBox(double width, double height, double rotation, double x, double y) {
    const double cs = std::cos(rotation), sn = std::sin(rotation);
    // 1638.4 is the unit box's full side. With width 200 and x 10, sx is about 0.122, so the edges
    // at -819.2 and 819.2 land 100 either side of the middle at 110, on 10 and 210.
    const double sx = width / 1638.4, sy = height / 1638.4;
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x + width / 2, y + height / 2};
}

bool Matrix::isIdentity() const { return *this == Matrix(); }

// The product is n times this, so order matters: scaling(2, 2).concat(translation(10, 0)) takes x
// = 3 to 16, while the reverse order takes it to 26.
Matrix Matrix::concat(const Matrix& n) const {
    Matrix r;
    r.a = n.a * a + n.c * b + n.tx * u;
    r.c = n.a * c + n.c * d + n.tx * v;
    r.tx = n.a * tx + n.c * ty + n.tx * w;
    r.b = n.b * a + n.d * b + n.ty * u;
    r.d = n.b * c + n.d * d + n.ty * v;
    r.ty = n.b * tx + n.d * ty + n.ty * w;
    r.u = n.u * a + n.v * b + n.w * u;
    r.v = n.u * c + n.v * d + n.w * v;
    r.w = n.u * tx + n.v * ty + n.w * w;
    return r;
}

std::optional<Matrix> Matrix::inverted() const {
    if (isAffine()) {
        const double det = a * d - b * c;
        // The limit is on the area factor, not the length: a uniform scale of 1e-7 gives 1e-14 and
        // counts as flat.
        if (!std::isfinite(det) || std::abs(det) < 1e-12) return std::nullopt;
        return Matrix(d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det);
    }
    // Rows of the 3x3 form: [a c tx] [b d ty] [u v w].
    const double c00 = d * w - ty * v, c01 = -(b * w - ty * u), c02 = b * v - d * u;
    // Expands along the first row; the same three cofactors, divided by det, become the first
    // column of the inverse.
    const double det = a * c00 + c * c01 + tx * c02;
    if (!std::isfinite(det) || std::abs(det) < 1e-12) return std::nullopt;
    Matrix r;
    r.a = c00 / det;
    r.c = -(c * w - tx * v) / det;
    r.tx = (c * ty - tx * d) / det;
    r.b = c01 / det;
    r.d = (a * w - tx * u) / det;
    r.ty = -(a * ty - tx * b) / det;
    r.u = c02 / det;
    r.v = -(a * v - c * u) / det;
    r.w = (a * d - c * b) / det;
    return r;
}

Point Matrix::transformPoint(const Point& p) const {
    const double px = a * p.x + c * p.y + tx;
    const double py = b * p.x + d * p.y + ty;
    if (isAffine()) return {px, py};
    const double q = std::max(u * p.x + v * p.y + w, kMinDepth);
    return {px / q, py / q};
}

Rectangle Matrix::transformRect(const Rectangle& r) const {
    const Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}), transformPoint({r.x, r.bottom()}),
                        transformPoint({r.right(), r.bottom()})};
    // Starting from a real corner rather than 0 keeps the origin out of the box. Any corner can
    // end up leftmost or topmost after a turn or mirroring.
    double l = p[0].x, t = p[0].y, rt = p[0].x, bt = p[0].y;
    for (const Point& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rt = std::max(rt, q.x);
        bt = std::max(bt, q.y);
    }
    return Rectangle::fromEdges(l, t, rt, bt);
}

// The square root of the area factor: scaling(4, 9) gives 6. Mirroring makes det negative, hence
// the abs.
double Matrix::scaleFactor() const {
    double det = a * d - b * c;
    if (!isAffine()) det /= std::max(w * w, kMinDepth);
    return std::sqrt(std::abs(det));
}

}  // namespace qx
