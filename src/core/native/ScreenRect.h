#pragma once

namespace qx {

// A rectangle on the screen, in pixels: its top-left corner and its size.
struct ScreenRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

}  // namespace qx
