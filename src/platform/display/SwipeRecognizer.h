#pragma once

#include <cstdint>
#include <optional>

#include "platform/display/Point.h"

namespace qx {

// Tells a swipe from a press and a release of the one pointer: a release at least
// MIN_DISTANCE stage units from the press within MAX_DURATION_MS, along its longer axis.
class SwipeRecognizer {
public:
    static constexpr double MIN_DISTANCE = 50;
    static constexpr std::int64_t MAX_DURATION_MS = 600;

    struct Swipe {
        int offsetX = 0;
        int offsetY = 0;
    };

    // The pointer went down at a point at a time in ms.
    void press(const Point& p, std::int64_t timeMs) {
        _start = p;
        _startTime = timeMs;
        _pressed = true;
    }
    // The pointer went up: the swipe it ends, if any.
    std::optional<Swipe> release(const Point& p, std::int64_t timeMs) {
        if (!_pressed) return std::nullopt;
        _pressed = false;
        if (timeMs - _startTime > MAX_DURATION_MS) return std::nullopt;
        const double dx = p.x - _start.x;
        const double dy = p.y - _start.y;
        const double ax = dx < 0 ? -dx : dx;
        const double ay = dy < 0 ? -dy : dy;
        if (ax < MIN_DISTANCE && ay < MIN_DISTANCE) return std::nullopt;
        if (ax >= ay) return Swipe{dx > 0 ? 1 : -1, 0};
        return Swipe{0, dy > 0 ? 1 : -1};
    }

private:
    Point _start;
    std::int64_t _startTime = 0;
    bool _pressed = false;
};

}  // namespace qx
