#pragma once

#include "pvp/PvpStateBase.h"

namespace qx {

// Plays the round and sends its answers.
class PvpStatePlayQuiz : public PvpStateBase {
public:
    using PvpStateBase::PvpStateBase;
};

}  // namespace qx
