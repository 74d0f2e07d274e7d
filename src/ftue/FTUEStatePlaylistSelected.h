#pragma once

#include "ftue/FTUEScreenStateBase.h"

namespace qx {

// The intro again in its playlist-selected version, its presenter set to the picked playlist.
class FTUEStatePlaylistSelected final : public FTUEScreenStateBase {
public:
    explicit FTUEStatePlaylistSelected(FTUEMachine& machine) : FTUEScreenStateBase(machine, FTUEScreenKey::NEW_USER_PLAYLIST_SELECTED, false) {}

protected:
    Value screenData() override;
};

}  // namespace qx
