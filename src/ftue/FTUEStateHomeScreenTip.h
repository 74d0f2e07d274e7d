#pragma once

#include <memory>

#include "ftue/FTUEStateBase.h"

namespace qx {

class Tip;

// The tutorial's tip over the home screen's first game: the row stays undimmed (touchable on
// its right half) and the step ends when a game is started from it.
class FTUEStateHomeScreenTip final : public FTUEStateBase {
public:
    static constexpr const char* NAME = "FTUEStateHomeScreenTip";
    static constexpr const char* TEXT_KEY = "TIP_TEXT_HOME_SCREEN";
    static constexpr const char* PAGE_VIEW = "ftue home tip";

    explicit FTUEStateHomeScreenTip(FTUEMachine& machine);
    ~FTUEStateHomeScreenTip() override;

    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

    // The tip shown; null before it shows and after the step.
    Tip* tip() const { return _tip.get(); }

private:
    void showTip();
    void onTipCompleted();

    std::unique_ptr<Tip> _tip;
};

}  // namespace qx
