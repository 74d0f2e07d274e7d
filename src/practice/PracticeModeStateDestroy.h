/*
 * The last state of the practice machine, entered when the finished state completes.
 */
#pragma once

#include "practice/PracticeModeStateBase.h"

namespace qx {

// Destroys the machine.
class PracticeModeStateDestroy : public PracticeModeStateBase {
public:
    using PracticeModeStateBase::PracticeModeStateBase;

    void onEnter(const Value& data) override;
};

}  // namespace qx
