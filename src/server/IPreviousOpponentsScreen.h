#pragma once

namespace qx {

// What the session asks of the previous-opponents screen, which implements it.
class IPreviousOpponentsScreen {
public:
    virtual ~IPreviousOpponentsScreen() = default;

    // A page arrived: the screen stops the time-out, drops its loading row and redraws its list.
    virtual void updatePreviousOpponents() = 0;
};

}  // namespace qx
