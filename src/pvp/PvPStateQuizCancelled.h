#pragma once

#include "pvp/PvpStateBase.h"

namespace qx {

// After a cancel: the previous screen comes back, the quiz controller, the challenge list and
// the shop controller are cleared, the tracking game id is dropped, and the machine finishes.
class PvPStateQuizCancelled : public PvpStateBase {
public:
    using PvpStateBase::PvpStateBase;

    void onEnter(const Value& data) override;
};

}  // namespace qx
