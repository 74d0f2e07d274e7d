#pragma once

#include <memory>
#include <optional>

#include "platform/display/MovieClip.h"
#include "platform/display/Point.h"

namespace qx {

class DisplayObject;
class QuizScreen;

// The path of an item flown from an answer button to the player's current mastery star, in
// the quiz screen's coordinates, and its time (factor seconds per 400 px).
struct FlightPath {
    Point start;
    Point target;
    double time = 0;
    MovieClipPtr currentStar;

    // None when the player's stars have no current star (the top level).
    static std::optional<FlightPath> compute(const QuizScreen& screen, const std::shared_ptr<DisplayObject>& button,
                                             double factor);
};

}  // namespace qx
