#pragma once

#include "pvp/PvpStateBase.h"

namespace qx {

// Puts the round back on a loading screen after the previous round's result.
class PvpStateResumePrepareQuiz : public PvpStateBase {
public:
    using PvpStateBase::PvpStateBase;

    void onEnter(const Value& data) override;
};

}  // namespace qx
