#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Point.h"
#include "platform/display/Sprite.h"

namespace qx {

// One side's point of one week on the head-to-head graph: a disc for a past week, a ring for
// the current one (its inside takes taps too). Its origin is its centre.
class GraphPoint : public Sprite {
public:
    static constexpr double RADIUS = 11;
    static constexpr double RING_WIDTH = 3;
    static constexpr std::uint32_t USER_COLOR = 0x20A7FC;
    static constexpr std::uint32_t OPPONENT_COLOR = 0x23DB93;

    // center: the place in the graph, in whole units.
    GraphPoint(std::int32_t score, const Point& center, bool isUser, bool isFull = true);

    std::int32_t getScore() const { return _score; }
    bool getIsUser() const { return _isUser; }
    bool getIsFull() const { return _isFull; }
    // The other side's score of the same week when the two points collide; 0 otherwise.
    void setOtherScore(std::int32_t score) { _otherScore = score; }
    std::int32_t getOtherScore() const { return _otherScore; }
    // Whether the two points of its week collide (setCollides).
    bool collides() const { return _collides; }
    void setCollides(bool on) { _collides = on; }
    // The place in the graph.
    const Point& graphCenter() const { return _center; }
    // The centre in stage coordinates.
    Point getCenter() const;

private:
    std::int32_t _score;
    Point _center;
    bool _isUser;
    bool _isFull;
    std::int32_t _otherScore = 0;
    bool _collides = false;
};

}  // namespace qx
