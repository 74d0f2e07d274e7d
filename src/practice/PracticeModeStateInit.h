#pragma once

#include "practice/PracticeModeStateBase.h"

namespace qx {

// Starts a new game id for tracking and goes on.
class PracticeModeStateInit : public PracticeModeStateBase {
public:
    using PracticeModeStateBase::PracticeModeStateBase;

    void onEnter(const Value& data) override;
};

}  // namespace qx
