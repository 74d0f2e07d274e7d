#pragma once

#include <cmath>

namespace qx {

// A position or an offset in one coordinate space.
struct Point {
    double x = 0;  // horizontal coordinate
    double y = 0;  // vertical coordinate

    // The distance from the origin.
    double length() const { return std::hypot(x, y); }
    // The distance between two points.
    static double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace qx
