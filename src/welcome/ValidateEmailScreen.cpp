/*
 * Adapts the change-address screen to an address that still waits for validation. The texts and
 * the prefilled input come from setTextProperties, sending compares the typed address with the
 * pending one to choose between a new mail and the inherited change, and going back may wait for a
 * refresh of the player first.
 */
#include "welcome/ValidateEmailScreen.h"

#include "core/value/ClassName.h"
#include "platform/TextCase.h"
#include "server/MobileAuthController.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/SessionController.h"
#include "server/VonoReminder.h"
#include "ui/ISettingsController.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS(ValidateEmailScreen, "welcome");
QX_REGISTER_INTERFACE(ValidateEmailScreen, ChangeEmailScreen);

namespace qx {

namespace {

std::string pendingEmail() {
    const auto pending = SessionController::instance().getLastPendingEmail();
    return pending ? pending->content() : std::string();
}

}  // namespace

// A virtual call made in the base constructor does not reach this override, so it is called here,
// by its qualified name.
ValidateEmailScreen::ValidateEmailScreen() { ValidateEmailScreen::setTextProperties(); }

void ValidateEmailScreen::setTextProperties() {
    ITranslationManager* translations = UIUtils::translationManager();
    // Without a translation manager the key itself is shown, in capitals.
    _headerText = TextCase::toUpper(translations ? translations->getText("VALIDATE_EMAIL_HEADER")
                                                 : std::string("VALIDATE_EMAIL_HEADER"));
    _currentEmailLabelKey = "CURRENT_EMAIL";
    _inputLabelKey = "NEW_EMAIL_LABEL";
    _sendButtonKey = "RESEND_LINK_BTN";
    _inputFirstText = pendingEmail();
}

void ValidateEmailScreen::onUpdateEmail() {
    const auto pending = SessionController::instance().getLastPendingEmail();
    const std::string email = typedEmail();
    if (!pending || pending->content() != email) return ChangeEmailScreen::onUpdateEmail();
    // The same pending address: its validation mail goes again; the flow shows its own failure.
    MobileAuthController::instance().sendValidationEmail(email);
}

void ValidateEmailScreen::back(const std::shared_ptr<InteractiveObject>& button) {
    const auto me = ProfileService::me();
    // An unknown profile counts as no validated addresses, so it does not prevent the refresh.
    const std::size_t validated = me ? me->emails().size() : 0;
    ISettingsController* settings = UIUtils::settingsController();
    if (validated >= 2 || !SessionController::instance().getLastPendingEmail() || !settings)
        return ChangeEmailScreen::back(button);
    // The screen may be destroyed before the refresh answers. The guard is tested before this is
    // used, and a late answer then does nothing.
    const Guard alive = _own.guard();
    settings->refreshMeAndReminders()->onResult([this, alive, button] {
        if (!alive.expired()) ChangeEmailScreen::back(button);
    });
}

}  // namespace qx
