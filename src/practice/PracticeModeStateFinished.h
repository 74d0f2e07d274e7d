#pragma once

#include "practice/PracticeModeStateBase.h"

namespace qx {

// Waits for the game's result post to end, whatever its outcome, then goes on to destruction.
class PracticeModeStateFinished : public PracticeModeStateBase {
public:
    using PracticeModeStateBase::PracticeModeStateBase;

    void onEnter(const Value& data) override;
};

}  // namespace qx
