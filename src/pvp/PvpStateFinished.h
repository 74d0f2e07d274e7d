#pragma once

#include "pvp/PvpStateBase.h"

namespace qx {

// Waits for the sending of the round's answers to end, whether it succeeds or fails, then
// readies the machine for destruction; at once when nothing was sent.
class PvpStateFinished : public PvpStateBase {
public:
    using PvpStateBase::PvpStateBase;

    void onEnter(const Value& data) override;
};

}  // namespace qx
