#pragma once

#include "core/async/Future.h"

namespace qx {

// A popup that reports the player's answer through its future: it completes on the accepting
// button and fails on any other close of its own.
class IOutcomePopup {
public:
    virtual ~IOutcomePopup() = default;

    virtual FuturePtr future() = 0;
};

}  // namespace qx
