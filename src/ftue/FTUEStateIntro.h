#pragma once

#include "ftue/FTUEScreenStateBase.h"

namespace qx {

// The intro screen, with a new presenter for the machine.
class FTUEStateIntro final : public FTUEScreenStateBase {
public:
    explicit FTUEStateIntro(FTUEMachine& machine) : FTUEScreenStateBase(machine, FTUEScreenKey::INTRO, false) {}

protected:
    Value screenData() override;
};

}  // namespace qx
