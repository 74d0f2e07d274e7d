#include "pvp/ArrivalEventDeferral.h"

#include "server/IGameHost.h"
#include "server/ISpecialEventScreenController.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/ScreenManagerEvent.h"

namespace qx {

bool ArrivalEventDeferral::hasPendingSpecialEvent() {
    const ISpecialEventScreenController* events = ISpecialEventScreenController::installed();
    return events && events->hasPendingSpecialEvent();
}

std::shared_ptr<ArrivalEventDeferral> ArrivalEventDeferral::run(std::function<void()> step) {
    auto deferral = std::make_shared<ArrivalEventDeferral>(std::move(step));
    if (!hasPendingSpecialEvent()) {
        deferral->check();
        return deferral;
    }
    ScreenManager* screens = ScreenManager::installedManager();
    if (screens) {
        // The listener keeps the deferral while it waits; the state's cancel or the step ends it.
        deferral->_popupRemoved = screens->addEventListener(ScreenManagerEvent::POPUP_REMOVED, [deferral] { deferral->check(); });
        deferral->waitForNextScreenChange();
    }
    // The event shows on the home screen.
    if (IGameHost* host = IGameHost::installed()) host->showMainScreen();
    if (!screens) deferral->check();
    return deferral;
}

void ArrivalEventDeferral::waitForNextScreenChange() {
    ScreenManager* screens = ScreenManager::installedManager();
    if (!screens) return;
    _screenChanged.disconnect();
    _screenChanged = screens->onCurrentScreenHasChanged().addOnce([self = shared_from_this()] { self->check(); });
}

void ArrivalEventDeferral::check() {
    if (hasPendingSpecialEvent()) {
        // Still pending: the home screen is already shown; wait for the next screen change.
        if (!_screenChanged.connected()) waitForNextScreenChange();
        return;
    }
    cancel();
    std::function<void()> step = std::move(_step);
    _step = nullptr;
    if (step) step();
}

void ArrivalEventDeferral::cancel() {
    _screenChanged.disconnect();
    _popupRemoved.disconnect();
}

}  // namespace qx
