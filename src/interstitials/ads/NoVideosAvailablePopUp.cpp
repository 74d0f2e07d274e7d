/*
 * Fills a clip from the library with translated texts, slides it in and closes it on its button.
 * The work happens in addedToStage, since the clip does not exist before then.
 */
#include "interstitials/ads/NoVideosAvailablePopUp.h"

#include <cmath>

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/popups/MobilePopUpUtils.h"

QX_REGISTER_CLASS(NoVideosAvailablePopUp, "interstitials");

namespace qx {

namespace {
void writeText(const MovieClipPtr& view, const std::string& path, const std::string& text) {
    // A path without a text field is skipped, so a clip that lacks one still opens. Autosizing
    // follows the text because it depends on its length.
    if (auto field = view->getDescendantAs<TextField>(path)) {
        FontManager::setFormatedText(field, text);
        UIUtils::autosize(field);
    }
}
}  // namespace

NoVideosAvailablePopUp::NoVideosAvailablePopUp() : BasePopup(TRACKING_NAME) {}

void NoVideosAvailablePopUp::addedToStage() {
    _clip = ClipLibrary::instance().create(LINKAGE_NAME);
    _clip->stop();
    _view = _clip;
    auto button = _clip->getChildByName("button");
    if (button) ButtonHelper::setupButton(button);
    MobilePopUpUtils::sizePopup(*_clip);
    writeText(_clip, "title", UIUtils::translate("OOOPS"));
    writeText(_clip, "text", UIUtils::translate("NO_DAILY_BONUS_VIDEOS"));
    writeText(_clip, "button.text", UIUtils::translate("OK_BTN"));
    const auto top = _clip->getChildByName("topGraphic");
    MobilePopUpUtils::positionViewToAnimateIn(*_clip, top ? std::abs(top->x()) : 0);
    if (button)
        _buttonClick = button->addEventListener(MouseEvent::CLICK, [this] {
            if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
            dismissPopup();
        }, _life);
    addChild(_clip);
    animateIn();
}

bool NoVideosAvailablePopUp::dismissPopup() {
    // A popup that is already removed or displaced refuses, and its button stays connected for
    // when it can be dismissed.
    if (isRemoved() || isDisplaced()) return false;
    // Disconnected before the closing starts, so a second tap cannot play the sound or dismiss
    // again.
    _buttonClick.disconnect();
    return BasePopup::dismissPopup();
}

}  // namespace qx
