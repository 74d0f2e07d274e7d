#pragma once

#include "practice/PracticeModeStateBase.h"

namespace qx {

// Shows the home screen and goes on to the end.
class PracticeModeStateQuizCancelled : public PracticeModeStateBase {
public:
    using PracticeModeStateBase::PracticeModeStateBase;

    void onEnter(const Value& data) override;
};

}  // namespace qx
