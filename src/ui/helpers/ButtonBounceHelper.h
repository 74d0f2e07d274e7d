#pragma once

#include <memory>

#include "platform/Loop.h"
#include "platform/display/DisplayObject.h"
#include "platform/tween/Timeline.h"

namespace qx {

// Makes one button give a short squeeze every three seconds until stopped.
class ButtonBounceHelper {
public:
    // Time between two bounces.
    static constexpr TimeMs BOUNCE_INTERVAL_MS = 3000;

    // Records the clip and its base scale (its horizontal scale now); no bounce yet.
    explicit ButtonBounceHelper(const DisplayObjectPtr& clip);
    ButtonBounceHelper(const ButtonBounceHelper&) = delete;
    ButtonBounceHelper& operator=(const ButtonBounceHelper&) = delete;
    ~ButtonBounceHelper();

    // (Re)starts the timer: the first bounce comes 3 s later, then one every 3 s.
    void start();
    // Ends the bouncing and puts the clip back at its base scale and place.
    void stop();
    // Ends the helper for good.
    void dispose();

    double baseScale() const { return _baseScale; }

private:
    void bounce();

    std::weak_ptr<DisplayObject> _clip;
    double _baseScale = 1;
    Timer _timer;
    Timeline _timeline;
    bool _disposed = false;
};

}  // namespace qx
