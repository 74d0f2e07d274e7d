/*
 * Lays a tip over the home screen unless the stored flag says it was done, and ends the step when
 * the tip's future succeeds. The tip is built and listened to before it is shown, and exit
 * destroys it.
 */
#include "ftue/FTUEStateHomeScreenTip.h"

#include "ftue/Tip.h"
#include "server/UserStatusService.h"
#include "ui/IScreenManager.h"

namespace qx {

FTUEStateHomeScreenTip::FTUEStateHomeScreenTip(FTUEMachine& machine) : FTUEStateBase(machine) {}

FTUEStateHomeScreenTip::~FTUEStateHomeScreenTip() = default;

void FTUEStateHomeScreenTip::onEnter(const Value&) {
    if (UserStatusService::isHomeTipComplete()) {
        stepComplete();
        return;
    }
    whenHomeScreenIsCurrent([this] { showTip(); });
}

void FTUEStateHomeScreenTip::showTip() {
    IScreenManager* screens = IScreenManager::installed();
    if (!screens) return;
    _tip = std::make_unique<Tip>();
    _tip->init(screens->getCurrentScreen(), TEXT_KEY, Value(), NAME);
    const Guard alive = _life.guard();
    // Listening starts before show(). If the future has succeeded already, the callback may end
    // the step right here, even destroy it, so the guard is tested before any member is read
    // below.
    if (FuturePtr done = _tip->complete())
        done->onSuccess([this, alive] {
            if (!alive.expired()) onTipCompleted();
        });
    // The tip may have completed (and the machine moved on) already.
    if (alive.expired() || !isCurrent() || !_tip) return;
    _tip->show();
}

void FTUEStateHomeScreenTip::onTipCompleted() {
    if (!isCurrent()) return;
    if (_tip) _tip->remove();
    UserStatusService::setHomeTipComplete();
    trackPageView(PAGE_VIEW);
    // Comes last because the trigger runs onExit, which frees the tip, and may destroy the
    // machine.
    stepComplete();
}

void FTUEStateHomeScreenTip::onExit(const Value&) {
    stopWaitingForHomeScreen();
    _tip.reset();
}

}  // namespace qx
