#pragma once

#include <optional>

#include "tracking/IPageTracking.h"
#include "tracking/PageViewTrackingContext.h"

namespace qx {

// A screen whose page view also carries a context (its game, party or playlist).
class IPageContextTracking : public virtual IPageTracking {
public:
    // The context of this moment; none when the screen has none now (a game screen while no
    // challenge is active).
    virtual std::optional<PageViewTrackingContext> getTrackingContext() const = 0;
};

}  // namespace qx
