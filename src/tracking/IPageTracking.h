#pragma once

#include <string>

namespace qx {

// A screen or popup that has a page name: the screen manager sends a page view with it on every
// change of screen, the previous screen's name being the page source.
class IPageTracking {
public:
    virtual ~IPageTracking() = default;

    // The page name (as a rule one of PageNameTrack's texts).
    virtual std::string getTrackingName() const = 0;
};

}  // namespace qx
