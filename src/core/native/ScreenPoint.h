#pragma once

namespace qx {

// A point, or a size read as (width, height).
struct ScreenPoint {
    double x = 0;
    double y = 0;

    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

}  // namespace qx
