/*
 * Stops a button on the frame for its state and makes it take touches as a whole, its parts no
 * longer receiving them separately.
 */
#include "ui/helpers/LargeBottomButtonHelper.h"

#include "platform/display/MovieClip.h"
#include "ui/UIUtils.h"

namespace qx {

void LargeBottomButtonHelper::setup(const std::shared_ptr<MovieClip>& button, const std::string& state) {
    if (!button) return;
    button->stop();
    if (state == BUTTON_STATE_EMAIL)
        UIUtils::stopAtFrameLabel(*button, "email");
    else if (state == BUTTON_STATE_MESSAGE)
        UIUtils::stopAtFrameLabel(*button, "text");
    button->setMouseChildren(false);
}

}  // namespace qx
