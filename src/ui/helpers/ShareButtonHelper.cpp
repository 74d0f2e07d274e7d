/*
 * Chooses between two clips by platform, hides the other and wires the click to the chosen one.
 * Either clip may be null; a null choice is returned as it is, after the other has been hidden.
 */
#include "ui/helpers/ShareButtonHelper.h"

#include "core/native/DeviceUtil.h"
#include "platform/display/MouseEvent.h"

namespace qx {

DisplayObjectPtr ShareButtonHelper::setupButtons(const DisplayObjectPtr& iosButton, const DisplayObjectPtr& androidButton,
                                                 std::function<void()> clickCallback) {
    const bool android = DeviceUtil::isAndroid();
    const DisplayObjectPtr& shown = android ? androidButton : iosButton;
    const DisplayObjectPtr& hidden = android ? iosButton : androidButton;
    if (hidden) hidden->setVisible(false);
    if (shown && clickCallback) shown->addEventListener(MouseEvent::CLICK, std::move(clickCallback), shown->guard());
    return shown;
}

}  // namespace qx
