#pragma once

#include "pvp/PvpStateBase.h"

namespace qx {

// Fetches the round behind the quiz loading screen and builds the round machines.
class PvpStatePrepareQuiz : public PvpStateBase {
public:
    using PvpStateBase::PvpStateBase;
};

}  // namespace qx
