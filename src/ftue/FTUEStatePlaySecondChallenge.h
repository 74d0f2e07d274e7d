#pragma once

#include "ftue/FTUEChallengeTipState.h"

namespace qx {

// The tutorial's second challenge: a tip at the shuffle button of its pick-a-playlist screen,
// only over a tip screen; the step ends when the game machine finishes, and a tip still open
// then is completed on the way out.
class FTUEStatePlaySecondChallenge final : public FTUEChallengeTipState {
public:
    static constexpr const char* NAME = "FTUEStatePlaySecondChallenge";
    static constexpr const char* TEXT_KEY = "TIP_TEXT_SHUFFLE";
    static constexpr const char* PAGE_VIEW = "ftue shuffle tip";

    explicit FTUEStatePlaySecondChallenge(FTUEMachine& machine)
        : FTUEChallengeTipState(machine, {NAME, TEXT_KEY, PAGE_VIEW, true, false, true}) {}

    void onExit(const Value& data) override;

protected:
    bool isTipComplete() const override;
    void setTipComplete() const override;
};

}  // namespace qx
