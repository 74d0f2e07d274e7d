#pragma once

#include "ftue/FTUEChallengeTipState.h"

namespace qx {

// The tutorial's first challenge: a tip on its pick-a-playlist screen over the offered
// playlists; the step ends when the round's results are shown.
class FTUEStatePlayFirstChallenge final : public FTUEChallengeTipState {
public:
    static constexpr const char* NAME = "FTUEStatePlayFirstChallenge";
    static constexpr const char* TEXT_KEY = "TIP_TEXT_PICK_A_PLAYLIST";
    static constexpr const char* PAGE_VIEW = "ftue pick playlist tip";

    explicit FTUEStatePlayFirstChallenge(FTUEMachine& machine)
        : FTUEChallengeTipState(machine, {NAME, TEXT_KEY, PAGE_VIEW, false, true, false}) {}

protected:
    bool isTipComplete() const override;
    void setTipComplete() const override;
};

}  // namespace qx
