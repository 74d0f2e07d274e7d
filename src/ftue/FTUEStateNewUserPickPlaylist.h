#pragma once

#include "ftue/FTUEScreenStateBase.h"

namespace qx {

// The new player's pick of the first quiz's playlist; the screen gets the machine once its
// services are ready.
class FTUEStateNewUserPickPlaylist final : public FTUEScreenStateBase {
public:
    explicit FTUEStateNewUserPickPlaylist(FTUEMachine& machine) : FTUEScreenStateBase(machine, FTUEScreenKey::NEW_USER_PICK_PLAYLIST, true) {}
};

}  // namespace qx
