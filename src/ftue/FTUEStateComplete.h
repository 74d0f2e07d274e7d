#pragma once

#include "ftue/FTUEStateBase.h"
#include "platform/Signal.h"

namespace qx {

// The new-player graph's end: on entry it dispatches completed, on which the machine completes
// the tutorial.
class FTUEStateComplete final : public FTUEStateBase {
public:
    explicit FTUEStateComplete(FTUEMachine& machine) : FTUEStateBase(machine) {}

    void onEnter(const Value&) override { completed.dispatch(); }

    Signal<> completed;
};

}  // namespace qx
