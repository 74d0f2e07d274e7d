#pragma once

#include "ftue/FTUEScreenStateBase.h"

namespace qx {

// The returning player's data-saved screen.
class FTUEStateDataSaved final : public FTUEScreenStateBase {
public:
    explicit FTUEStateDataSaved(FTUEMachine& machine) : FTUEScreenStateBase(machine, FTUEScreenKey::RETURNING_USER_DATA_SAVED, false) {}
};

}  // namespace qx
