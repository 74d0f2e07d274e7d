#pragma once

#include "pvp/PvpStateBase.h"

namespace qx {

// Shows a challenge the opponent has just sent on the incoming-challenge screen, to accept or decline.
class PvpStateNewChallengeScreen : public PvpStateBase {
public:
    using PvpStateBase::PvpStateBase;
};

}  // namespace qx
