#pragma once

namespace qx {

// Carried by screens that arrival events (daily bonus, consent popups, weekly reset, sale and
// party interstitials) must not interrupt. It has no operations.
class ISpecialEventBlockingScreen {
public:
    virtual ~ISpecialEventBlockingScreen() = default;
};

}  // namespace qx
