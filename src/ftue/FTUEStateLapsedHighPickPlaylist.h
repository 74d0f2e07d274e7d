#pragma once

#include "ftue/FTUEScreenStateBase.h"

namespace qx {

// The engaged returning player's pick; the screen gets the machine once its services are ready.
class FTUEStateLapsedHighPickPlaylist final : public FTUEScreenStateBase {
public:
    explicit FTUEStateLapsedHighPickPlaylist(FTUEMachine& machine) : FTUEScreenStateBase(machine, FTUEScreenKey::LAPSED_HIGH_PICK_PLAYLIST, true) {}
};

}  // namespace qx
