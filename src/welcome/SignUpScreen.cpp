#include "welcome/SignUpScreen.h"

#include "app/experiments/ExperimentUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "server/IGameHost.h"
#include "server/Errors.h"
#include "server/MobileAuthController.h"
#include "server/ServerError.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "welcome/NewUserLoadingScreen.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(SignUpScreen, "welcome", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::SignUpScreen>(a.empty() ? std::string() : a[0].text()));
});
QX_REGISTER_INTERFACE(SignUpScreen, SimpleWelcomeBaseScreen);

namespace qx {

namespace {
constexpr const char* SIGN_UP_SCREEN_THIS_CLASS = "SignUpScreen";

void signUpScreenSetKey(const std::shared_ptr<TextField>& field, const std::string& key) {
    if (!field) return;
    if (auto* translations = UIUtils::translationManager()) translations->setText(field, key);
}

// The codes for which the login controller shows a popup of its own (or that it treats as
// the player's own input), so the sequence is left to that popup's action.
bool hasOwnPopup(const std::string& code) {
    if (code == Errors::DEPRECATED_VERSION) return true;
    static const char* const codes[] = {"DEPRECATED_API_VERSION", "NOT_CONNECTED_ERROR",
                                        "AUTHENTICATION_FAILED", "AuthenticationFailed", "SERVER_ERROR", "INVALID_EMAIL",
                                        "usernameTooShort", "usernameTooLong", "usernameFirstCharacterError",
                                        "usernameDefaultFormatError"};
    for (const char* c : codes)
        if (code == c) return true;
    return false;
}
}  // namespace

SignUpScreen::SignUpScreen(std::string email) : _email(std::move(email)) { build(); }

void SignUpScreen::build() {
    _screen = ClipLibrary::instance().create(LINKAGE_NAME);
    setup(_screen, PAGE_NAME);
    if (auto field = _screen->getDescendantAs<TextField>("emailAddressText")) FontManager::setFormatedText(field, _email);
}

void SignUpScreen::initialize() {
    SimpleWelcomeBaseScreen::initialize();
    _orientation = OrientationChangeListener::orientationChanged().addOnce(
        [this] {
            removeChildren();
            build();
            initialize();
        },
        guard());
    if (auto button = _screen->getChildByName("confirmButton")) ButtonHelper::setupButton(button);
    if (auto other = _screen->getDescendantAs<TextField>("useAnotherEmailText"))
        ButtonHelper::setupTextFieldActingLikeButton(other, false);
}

void SignUpScreen::localize() {
    signUpScreenSetKey(_screen->getDescendantAs<TextField>("headerText"), "NO_ACCOUNT_FOUND");
    if (auto action = _screen->getDescendantAs<TextField>("actionText")) {
        signUpScreenSetKey(action, "WOULD_YOU_LIKE_TO_CREATE_A_NEW_ACCOUNT_WITH");
        UIUtils::wrapEvenly(*action);
    }
    signUpScreenSetKey(_screen->getDescendantAs<TextField>("confirmButton.textfield"), "CREATE_ACCOUNT");
    signUpScreenSetKey(_screen->getDescendantAs<TextField>("useAnotherEmailText"), "USE_A_DIFFERENT_EMAIL");
}

void SignUpScreen::setupClickHandlers() {
    _enableBackButton();
    _addTrackedClickHandler("register", _screen->getChildByName("confirmButton"), [this] { onCreateAccount(); });
    _addTrackedClickHandler("useAnotherEmail", _screen->getChildByName("useAnotherEmailText"),
                            [this] { _onClickBackButton(); });
}

void SignUpScreen::onCreateAccount() {
    IGameHost* host = IGameHost::installed();
    if (ExperimentUtil::hasNewUserAgeGenderExperimentEnabled() && host) {
        std::weak_ptr<Object> weakSelf = weak_from_this();
        host->showAgeGenderPopUp()->onResult([weakSelf] {
            if (auto self = std::dynamic_pointer_cast<SignUpScreen>(weakSelf.lock())) self->signUp();
        });
        return;
    }
    signUp();
}

void SignUpScreen::signUp() {
    _goToScreen(std::make_shared<NewUserLoadingScreen>());
    std::string email = _email;
    if (auto field = _screen->getDescendantAs<TextField>("emailAddressText")) email = field->text();
    std::weak_ptr<Object> weakSelf = weak_from_this();
    MobileAuthController::instance().signupWithEmail(email)->onError([weakSelf](const Value& error) {
        if (auto self = std::dynamic_pointer_cast<SignUpScreen>(weakSelf.lock())) self->onSignUpFailed(error);
    });
}

void SignUpScreen::onSignUpFailed(const Value& error) {
    const std::string code = ServerError::textOf(error);
    if (hasOwnPopup(code)) return;
    ScreenManager* manager = screenManager();
    if (!manager || manager->getCurrentScreen().get() == this) return;
    manager->clearPreviousScreensUntil(SIGN_UP_SCREEN_THIS_CLASS);
    if (!manager->getPreviousScreen() || manager->getPreviousScreen().get() != this) return;
    // The sequence waits for its scene to end before it gives way; the popup follows the change.
    manager->onCurrentScreenHasChanged().addOnce(
        [] {
            if (IGameHost* host = IGameHost::installed()) host->showServerErrorPopup("");
        },
        guard());
    manager->showPreviousScreen();
}

void SignUpScreen::prepareForTransitionOut() {
    SimpleWelcomeBaseScreen::prepareForTransitionOut();
    _orientation = {};
}

}  // namespace qx
