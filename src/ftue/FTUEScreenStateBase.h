#pragma once

#include <memory>

#include "ftue/FTUEScreenKey.h"
#include "ftue/FTUEStateBase.h"
#include "platform/Connection.h"

namespace qx {

class FTUEScreenBase;

// The common part of the steps that show one onboarding screen: on entry the screen of the
// step's key is shown (with the step's data), its completion moves the machine on with the
// value the screen sent, and, for the steps that say so, the machine is handed to the screen
// once its services are ready.
class FTUEScreenStateBase : public FTUEStateBase {
public:
    FTUEScreenStateBase(FTUEMachine& machine, const FTUEScreenKey& key, bool handsMachineToScreen);
    ~FTUEScreenStateBase() override;

    void onEnter(const Value& data) override;
    void onExit(const Value& data) override;

    const FTUEScreenKey& screenKey() const { return _key; }
    // The screen shown, from entry to exit; null otherwise or when none could be built.
    const std::shared_ptr<FTUEScreenBase>& screen() const { return _screen; }

protected:
    // The screen's construction data; none by default.
    virtual Value screenData() { return {}; }
    // Right after the screen was shown; nothing by default.
    virtual void onScreenShown() {}

private:
    const FTUEScreenKey& _key;
    bool _handsMachineToScreen;
    std::shared_ptr<FTUEScreenBase> _screen;
    ScopedConnection _screenComplete;
};

}  // namespace qx
