/*
 * Shows a full-screen tip over the home screen and holds that screen's carousel and page scrolling
 * still meanwhile. Entry skips the step when the stored flag is set, else it waits for the home
 * screen and lays the overlay on it. The overlay's signal and the home screen's future both lead
 * to onTipComplete, which undoes the hold, stores the flag and fires the step trigger last.
 */
#include "ftue/FTUEStateHomeScreenShopTip.h"

#include "home/FTUEShopTip.h"
#include "platform/display/DisplayObjectContainer.h"
#include "server/UserStatusService.h"
#include "ui/IScreenManager.h"
#include "ui/navigation/IHomeListScreen.h"
#include "ui/navigation/IHomeShopTipScreen.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {
namespace {

DisplayObjectPtr currentScreen() {
    IScreenManager* screens = IScreenManager::installed();
    return screens ? screens->getCurrentScreen() : nullptr;
}

bool homeIsCurrent() {
    auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
    return screens && screens->isPlayScreen();
}

}  // namespace

void FTUEStateHomeScreenShopTip::onEnter(const Value&) {
    // The same state object can be entered again; a flag left true from the last visit would block
    // this one's completion.
    _completed = false;
    if (UserStatusService::isHomeShopTipComplete()) {
        stepComplete();
        return;
    }
    whenHomeScreenIsCurrent([this] { showTip(); });
}

void FTUEStateHomeScreenShopTip::showTip() {
    const DisplayObjectPtr home = currentScreen();
    auto* container = dynamic_cast<DisplayObjectContainer*>(home.get());
    if (!container) return;
    if (auto* lists = dynamic_cast<IHomeListScreen*>(home.get())) lists->pausePvpCarousel();
    auto* shopTipHost = dynamic_cast<IHomeShopTipScreen*>(home.get());
    if (shopTipHost) shopTipHost->setPageScrollingEnabled(false);
    _overlay = std::make_shared<FTUEShopTip>();
    container->addChild(_overlay);
    _overlayComplete = _overlay->complete.add([this] { onTipComplete(); }, _life);
    if (!shopTipHost) return;
    // Completed already when the shop button was tapped earlier in the run: the step ends now.
    const Guard alive = _life.guard();
    // Unlike the overlay's signal, this future has no connection to drop, so the guard stops a
    // success that comes after the step is destroyed, and isCurrent() one that comes after its
    // exit.
    shopTipHost->getShopTipCompleted()->onSuccess([this, alive] {
        if (!alive.expired()) onTipComplete();
    });
}

void FTUEStateHomeScreenShopTip::onTipComplete() {
    if (_completed || !isCurrent()) return;
    _completed = true;
    _overlayComplete.disconnect();
    if (_overlay) {
        _overlay->complete.removeAll();
        _overlay->destroy();
    }
    UserStatusService::setHomeShopTipComplete();
    // Another screen, such as the VIP shop, may be on top by now; the carousel and scrolling are
    // only released on the home screen itself.
    if (homeIsCurrent()) {
        const DisplayObjectPtr home = currentScreen();
        if (auto* lists = dynamic_cast<IHomeListScreen*>(home.get())) lists->resumePvpCarousel();
        if (auto* shopTipHost = dynamic_cast<IHomeShopTipScreen*>(home.get())) shopTipHost->setPageScrollingEnabled(true);
    }
    trackPageView(PAGE_VIEW);
    stepComplete();
}

void FTUEStateHomeScreenShopTip::onExit(const Value&) {
    stopWaitingForHomeScreen();
    _overlayComplete.disconnect();
    _overlay.reset();
}

}  // namespace qx
