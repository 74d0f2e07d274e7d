/*
 * Shows a step's screen on entry, listens for its completion and lets go of both on exit. Handing
 * over the machine may happen later, when its services are ready, so that callback checks again
 * that the step, the machine and the screen are still the ones it was meant for.
 */
#include "ftue/FTUEScreenStateBase.h"

#include "ftue/FTUEMachine.h"
#include "ftue/FTUEScreenDefinitions.h"
#include "ftue/screens/FTUEScreenBase.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

FTUEScreenStateBase::FTUEScreenStateBase(FTUEMachine& machine, const FTUEScreenKey& key, bool handsMachineToScreen)
    : FTUEStateBase(machine), _key(key), _handsMachineToScreen(handsMachineToScreen) {}

FTUEScreenStateBase::~FTUEScreenStateBase() = default;

void FTUEScreenStateBase::onEnter(const Value&) {
    auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
    if (!screens) return;
    // The key table the screen manager reads.
    FTUEScreenDefinitions::instance();
    _screen = std::dynamic_pointer_cast<FTUEScreenBase>(screens->showFTUEScreen(_key.toString(), screenData()));
    if (!_screen) return;
    _screenComplete = _screen->screenComplete.addOnce([this](const Value& value) { stepComplete(value); }, _life);
    onScreenShown();
    // _screen is tested again because onScreenShown may have ended the step, and onExit resets it.
    if (!_handsMachineToScreen || !_screen) return;
    const Guard alive = _life.guard();
    const std::weak_ptr<FTUEScreenBase> shown = _screen;
    getMachine().servicesReady()->onSuccess([this, alive, shown] {
        // The guard comes first: once it has expired, this must not be touched.
        if (alive.expired() || getMachine().isDestroyed()) return;
        // A step left and entered again holds another screen, which the comparison tells apart
        // from the one shown here.
        if (auto screen = shown.lock(); screen && screen == _screen) screen->setMachine(getMachine());
    });
}

void FTUEScreenStateBase::onExit(const Value&) {
    _screenComplete = ScopedConnection();
    _screen.reset();
}

}  // namespace qx
