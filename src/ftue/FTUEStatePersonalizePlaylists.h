#pragma once

#include "ftue/FTUEScreenStateBase.h"

namespace qx {

// The choice of musical tastes; the screen gets the machine once its services are ready.
class FTUEStatePersonalizePlaylists final : public FTUEScreenStateBase {
public:
    explicit FTUEStatePersonalizePlaylists(FTUEMachine& machine) : FTUEScreenStateBase(machine, FTUEScreenKey::PERSONALIZE, true) {}
};

}  // namespace qx
