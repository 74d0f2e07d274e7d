/*
 * Takes the password for a known e-mail address and logs in with it. initialize() builds the clip
 * and its input; confirming moves to a loading screen at once, while the login still runs, and a
 * failure brings this screen back with the error shown. _initialized guards the build: leaving the
 * screen or turning the device clears it, so the next initialize() builds everything anew.
 */
#include "welcome/PasswordScreen.h"

#include "app/Game.h"
#include "app/config/GameConfig.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/ISharedCredentials.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Stage.h"
#include "server/MobileAuthController.h"
#include "server/ServerError.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "welcome/ExistingUserLoadingScreen.h"
#include "welcome/ReturningUserLoadingScreen.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(PasswordScreen, "welcome", [](const std::vector<qx::Value>& a) {
    // A missing address becomes an empty string; a second argument that is absent or not a bool
    // counts as false.
    const std::string email = a.size() > 0 ? a[0].text() : std::string();
    const bool isQx2User = a.size() > 1 && a[1].isBool() && a[1].toBool();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::PasswordScreen>(email, isQx2User));
});
QX_REGISTER_INTERFACE(PasswordScreen, SimpleWelcomeBaseScreen);

namespace qx {

namespace {
constexpr const char* THIS_CLASS = "PasswordScreen";

// Without a translation manager the field keeps the text it has.
void passwordScreenSetKey(const std::shared_ptr<TextField>& field, const std::string& key) {
    if (!field) return;
    if (auto* translations = UIUtils::translationManager()) translations->setText(field, key);
}
}  // namespace

PasswordScreen::PasswordScreen(std::string email, bool isQx2User) : _email(std::move(email)), _isQx2User(isQx2User) {}

PasswordScreen::~PasswordScreen() { cleanUp(); }

void PasswordScreen::build() {
    _screen = ClipLibrary::instance().create(LINKAGE_NAME);
    setup(_screen, PAGE_NAME);
    auto fieldClip = _screen->getDescendantAs<DisplayObjectContainer>("passwordTextField");
    _field = std::make_unique<CredentialField>(
        fieldClip, CredentialField::Config{AUTH_LOGIN_PASSWORD_TEXTFIELD, "passLockIcon", "ENTER_PASSWORD", true});
    // Only Android scrolls; elsewhere the next step runs at once. With the screen at 0 and a field
    // at y 500, 80 high, the value passed is 0 - (500 - 80) = -420; scrollBack passes 0.
    auto scrollUp = [this, fieldClip](std::function<void()> then) {
        if (!DeviceUtil::isAndroid() || !fieldClip) return then();
        _scrollNativeText(_field->input(), _screen->y() - (fieldClip->y() - fieldClip->height()), std::move(then));
    };
    auto scrollBack = [this] {
        if (DeviceUtil::isAndroid()) _scrollNativeText(_field->input(), 0, nullptr);
    };
    // Without the platform's credential input (the desktop's iPhone profile) the plain input.
    const bool shared =
        DeviceUtil::isiOS() && _field->createShared(std::static_pointer_cast<DisplayObject>(shared_from_this()),
                                                    [this] { _onClickConfirmButton(); });
    // With the shared input in place, the native text of the same id is disposed. The plain input
    // is made off iOS, and on iOS when createShared() returns false.
    if (shared)
        Game::disposeNativeText(AUTH_LOGIN_PASSWORD_TEXTFIELD);
    else
        _field->create(scrollUp, scrollBack, [this] { _onClickConfirmButton(); });
}

// The success callback calls this without a screen, which may be gone by then. Off iOS, or without
// the credentials service, nothing is saved.
void PasswordScreen::saveCredentials(const std::string& email, const std::string& password) {
    if (!DeviceUtil::isiOS()) return;
    auto registry = NativeServiceRegistry::instance();
    if (registry && registry->sharedCredentials())
        registry->sharedCredentials()->saveAccount(email, password, std::string(GameConfig::SHARED_CREDENTIALS_SITE));
}

void PasswordScreen::initialize() {
    if (_initialized) return;
    _initialized = true;
    // The build comes first because localize() and setupClickHandlers() use _screen or _field
    // without a null check.
    build();
    SimpleWelcomeBaseScreen::initialize();
    _loginHandlerJustRegistered = true;
    // The listener serves a single change; the rebuild it starts comes through here again and
    // registers the next one.
    _orientation = OrientationChangeListener::orientationChanged().addOnce([this] { onOrientationChanged(); }, guard());
    // _onFailedLogin() plays the animation only from frame 1, so it has to rest there.
    if (auto anim = _screen->getDescendantAs<MovieClip>("invalidPasswordAnimation")) anim->gotoAndStop(1);
    if (auto button = _screen->getChildByName("confirmButton")) ButtonHelper::setupButton(button);
    if (auto link = _screen->getDescendantAs<InteractiveObject>("useLinkText")) {
        link->setVisible(false);
        link->setMouseEnabled(false);
    }
}

void PasswordScreen::localize() {
    passwordScreenSetKey(_screen->getDescendantAs<TextField>("headerText"), "ACCOUNT_FOUND");
    if (auto emailText = _screen->getDescendantAs<TextField>("emailText")) FontManager::setFormatedText(emailText, _email);
    setConfirmText("LOGIN");
    if (auto invalid = _screen->getDescendantAs<TextField>("invalidPasswordText")) {
        passwordScreenSetKey(invalid, "CANT_REMEMBER_YOUR_PASSWORD");
        invalid->setVisible(false);
        // Starting from 0 gives the fade to 1 after a failed login its full range.
        invalid->setAlpha(0);
    }
    _field->showPlaceholder();
}

void PasswordScreen::setConfirmText(const std::string& key) {
    passwordScreenSetKey(_screen->getDescendantAs<TextField>("confirmButton.textfield"), key);
}

void PasswordScreen::setupClickHandlers() {
    _enableBackButton();
    _addTrackedClickHandler("login", _screen->getChildByName("confirmButton"), [this] { _onClickConfirmButton(); });
}

void PasswordScreen::_onClickConfirmButton() {
    if (auto stage = UIUtils::stage()) stage->setFocus(nullptr);
    // Read before the screen changes, because prepareForTransitionOut() disposes the field.
    const std::string password = _field->typedText();
    auto button = _screen->getChildByName("confirmButton");
    setConfirmText("CHECKING");
    // Without its handler the button cannot start a second login while this one runs;
    // _onFailedLogin() sees to its return.
    removeClickHandler(button);
    _fader(button, 0.6, FADE_TIME);
    if (_isQx2User)
        _goToScreen(std::make_shared<ExistingUserLoadingScreen>());
    else
        _goToScreen(std::make_shared<ReturningUserLoadingScreen>());
    const std::string email = _email;
    // The login may outlast this screen. The success callback therefore holds copies of address
    // and password, and the failure callback a weak pointer that does nothing once the screen is
    // gone.
    std::weak_ptr<Object> weakSelf = weak_from_this();
    auto onSuccessfulLogin = [email, password] {
        saveCredentials(email, password);
        Logger::warn("[Login][PasswordScreen._onClickConfirmButton.onSuccessfulLogin()]");
    };
    // This screen comes back before the login controller's popups open, so that they stay.
    auto onFailedLogin = [weakSelf](const Value& error) {
        if (auto self = std::dynamic_pointer_cast<PasswordScreen>(weakSelf.lock())) self->_onFailedLogin(error);
    };
    _loginHandlerJustRegistered = false;
    MobileAuthController::instance().loginWithEmail(_email, password, onSuccessfulLogin, onFailedLogin);
}

void PasswordScreen::_onFailedLogin(const Value& error) {
    ScreenManager* manager = screenManager();
    // Going back is skipped when this screen is still the current one. Otherwise the history is
    // first cut back to this class, so that the previous screen is this one. It all happens before
    // _screen and _field are used, since the return may rebuild them.
    if (manager && manager->getCurrentScreen().get() != this) {
        manager->clearPreviousScreensUntil(THIS_CLASS);
        manager->showPreviousScreen();
    }
    const std::string code = ServerError::textOf(error);
    Logger::warn("[Login][PasswordScreen._onFailedLogin()] " + code);
    if (!_screen) return;
    auto anim = _screen->getDescendantAs<MovieClip>("invalidPasswordAnimation");
    if (anim && anim->currentFrame() == 1) anim->play();
    _fader(_screen->getChildByName("invalidPasswordText"), 1, FADE_TIME);
    auto button = _screen->getChildByName("confirmButton");
    setConfirmText("LOGIN");
    // The flag is true when the return has just run initialize() again, which brings the handler
    // with it; adding another would make one tap log in twice.
    if (!_loginHandlerJustRegistered)
        _addTrackedClickHandler("login", button, [this] { _onClickConfirmButton(); });
    _loginHandlerJustRegistered = false;
    _fader(button, 1, FADE_TIME);
    _field->showInvalid("PASSWORD_INCORRECT");
    // Only this error code opens a popup, on top of the message in the field.
    if (code == "REQUIRE_VERIFIED_EMAIL" && manager) {
        const std::string email = _email;
        manager->showTwoButtonPopup(
            UIUtils::translate("VERIFIED_EMAIL_REQUIRED_ERROR_POPUP_TITLE"),
            UIUtils::translate("VERIFIED_EMAIL_REQUIRED_ERROR_POPUP_BODY"),
            [email] {
                // The mail goes out only on the first button. The callbacks hold the address, not
                // the screen, and look the manager up again once the mail is sent.
                MobileAuthController::instance().sendValidationEmail(email)->onSuccess([] {
                    if (auto* sm = dynamic_cast<ScreenManager*>(IScreenManager::installed()))
                        sm->showOneButtonPopup(UIUtils::translate("EMAIL_SENT_POPUP_TITLE"),
                                               UIUtils::translate("EMAIL_SENT_POPUP_MSG"),
                                               nullptr, UIUtils::translate("OK_BTN"));
                });
            },
            nullptr, UIUtils::translate("RESEND_BTN"), UIUtils::translate("CANCEL_BTN"), std::string("brokenRecord"));
    }
}

// Replaces the whole clip. The typed text is read first, because cleanUp() disposes the field, and
// the flag is cleared because initialize() would otherwise return at once.
void PasswordScreen::onOrientationChanged() {
    const std::string typed = _field ? _field->typedText() : std::string();
    _initialized = false;
    cleanUp();
    removeChildren();
    initialize();
    // An empty input keeps the placeholder that localize() shows.
    if (!typed.empty()) _field->showText(typed);
}

void PasswordScreen::prepareForTransitionOut() {
    // Android may have scrolled the screen up for the input, so it goes back to 0.
    setY(0);
    SimpleWelcomeBaseScreen::prepareForTransitionOut();
    // Without the listener, turning the device does not rebuild a screen that has been left.
    _orientation = {};
    cleanUp();
    _initialized = false;
}

// Runs on leaving, on turning and in the destructor, so it has to bear repeated calls, and also
// one before build(), when there is no field.
void PasswordScreen::cleanUp() {
    stopBlink();
    if (_field) _field->dispose();
}

}  // namespace qx
