#pragma once

#include <algorithm>

#include "platform/display/Point.h"

namespace qx {

// An axis-aligned rectangle: its top-left corner and its size.
struct Rectangle {
    double x = 0;       // left edge
    double y = 0;       // top edge
    double width = 0;   // horizontal size
    double height = 0;  // vertical size

    // The rectangle between two corners.
    static Rectangle fromEdges(double left, double top, double right, double bottom) {
        return {left, top, right - left, bottom - top};
    }

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // The top-left corner.
    Point topLeft() const { return {x, y}; }
    // The middle of the rectangle.
    Point center() const { return {x + width / 2, y + height / 2}; }
    // True when the rectangle covers no area.
    bool isEmpty() const { return !(width > 0) || !(height > 0); }

    // Whether the point lies inside (left and top edges included, right and bottom excluded).
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool contains(const Point& p) const { return contains(p.x, p.y); }
    // Whether the two rectangles share some area.
    bool intersects(const Rectangle& o) const {
        return !isEmpty() && !o.isEmpty() && o.x < right() && x < o.right() && o.y < bottom() && y < o.bottom();
    }
    // The shared area; an empty rectangle when there is none.
    Rectangle intersection(const Rectangle& o) const {
        if (!intersects(o)) return {};
        return fromEdges(std::max(x, o.x), std::max(y, o.y), std::min(right(), o.right()), std::min(bottom(), o.bottom()));
    }
    // The smallest rectangle holding both; an empty one counts as nothing.
    Rectangle unionWith(const Rectangle& o) const {
        if (o.isEmpty()) return *this;
        if (isEmpty()) return o;
        return fromEdges(std::min(x, o.x), std::min(y, o.y), std::max(right(), o.right()), std::max(bottom(), o.bottom()));
    }
    // The rectangle grown by dx on the left and right and by dy on the top and bottom.
    Rectangle inflated(double dx, double dy) const { return {x - dx, y - dy, width + 2 * dx, height + 2 * dy}; }
    // The rectangle moved by an offset.
    Rectangle offset(double dx, double dy) const { return {x + dx, y + dy, width, height}; }

    friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

}  // namespace qx
