#pragma once

#include "pvp/PvpStateBase.h"

namespace qx {

// Shows the round's result and follows the player's choice.
class PvpStatePostPlayQuiz : public PvpStateBase {
public:
    using PvpStateBase::PvpStateBase;
};

}  // namespace qx
