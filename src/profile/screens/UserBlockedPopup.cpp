/*
 * Builds a one-button popup with translated texts and runs a click callback before the base class
 * handles the button. The factory turns loosely typed screen arguments into the constructor's
 * typed ones, and onButtonClick uses the callback up on the first accepted click.
 */
#include "profile/screens/UserBlockedPopup.h"

#include <utility>
#include <vector>

#include "core/value/ClassName.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenCallback.h"

// Built by the screen manager with the name, the tracking name and the click callback.
QX_REGISTER_CLASS_WITH_ARGUMENTS(UserBlockedPopup, "profile", [](const std::vector<qx::Value>& a) {
    std::string name = a.size() > 0 ? a[0].toText() : std::string();
    std::string tracking = a.size() > 1 ? a[1].toText() : std::string("user blocked popup");
    std::function<void()> click;
    // The lambda keeps its own copy of the argument, because the vector belongs to the caller.
    // Without a reference value, click stays empty and the button runs no callback.
    if (a.size() > 2 && a[2].isRef()) click = [argument = a[2]] { qx::ScreenCallback::run(argument); };
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::UserBlockedPopup>(name, std::move(tracking), std::move(click)));
});

namespace qx {

UserBlockedPopup::UserBlockedPopup(const std::string& opponentName, std::string trackingName,
                                   std::function<void()> clickCallback)
    : OneButtonPopup(UIUtils::translate("USER_BLOCKED_TITLE"),
                     UIUtils::translate("USER_BLOCKED_POPUP_BODY", Value::object({{"name", opponentName}})),
                     UIUtils::translate("USER_BLOCKED_POPUP_THANKS"), nullptr, "blockUser", std::move(trackingName)),
      _clickCallback(std::move(clickCallback)) {}

void UserBlockedPopup::onButtonClick() {
    if (isRemoved() || isDisplaced()) return;
    // The callback leaves the member before it runs, so a click that arrives during the call
    // cannot run it twice.
    if (auto click = std::move(_clickCallback)) {
        _clickCallback = nullptr;
        click();
    }
    OneButtonPopup::onButtonClick();
}

}  // namespace qx
