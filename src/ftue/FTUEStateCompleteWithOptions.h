#pragma once

#include "ftue/FTUEStateBase.h"
#include "platform/Signal.h"

namespace qx {

// The end of the returning players' graphs: sets "ftueCompleted", goes home without refreshing
// the player, opens the create-game screen when the trigger's data is true (the player chose
// to play another game), then dispatches completed.
class FTUEStateCompleteWithOptions final : public FTUEStateBase {
public:
    explicit FTUEStateCompleteWithOptions(FTUEMachine& machine) : FTUEStateBase(machine) {}

    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

    Signal<> completed;
};

}  // namespace qx
