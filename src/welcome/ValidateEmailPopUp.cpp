/*
 * Fills the e-mail reminder popup when it reaches the stage and turns its resend button into a way
 * to the account settings. addedToStage runs the steps in a fixed order: the clip is created, its
 * parts are found, the texts are set, and then it is placed and animated in. The address shown is
 * the session's last pending one. A click on resend closes the popup before the settings open.
 */
#include "welcome/ValidateEmailPopUp.h"

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/SessionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/VonoReminder.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/popups/MobilePopUpUtils.h"

QX_REGISTER_CLASS(ValidateEmailPopUp, "welcome");

namespace qx {

ValidateEmailPopUp::ValidateEmailPopUp() : BasePopup(std::string(TRACKING_NAME)) {}

void ValidateEmailPopUp::addedToStage() {
    _clip = ClipLibrary::instance().create(LINKAGE_NAME);
    _clip->stop();
    _view = _clip;
    configurePopup();
    MobilePopUpUtils::sizePopup(*_clip);
    setTexts();
    // Needs the height that configurePopup measured; without a top graphic it stays 0.
    MobilePopUpUtils::positionViewToAnimateIn(*_clip, _topGraphicHeight);
    _viewDown = _clip->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) { onMouseDown(e); }, _life);
    if (_resendButton && _resendButton->clip())
        _resendClick = _resendButton->clip()->addEventListener(MouseEvent::CLICK, [this] { onResendClick(); }, _life);
    addChild(_clip);
    animateIn();
}

void ValidateEmailPopUp::configurePopup() {
    if (auto top = _clip->getDescendantAs<MovieClip>("topGraphic")) {
        top->gotoAndStop(TOP_GRAPHIC_FRAME);
        _topGraphicHeight = top->height();
    }
    // The button wrapper stays null when the clip has no such child, so later uses test it.
    if (auto button = _clip->getDescendantAs<MovieClip>("resendEmailButton"))
        _resendButton = std::make_unique<PopUpValidateEmailResendEmailButton>(button);
}

void ValidateEmailPopUp::setTexts() {
    ITranslationManager* translations = UIUtils::translationManager();
    auto set = [&](const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {}) {
        if (field && translations) translations->setText(field, key, values, true, true);
    };
    set(_clip->getDescendantAs<TextField>("title"), "VALIDATE_EMAIL_TITLE");
    set(_clip->getDescendantAs<TextField>("descriptionText"), "POPUP_VALIDATION_EMAIL_SENT");
    set(_clip->getDescendantAs<TextField>("clickLinkToValidateText"), "VALIDATE_AND_GET");
    if (_resendButton) set(_resendButton->textField(), "POPUP_VALIDATE_RESEND");
    set(_clip->getDescendantAs<TextField>("getFreeCoinsText"), "N_COINS", Value::object({{"n", REWARD_COINS}}));
    if (auto address = _clip->getDescendantAs<TextField>("emailAddress")) {
        // Without a pending address the field is emptied, so the clip's sample text does not show.
        const auto pending = SessionController::instance().getLastPendingEmail();
        FontManager::setFormatedText(address, pending ? pending->content() : std::string());
    }
}

void ValidateEmailPopUp::onResendClick() {
    // A click can still arrive while the popup is leaving or has been displaced by another; it
    // must not open the settings then.
    if (isRemoved() || isDisplaced()) return;
    // Both listeners go before the dismissal, so that a second tap cannot start it again.
    _resendClick.disconnect();
    _viewDown.disconnect();
    trackAction();
    // Fetched before the dismissal; after it the method works with locals alone and touches no
    // member of the popup.
    auto* screens = dynamic_cast<ScreenManager*>(IScreenManager::installed());
    dismissPopup();
    std::shared_ptr<User> user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
    // Without a session or a current user the settings screen gets an empty Value.
    if (screens) screens->showAccountSettingsScreen(user ? Value(user) : Value());
}

}  // namespace qx
