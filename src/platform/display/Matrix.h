#pragma once

#include <optional>

#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace qx {

// A 2D transform of points: affine (a, b, c, d, tx, ty) with an optional projective row
// (u, v, w) for perspective. A point (x, y) maps to
// ((a x + c y + tx) / q, (b x + d y + ty) / q) with q = u x + v y + w.
class Matrix {
public:
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // the affine part
    double u = 0, v = 0, w = 1;                          // the projective row

    // The identity.
    Matrix() = default;
    // An affine transform.
    Matrix(double a, double b, double c, double d, double tx, double ty) : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}

    // A move by (x, y).
    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    // A scale about the origin.
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // A clockwise turn (on a y-down screen) by an angle in radians about the origin.
    static Matrix rotation(double radians);
    // The transform of a gradient's unit box (-819.2 to 819.2 on each axis) onto a box of that
    // size at (x, y), turned by rotation radians about its middle.
    static Matrix gradientBox(double width, double height, double rotation = 0, double x = 0, double y = 0);

    // True when the transform leaves every point in place.
    bool isIdentity() const;
    // True when there is no perspective.
    bool isAffine() const { return u == 0 && v == 0 && w == 1; }

    // The transform that applies this one, then next.
    Matrix concat(const Matrix& next) const;
    // The reverse transform; none when this one flattens the plane.
    std::optional<Matrix> inverted() const;
    // Where a point goes.
    Point transformPoint(const Point& p) const;
    // The bounding box of where a rectangle's corners go.
    Rectangle transformRect(const Rectangle& r) const;
    // The average length that one unit becomes (1 for the identity).
    double scaleFactor() const;

    friend bool operator==(const Matrix&, const Matrix&) = default;
};

}  // namespace qx
