/*
 * Draws a graph point as a filled disc or a ring around its own origin and reports that origin in
 * stage coordinates.
 */
#include "profile/screens/GraphPoint.h"

#include "platform/display/Graphics.h"

namespace qx {

GraphPoint::GraphPoint(std::int32_t score, const Point& center, bool isUser, bool isFull)
    : _score(score), _center(center), _isUser(isUser), _isFull(isFull) {
    setX(center.x);
    setY(center.y);
    setButtonMode(true);
    const std::uint32_t colour = isUser ? USER_COLOR : OPPONENT_COLOR;
    Graphics& g = graphics();
    if (isFull) {
        g.beginFill(colour);
        g.drawCircle(0, 0, RADIUS);
        g.endFill();
        return;
    }
    // A transparent inside so that the whole ring takes taps.
    g.beginFill(0xFFFFFF, 0);
    g.drawCircle(0, 0, RADIUS);
    g.endFill();
    g.lineStyle(RING_WIDTH, colour);
    // The line straddles its path: radius 11 - 1.5 = 9.5 covers 8 to 11, so ring and disc share
    // one outer edge.
    g.drawCircle(0, 0, RADIUS - RING_WIDTH / 2);
}

Point GraphPoint::getCenter() const { return localToGlobal(Point{0, 0}); }

}  // namespace qx
