#pragma once

#include "ftue/FTUEScreenStateBase.h"

namespace qx {

// The loading of the personalized playlists, with its promotion display; the screen gets the machine
// once its services are ready.
class FTUEStateLoadingPlaylists final : public FTUEScreenStateBase {
public:
    explicit FTUEStateLoadingPlaylists(FTUEMachine& machine) : FTUEScreenStateBase(machine, FTUEScreenKey::LOADING_PLAYLISTS, true) {}

    // The promotion display sent when the screen is shown.
    static constexpr const char* PROMO_NAME = "FTUEScreenKeys.LOADING_PLAYLISTS";

protected:
    void onScreenShown() override;
};

}  // namespace qx
