#include "app/NoNetworkPopupController.h"

#include <utility>

#include "core/util/Translations.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/ScreenManagerEvent.h"

namespace qx {

NoNetworkPopupController::NoNetworkPopupController(std::shared_ptr<ScreenManager> screenManager,
                                                   ConnectionQuery connected)
    : _screenManager(std::move(screenManager)), _connected(std::move(connected)) {}

bool NoNetworkPopupController::shows() const {
    const auto shown = _popup.lock();
    return shown && _screenManager && _screenManager->getCurrentPopUp() == shown;
}

void NoNetworkPopupController::show() {
    // Failures that come together tell it once.
    if (shows() || !_screenManager) return;
    if (!std::exchange(_watchingPopups, true))
        _screenManager->addEventListener(
            ScreenManagerEvent::POPUP_REMOVED,
            [this] {
                const bool ours = std::exchange(_showing, false);
                // Once whatever removed it has put up what it shows.
                UIUtils::delayWithFrames([this, ours] { onPopupRemoved(ours); }, 1, _lifetime.guard());
            },
            _lifetime);
    _screenManager->showErrorPopup(Translations::getText("NO_NETWORK_POPUP_TITLE"),
                                   Translations::getText("NO_NETWORK_POPUP_BODY"),
                                   [this, guard = _lifetime.guard()] {
                                       if (!guard.expired() && !_connected()) show();
                                   });
    _popup = _screenManager->getCurrentPopUp();
    _over = _screenManager->getCurrentScreen();
    _showing = true;
    _due = false;
}

void NoNetworkPopupController::onPopupRemoved(bool ownPopupRemoved) {
    if (!_screenManager) return;
    const bool popupShown = _screenManager->getCurrentPopUp() != nullptr;
    if (ownPopupRemoved) {
        // Shown again by its own close: nothing more; closed for good or taken off: not due.
        if (shows()) return;
        const bool otherScreen = _screenManager->getCurrentScreen() != _over.lock();
        _due = popupShown || otherScreen;
        // A screen took its place: it comes over that screen.
        if (!_due || popupShown) return;
    }
    if (!_due || popupShown) return;
    if (_connected())
        _due = false;
    else
        show();
}

}  // namespace qx
