#pragma once

#include "opponents/PreviousOpponentView.h"

namespace qx {

// One row of a profile's current opponents (the art of the previous-opponent rows): the name,
// the opponent's chosen location, and with the opponent's information entry the online state
// and the music compatibility in percent (rounded, at most 100).
class CurrentOpponentView : public PreviousOpponentView {
public:
    static constexpr int MAX_PERCENTAGE = 100;

    // information: the opponent's entry of the information ({online, musicCompatibility}), or
    // null.
    CurrentOpponentView(OpponentDetailsPtr opponentDetails, const Value& information);

    // The percentage shown for a compatibility: rounded half up, at most 100.
    static int percentageOf(double musicCompatibility);
};

}  // namespace qx
