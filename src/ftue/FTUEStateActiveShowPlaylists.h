#pragma once

#include "ftue/FTUEScreenStateBase.h"

namespace qx {

// The active player's new playlists; the screen gets the machine once its services are ready and
// its choice (true: play another game) goes on to the end step.
class FTUEStateActiveShowPlaylists final : public FTUEScreenStateBase {
public:
    explicit FTUEStateActiveShowPlaylists(FTUEMachine& machine) : FTUEScreenStateBase(machine, FTUEScreenKey::ACTIVE_SHOW_PLAYLISTS, true) {}
};

}  // namespace qx
