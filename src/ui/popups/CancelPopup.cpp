/*
 * A two-button popup with its own dismissal, which runs the close callbacks and then takes itself
 * and the overlay out of their container directly, without the screen manager.
 */
#include "ui/popups/CancelPopup.h"

#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UIUtils.h"

namespace qx {

CancelPopup::CancelPopup(std::string title, std::string text, std::optional<std::string> buttonYesText,
                         std::function<void()> buttonYesCallback, std::optional<std::string> buttonNoText,
                         std::function<void()> buttonNoCallback, TextProcessFunction textProcessFunction)
    : TwoButtonPopup(std::move(title), std::move(text), std::move(buttonYesText), std::move(buttonYesCallback),
                     std::move(buttonNoText), std::move(buttonNoCallback), std::nullopt,
                     std::move(textProcessFunction), std::string("cancel invite")) {}

bool CancelPopup::dismissPopup() {
    if (!beginOwnRemoval()) return false;
    removeButtonListeners();
    runCloseCallbacks();
    NativeApplicationBackButtonUtil::unregisterDismissCallback();
    // Holds the popup alive, since the container may own the last reference. The parent is read
    // after the callbacks, as one of them may have removed the popup.
    auto self = std::static_pointer_cast<DisplayObject>(shared_from_this());
    if (auto* container = parent()) {
        if (_overlay && _overlay->parent() == container) container->removeChild(_overlay.get());
        container->removeChild(this);
    }
    return true;
}

}  // namespace qx
