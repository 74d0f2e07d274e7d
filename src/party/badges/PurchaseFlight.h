#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "platform/Lifetime.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Point.h"
#include "platform/tween/Timeline.h"

namespace qx {

// A pose of a fly-in item in its animation's coordinates (design units): position, scale per
// axis and rotation in degrees.
struct FlyInPose {
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
};

// The flight shared by the purchase fly-ins: one tween sequence of four linear groups (to the
// three keys, then into the target with a random final scale and rotation) and a result
// completed 1.25 s after play, whose first listener is the animation's own dispose.
class PurchaseFlight {
public:
    static constexpr double GROUP_SECONDS[4] = {0.4, 0.18, 0.17, 0.5};
    static constexpr double FINAL_SCALE_MIN = 0.25;
    static constexpr double FINAL_SCALE_RANGE = 0.1;
    static constexpr double FINAL_ROTATION_MIN = -5;
    static constexpr double FINAL_ROTATION_RANGE = 10;

    struct Item {
        DisplayObjectPtr picture;
        std::array<FlyInPose, 3> keys;
        // Index into the targets of play.
        std::size_t target = 0;
    };

    PurchaseFlight();
    ~PurchaseFlight();
    PurchaseFlight(const PurchaseFlight&) = delete;
    PurchaseFlight& operator=(const PurchaseFlight&) = delete;

    // A fresh copy of an item picture: the first child of the art.
    static DisplayObjectPtr picture(const char* art);
    // Puts a picture at a pose.
    static void apply(DisplayObject& picture, const FlyInPose& pose);

    // Empties the sequence (a pending result stays pending for good) and flies the items to
    // the targets, given in the animation's coordinates; dispose runs first at the end.
    FuturePtr play(const std::vector<Item>& items, const std::vector<Point>& targets, std::function<void()> dispose);
    // Empties and stops the sequence.
    void stop();

private:
    Timeline _sequence;
    Lifetime _life;
};

}  // namespace qx
