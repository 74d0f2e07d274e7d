#pragma once

#include <memory>

#include "ftue/FTUEStateBase.h"
#include "platform/Connection.h"

namespace qx {

class FTUEShopTip;

// The tutorial's shop tip on the home screen: the carousel stands still and the page does not
// scroll while the full-screen tip lies over the home screen. The step ends once, on the first
// of a tap on the tip, a tap on the home screen's shop button (which opens the VIP shop while
// this step is current) and onTipComplete (a VIP subscription bought in that shop).
class FTUEStateHomeScreenShopTip final : public FTUEStateBase {
public:
    static constexpr const char* NAME = "FTUEStateHomeScreenShopTip";
    static constexpr const char* PAGE_VIEW = "ftue home shop tip";

    explicit FTUEStateHomeScreenShopTip(FTUEMachine& machine) : FTUEStateBase(machine) {}

    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

    // Ends the tip and the step; only the first call while the step is current counts.
    void onTipComplete();

    // The tip shown; null before it shows and after the step.
    const std::shared_ptr<FTUEShopTip>& overlay() const { return _overlay; }

private:
    void showTip();

    std::shared_ptr<FTUEShopTip> _overlay;
    ScopedConnection _overlayComplete;
    bool _completed = false;
};

}  // namespace qx
