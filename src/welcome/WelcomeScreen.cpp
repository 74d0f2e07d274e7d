/*
 * Takes a player from the entry screen to sign-up, password or Facebook login. An e-mail tap
 * passes the privacy check, then the address check, whose answer chooses the next screen; a
 * Facebook tap passes the same privacy check. Android and desktop inputs are made while the view
 * is built, but iOS ones wait for initialize and are torn down by cleanUp. Server replies and
 * popups can outlive the screen, so their callbacks hold it weakly. A change of orientation saves
 * the typed text, rebuilds everything and puts the text back.
 */
#include "welcome/WelcomeScreen.h"

#include "app/Game.h"
#include "app/experiments/ExperimentUtil.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/ISharedCredentials.h"
#include "core/native/ISharedCredentialsTextInput.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/Event.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "server/IDeepLinkingController.h"
#include "server/IDeviceConsentManager.h"
#include "server/IGameHost.h"
#include "server/ISpecialEventScreenController.h"
#include "server/MobileAuthController.h"
#include "server/ServerError.h"
#include "server/VonoURLRequest.h"
#include "core/sdk/VonoSdkErrors.h"
#include "core/util/Translations.h"
#include "core/native/INetworkInfo.h"
#include "ui/FontManager.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIColor.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/ScreenManagerEvent.h"
#include "ui/screens/transitions/ScreenAnimator.h"
#include "platform/tween/Tween.h"
#include "welcome/ExistingUserLoadingScreen.h"
#include "welcome/IWelcomeScreenArt.h"
#include "welcome/PasswordScreen.h"
#include "welcome/ReturningUserLoadingScreen.h"
#include "welcome/SignUpScreen.h"
#include "welcome/SimpleWelcomeBaseLoadingScreen.h"

QX_REGISTER_CLASS(WelcomeScreen, "welcome");
QX_REGISTER_INTERFACE(WelcomeScreen, SimpleWelcomeBaseScreen);

namespace qx {

namespace {
constexpr const char* TERMS_OPEN = "{termsLink}";
constexpr const char* TERMS_CLOSE = "{/termsLink}";
constexpr const char* PRIVACY_OPEN = "{privacyLink}";
constexpr const char* PRIVACY_CLOSE = "{/privacyLink}";
constexpr const char* WELCOME_SCREEN_SHARED_FONT = "MuseoSansRounded-500";
constexpr int WELCOME_SCREEN_SHARED_FONT_SIZE = 18;
// Keyboard-shown notices with both iOS inputs filled after which the autofill signs in.
constexpr int AUTOFILL_SIGN_IN_COUNT = 2;

void welcomeScreenSetKey(const std::shared_ptr<TextField>& field, const std::string& key) {
    if (!field) return;
    if (auto* translations = UIUtils::translationManager()) translations->setText(field, key);
}
// Each pass searches from the start and shortens the text, so the loop ends. The marker must not
// be empty, since an empty one would be found forever.
void eraseAll(std::string& text, const std::string& marker) {
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker)) text.erase(at, marker.size());
}
// The label between two markers, as it stands in the text without any marker.
std::string labelBetween(const std::string& marked, const char* open, const char* close) {
    // In "See {termsLink}Terms{/termsLink}" the opening marker is at 4 and has 11 characters, so
    // the label starts at 15 and is "Terms". A missing marker on either side gives an empty label,
    // which the caller treats as no link.
    const auto begin = marked.find(open);
    if (begin == std::string::npos) return {};
    const auto from = begin + std::string(open).size();
    const auto end = marked.find(close, from);
    if (end == std::string::npos) return {};
    std::string label = marked.substr(from, end - from);
    for (const char* m : {TERMS_OPEN, TERMS_CLOSE, PRIVACY_OPEN, PRIVACY_CLOSE}) eraseAll(label, m);
    return label;
}
void openURL(const std::string& url) {
    if (url.empty()) return;
    auto registry = NativeServiceRegistry::instance();
    if (registry && registry->deviceCapabilities()) registry->deviceCapabilities()->openURL(url);
}
// Whether the device has a network (so when unknown).
bool deviceOnline() {
    auto registry = NativeServiceRegistry::instance();
    return !registry || !registry->networkInfo() || registry->networkInfo()->isConnected();
}
// The terms alone at the foot of a tablet's stage take its width, their drawn margins kept at
// its edges, in place of the column of the view above them: a line that the stage holds is not
// wrapped in the column.
void widenDisclaimerOnStage(DisplayObject& disclaimer) {
    // Works in stage pixels and converts back to the view's units. With scale 2, a stage of 1600,
    // a field x of 20 and a view x of 200, the margin is 40, the width 760 and the new x -80; on
    // the stage that is 200 - 160 = 40, with 40 left on the right as well.
    const double scale = UIUtils::scaleRatio;
    const double margin = disclaimer.x() * scale;
    const double width = (UIUtils::stageWidth() - 2 * margin) / scale;
    if (scale <= 0 || width <= disclaimer.width()) return;
    const DisplayObjectContainer* view = disclaimer.parent();
    const double viewX = view ? view->x() : 0;
    disclaimer.setX((margin - viewX) / scale);
    disclaimer.setWidth(width);
}

}  // namespace

WelcomeScreen::WelcomeScreen() { build(); }

// Covers a screen destroyed without a transition out, whose iOS inputs would otherwise be left
// behind.
WelcomeScreen::~WelcomeScreen() { cleanUp(); }

void WelcomeScreen::build() {
    _screen = ClipLibrary::instance().create(LINKAGE_NAME);
    setup(_screen, PAGE_NAME);
    auto facebook = _screen->getChildByName("facebookLoginButton");
    auto disclaimer = _screen->getChildByName("disclaimerText");
    if (facebook && _background) {
        // The heights as shown: the background covers the stage, the view fits it, so the
        // button's centre lands 500 units down the background wherever the two scales differ.
        const double backgroundHeight = _background->height();
        const double viewHeight = _screen->height();
        // With a background height of 1200, a view height of 1000 and a button 100 high at y 400,
        // d is 600 - 450 = 150. The whole column moves by that amount, which keeps its spacing; a
        // tablet moves it by 225 and the web by 75.
        double d = 500 * (backgroundHeight / viewHeight) - (facebook->y() + facebook->height() / 2);
        if (DeviceUtil::isWeb()) d /= 2;
        if (DeviceUtil::isTablet()) d *= 1.5;
        for (int i = 0; i < _screen->numChildren(); ++i) {
            auto child = _screen->getChildAt(i);
            // The terms stay out of the shift because they belong to the foot of the screen, not
            // to the column.
            if (child != disclaimer) child->setY(child->y() + d);
        }
    }
    if (disclaimer && DeviceUtil::isTablet() && !DeviceUtil::isWeb()) {
        // The stage height is turned into the view's units first, so the text's lower edge meets
        // the foot of the stage.
        disclaimer->setY(UIUtils::stageHeight() / UIUtils::scaleRatio - disclaimer->height());
        widenDisclaimerOnStage(*disclaimer);
    }
    // Hidden but still needed: addTermsAndPrivacyLinks takes the link colour from it.
    if (auto trial = _screen->getChildByName("trialText")) trial->setVisible(false);
    showPromotionArt();
    auto fieldClip = _screen->getDescendantAs<DisplayObjectContainer>("emailTextField");
    // Must exist before createNativeInput, which calls into it.
    _field = std::make_unique<CredentialField>(
        fieldClip, CredentialField::Config{AUTH_SIGNUP_EMAIL_TEXTFIELD, "emailIcon", "EMAIL_ADDRESS", false});
    // The iOS input needs shared_from_this, which is not available while the constructor runs, so
    // initialize makes it. Here just the plain input of that name is disposed of.
    if (DeviceUtil::isiOS())
        Game::disposeNativeText(AUTH_SIGNUP_EMAIL_TEXTFIELD);
    else
        createNativeInput();
}

// The picture may be ready at once or arrive much later. The shared flag tells the callback which:
// a picture that comes during the call appears directly, a later one fades in over the scene
// already shown.
void WelcomeScreen::showPromotionArt() {
    IWelcomeScreenArt* art = IWelcomeScreenArt::installed();
    if (!art || !art->active() || !_background) return;
    auto built = std::make_shared<bool>(false);
    // A change of orientation replaces the background. A picture that arrives for the old one
    // finds it gone and is dropped.
    const std::weak_ptr<MovieClip> background = _background;
    art->getWelcomeScreenArtWhenReady([background, built](const BitmapDataPtr& picture) {
        const auto holder = background.lock();
        // A height of 0 would break the division that gives the width its proportion.
        if (!holder || !picture || picture->height() <= 0) return;
        if (auto characters = holder->getChildByName("characters")) characters->setVisible(false);
        auto bitmap = std::make_shared<Bitmap>(picture);
        bitmap->setName(PROMOTION_ART_NAME);
        bitmap->setSmoothing(true);
        bitmap->setHeight(PROMOTION_ART_HEIGHT);
        bitmap->setWidth(PROMOTION_ART_HEIGHT * picture->width() / picture->height());
        bitmap->setX((UIUtils::DEFAULT_WIDTH - bitmap->width()) / 2);
        bitmap->setY((UIUtils::DEFAULT_HEIGHT - PROMOTION_ART_HEIGHT) / 2);
        // Takes away an earlier picture, so that a repeated callback does not stack a second one
        // on it.
        if (auto old = holder->getChildByName(PROMOTION_ART_NAME)) holder->removeChild(old);
        holder->addChild(bitmap);
        if (*built) Tween::fromTo(bitmap, PROMOTION_ART_FADE_S, {{"alpha", 0}}, {{"alpha", 1}});
    });
    *built = true;
}

void WelcomeScreen::createNativeInput() {
    auto orText = _screen->getChildByName("orText");
    auto scrollUp = [this, orText](std::function<void()> then) {
        // A negative y means the screen is already scrolled up, so the next step runs at once
        // without a second move.
        if (!DeviceUtil::isAndroid() || !orText || y() < 0) return then();
        _scrollNativeText(_field->input(), _screen->y() - (orText->y() - orText->height()), std::move(then));
    };
    auto scrollBack = [this] {
        if (y() != 0) _scrollNativeText(_field->input(), 0, nullptr);
    };
    _field->create(scrollUp, scrollBack, [this] { _onClickEmailLoginButton(); });
}

void WelcomeScreen::localize() {
    welcomeScreenSetKey(_screen->getDescendantAs<TextField>("facebookLoginButton.textfield"), "SIGN_IN_FACEBOOK");
    welcomeScreenSetKey(_screen->getDescendantAs<TextField>("permissionText"), "WE_WILL_NOT_POST_WITHOUT_PERMISSIONS");
    welcomeScreenSetKey(_screen->getDescendantAs<TextField>("emailLoginButton.textfield"), "SIGN_IN");
    welcomeScreenSetKey(_screen->getDescendantAs<TextField>("orText"), "OR");
    addTermsAndPrivacyLinks();
}

void WelcomeScreen::addTermsAndPrivacyLinks() {
    auto field = _screen->getDescendantAs<TextField>("disclaimerText");
    if (!field) return;
    const std::string marked = UIUtils::translate("TERMS_AND_PRIVACY_POPUP_BODY");
    // The marked text is kept beside the shown one: the labels are cut from the first, while their
    // offsets are counted in the second, which has no markers.
    std::string shown = marked;
    for (const char* m : {TERMS_OPEN, TERMS_CLOSE, PRIVACY_OPEN, PRIVACY_CLOSE}) eraseAll(shown, m);
    FontManager::setFormatedText(field, shown);
    auto rangeOf = [&](const char* open, const char* close) -> std::pair<int, int> {
        const std::string label = labelBetween(marked, open, close);
        const auto at = label.empty() ? std::string::npos : shown.find(label);
        // The negative start marks a link that was not found; both the colouring and openLinkAt
        // skip such a range.
        if (at == std::string::npos) return {-1, -2};
        // Offsets into the field's text, as the field counts them (bytes of its UTF-8).
        return {static_cast<int>(at), static_cast<int>(at + label.size())};
    };
    _termsRange = rangeOf(TERMS_OPEN, TERMS_CLOSE);
    _privacyRange = rangeOf(PRIVACY_OPEN, PRIVACY_CLOSE);
    std::uint32_t linkColor = UIColor::YELLOW;
    if (auto trial = _screen->getDescendantAs<TextField>("trialText")) linkColor = trial->textColor();
    TextFormat linkFormat;
    linkFormat.color = linkColor;
    // Runs after the text is set, because the ranges refer to that text.
    for (const auto& r : {_termsRange, _privacyRange})
        if (r.first >= 0) field->setTextFormat(linkFormat, r.first, r.second);
    UIUtils::wrapEvenly(*field);
    ButtonHelper::setupTextFieldActingLikeButton(field, true);
}

void WelcomeScreen::openLinkAt(int index) {
    // An index of -1 matches no range, since a usable range starts at 0 or later.
    auto inRange = [index](const std::pair<int, int>& r) { return r.first >= 0 && index >= r.first && index <= r.second; };
    std::string url;
    if (inRange(_termsRange))
        url = Game::TOS_URL();
    else if (inRange(_privacyRange))
        url = Game::PRIVACY_POLICY_URL();
    else
        return;
    // Played after a link was matched, so a tap on the plain words stays silent.
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    openURL(url);
}

void WelcomeScreen::onDisclaimerTapped(Event& event) {
    auto* mouse = dynamic_cast<MouseEvent*>(&event);
    auto field = _screen->getDescendantAs<TextField>("disclaimerText");
    if (!mouse || !field) return;
    // The event carries stage coordinates, but the character lookup needs the field's own.
    const Point local = field->globalToLocal(Point{mouse->stageX(), mouse->stageY()});
    openLinkAt(field->getCharIndexAtPoint(local.x, local.y));
}

void WelcomeScreen::setupClickHandlers() {
    _addTrackedClickHandler("email", _screen->getChildByName("emailLoginButton"), [this] { _onClickEmailLoginButton(); });
    _addTrackedClickHandler("facebook", _screen->getChildByName("facebookLoginButton"),
                            [this] { _onClickFacebookLoginButton(); });
    // Registered without the tap guard and without tracking, and with the event, whose position
    // decides which link was hit.
    addClickHandler(_screen->getChildByName("disclaimerText"), [this](Event& e) { onDisclaimerTapped(e); }, false);
}

void WelcomeScreen::initialize() {
    SimpleWelcomeBaseScreen::initialize();
    // Fires once; the rebuild goes through initialize again and subscribes anew.
    _orientation = OrientationChangeListener::orientationChanged().addOnce([this] { onOrientationChanged(); }, guard());
    for (const char* name : {"emailLoginButton", "facebookLoginButton"})
        if (auto button = _screen->getChildByName(name)) ButtonHelper::setupButton(button);
    auto& auth = MobileAuthController::instance();
    // Reading the address also clears it, so it fills the input for one visit and does not come
    // back on a later one.
    const auto address = std::exchange(auth.currentEmailInput, std::nullopt);
    if (!DeviceUtil::isiOS()) {
        if (address && !address->empty())
            _field->showText(*address);
        else
            _field->showPlaceholder();
    }
    if (DeviceUtil::isiOS()) createIOSInputs();
    _autoFillCounter = 0;
    // A visit may have ended while the screen was scrolled up for the keyboard.
    setY(0);
    auto* deepLinks = IDeepLinkingController::installed();
    auto* specialEvents = ISpecialEventScreenController::installed();
    // The offer gives way to a deep link that is still waiting.
    const bool linkWaiting = deepLinks && deepLinks->pendingLocalLinkPath().has_value();
    if (!linkWaiting && specialEvents && !specialEvents->isQx2OfferShown()) specialEvents->showQX2Offer();
}

// False means that the login can go on without asking. That holds while either age and gender
// experiment is on, without a consent manager, and where the device's region has been accepted or
// is neither the EU nor the USA.
bool WelcomeScreen::needsPrivacyCheck() {
    if (ExperimentUtil::hasNewUserAgeGenderExperimentEnabled() || ExperimentUtil::hasExistingUserAgeGenderExperimentEnabled())
        return false;
    auto* consent = IDeviceConsentManager::installed();
    if (!consent) return false;
    return (consent->isDeviceLocationInEU() && !consent->getDidAcceptGDPRPrivacy()) ||
           (consent->isDeviceLocationInUSA() && !consent->getDidAcceptUSAPrivacy());
}

// The server has the last word on consent. "CONSENT_OK" continues at once, the two "needs" states
// show their popup and continue after its result, and any other state is handled like a failed
// request, so then is not called.
void WelcomeScreen::checkPrivacyWithPopups(std::function<void()> then) {
    auto* consent = IDeviceConsentManager::installed();
    if (!consent) return then();
    std::weak_ptr<Object> weakSelf = weak_from_this();
    // Captures nothing of the screen, so the failure is reported even when the screen has gone.
    auto onServerError = [] {
        Logger::customError(ErrorType::ERROR_SERVER_REQUEST_NO_DATA, "Couldn't get location to check for consent");
        IGameHost* host = IGameHost::installed();
        if (!host) return;
        // Without a network the player is told so, not of a server error.
        if (deviceOnline())
            host->showServerErrorPopup("");
        else
            host->showNoInternetConnectionPopup();
    };
    consent->getPrivacyConsentState()
        ->onSuccess([weakSelf, then, onServerError](const Value& state) {
            auto self = std::dynamic_pointer_cast<WelcomeScreen>(weakSelf.lock());
            if (!self) return;
            const std::string s = state.text();
            if (s == "CONSENT_OK") return then();
            if (s != "CONSENT_NEEDS_GDPR" && s != "CONSENT_NEEDS_US") return onServerError();
            ScreenManager* manager = self->screenManager();
            if (!manager) return;
            // The shared input is hidden while the popup is up. The login paths show it again when
            // they end on this screen.
            if (self->_field) self->_field->hideShared();
            (s == "CONSENT_NEEDS_GDPR" ? manager->showGDPRConsentPopUp() : manager->showUSAConsentPopUp())
                ->onResult([weakSelf, then] {
                    if (weakSelf.lock()) then();
                });
        })
        ->onError(onServerError);
}

// While a check runs, the label reads "CHECKING", the button is dimmed and has no handler, so a
// second tap cannot start another check.
void WelcomeScreen::setEmailButtonEnabled(bool enabled) {
    auto button = _screen->getChildByName("emailLoginButton");
    welcomeScreenSetKey(_screen->getDescendantAs<TextField>("emailLoginButton.textfield"), enabled ? "SIGN_IN" : "CHECKING");
    // Removed in both cases: enabling a button that already has its handler would otherwise make
    // it act twice.
    removeClickHandler(button);
    if (enabled) _addTrackedClickHandler("email", button, [this] { _onClickEmailLoginButton(); });
    _fader(button, enabled ? 1 : 0.6, FADE_TIME);
}

// Runs twice when consent is needed: the first call asks, and the popup's callback calls again
// with true. The flag keeps the second call from asking once more.
void WelcomeScreen::_onClickEmailLoginButton(bool privacyCheckedAlready) {
    if (!privacyCheckedAlready && needsPrivacyCheck()) {
        std::weak_ptr<Object> weakSelf = weak_from_this();
        checkPrivacyWithPopups([weakSelf] {
            if (auto self = std::dynamic_pointer_cast<WelcomeScreen>(weakSelf.lock())) self->_onClickEmailLoginButton(true);
        });
        return;
    }
    if (auto stage = UIUtils::stage()) stage->setFocus(nullptr);
    std::string email = _field->typedText();
    // An empty input is sent as this substitute, so it goes through the same check and reply as a
    // typed address.
    if (email.empty()) email = EMPTY_ADDRESS;
    // A tap starts the autofill count again, so the notices before it do not add up with later
    // ones.
    _autoFillCounter = 0;
    setEmailButtonEnabled(false);
    if (ScreenManager* manager = screenManager()) manager->showLoadingScreen();
    std::weak_ptr<Object> weakSelf = weak_from_this();
    MobileAuthController::validateEmail(email, true)
        ->onSuccess([weakSelf, email](const Value& reply) {
            if (auto self = std::dynamic_pointer_cast<WelcomeScreen>(weakSelf.lock()))
                self->onCheckEmailResult(email, true, reply);
        })
        ->onError([weakSelf, email](const Value& error) {
            if (auto self = std::dynamic_pointer_cast<WelcomeScreen>(weakSelf.lock()))
                self->onCheckEmailResult(email, false, error);
        });
}

// The loading screen and the disabled button are undone first, because several branches below stay
// on this screen. Success means that the address is free and leads to sign-up, while the error
// "EMAIL_TAKEN" is the normal path of an existing player.
void WelcomeScreen::onCheckEmailResult(const std::string& email, bool success, const Value& result) {
    if (ScreenManager* manager = screenManager()) manager->removeLoadingScreen();
    setEmailButtonEnabled(true);
    // Whatever the outcome, the iOS input comes back (a consent popup may have hidden it).
    _field->showShared();
    if (success) return continueLogin(email, false);
    const std::string code = ServerError::textOf(result);
    if (code == "EMAIL_TAKEN") {
        const auto serverError = ServerError::of(result);
        // A missing or non-boolean flag counts as false, so such a player is passed on as a QX2
        // user.
        const Value stillOnQX1 = serverError ? serverError->data()["stillOnQX1"] : Value();
        const bool firstEdition = stillOnQX1.isBool() && stillOnQX1.toBool();
        return continueLogin(email, true, !firstEdition);
    }
    // Shown in the input itself, with no popup and no log entry.
    if (code == "INVALID_EMAIL" || code == "noFeedback") {
        _field->showInvalid("INVALID_EMAIL_ERROR_POPUP_TITLE");
        return;
    }
    Logger::customError(ErrorType::ERROR_EMAIL_LOGIN, code);
    // Other codes are logged and the screen stays ready; these three also get a popup, since the
    // request itself failed.
    if (code == VonoURLRequest::IO_ERROR || code == VonoURLRequest::SECURITY_ERROR || code == VonoSdkErrors::NOT_CONNECTED)
        showTransportFailure();
}

// The check never reached the server: the player is told why and the screen stays as it was,
// ready for another try.
void WelcomeScreen::showTransportFailure() {
    const bool online = deviceOnline();
    IGameHost* host = IGameHost::installed();
    // The host is preferred for both messages. Without one the screen manager shows the same
    // choice of texts, and without either the input is simply shown again.
    if (!online && host) {
        host->showNoInternetConnectionPopup();
    } else if (host) {
        host->showErrorPopup(Translations::getText("SERVER_ERROR_POPUP_TITLE"),
                             Translations::getText("SERVER_ERROR_POPUP_BODY"), {});
    } else if (ScreenManager* manager = screenManager()) {
        manager->showErrorPopup(Translations::getText(online ? "SERVER_ERROR_POPUP_TITLE" : "NO_NETWORK_POPUP_TITLE"),
                                Translations::getText(online ? "SERVER_ERROR_POPUP_BODY" : "NO_NETWORK_POPUP_BODY"));
    }
    // Has to follow the popup calls, because it looks for a current popup to decide whether to
    // wait.
    showEmailInputAfterPopup();
}

void WelcomeScreen::continueLogin(const std::string& email, bool existingUser, bool isQx2User) {
    _field->showShared();
    if (!existingUser) return _goToScreen(std::make_shared<SignUpScreen>(email));
    // A password that the autofill put into the hidden input skips the password screen; an empty
    // one leads there as usual.
    if (DeviceUtil::isiOS() && _hiddenPassword && !_hiddenPassword->text().empty())
        return loginWithAutoFilledPassword(email, _hiddenPassword->text(), isQx2User);
    _goToScreen(std::make_shared<PasswordScreen>(email, isQx2User));
}

void WelcomeScreen::loginWithAutoFilledPassword(const std::string& email, const std::string& password, bool isQx2User) {
    // The login can end after this screen has gone, so both callbacks hold copies of the values
    // and no reference to the screen.
    auto onSuccess = [email, password] { PasswordScreen::saveCredentials(email, password); };
    // The password screen comes before the login controller's popups, so that they stay open.
    auto onFailure = [email, isQx2User](const Value&) {
        auto* manager = dynamic_cast<ScreenManager*>(IScreenManager::installed());
        if (!manager) return;
        auto password = std::make_shared<PasswordScreen>(email, isQx2User);
        // The sequence is not kept: the welcome screen stays under the password screen.
        const bool sequenceCurrent =
            std::dynamic_pointer_cast<SimpleWelcomeBaseLoadingScreen>(manager->getCurrentScreen()) != nullptr;
        // The second argument decides whether the current screen stays in the history. It is false
        // for a loading screen, so going back from the password screen does not return to it.
        manager->setCurrentScreen(password, !sequenceCurrent, ScreenAnimator::TRANSITION_CUT);
    };
    MobileAuthController::instance().loginWithEmail(email, password, onSuccess, onFailure);
    if (isQx2User)
        _goToScreen(std::make_shared<ExistingUserLoadingScreen>());
    else
        _goToScreen(std::make_shared<ReturningUserLoadingScreen>());
}

void WelcomeScreen::createIOSInputs() {
    // A false result means that no shared input could be made. The plain one then takes its place,
    // and is reused when it already exists.
    if (!_field->createShared(
            std::static_pointer_cast<DisplayObject>(shared_from_this()), [this] { _onClickEmailLoginButton(); },
            [this] { onKeyboardShownForAutoFill(); })) {
        // A platform without credential inputs (the desktop's iPhone profile): the plain input.
        if (!_field->input()) createNativeInput();
        _field->showPlaceholder();
        return;
    }
    // A repeated initialize must not leave the former password input alive beside the new one.
    if (_hiddenPassword) std::exchange(_hiddenPassword, nullptr)->destroy();
    auto registry = NativeServiceRegistry::instance();
    auto clip = _field->clip();
    if (!registry || !registry->sharedCredentials() || !clip) return;
    _hiddenPassword = registry->sharedCredentials()->getTextInput();
    if (!_hiddenPassword) return;
    const double ratio = UIUtils::widthScaleRatio;
    // Puts the password input just above the stage, out of sight but present for the autofill. A
    // clip 40 high with ratio 2 gives y -80 and height 80, so its lower edge lies at 0.
    const Rectangle frame{clip->x() * ratio, -(clip->height() * ratio), clip->width() * ratio, clip->height() * ratio};
    _hiddenPassword->create(frame, "password", WELCOME_SCREEN_SHARED_FONT, 0, _field->defaultColor(), WELCOME_SCREEN_SHARED_FONT_SIZE,
                            "UITextContentTypePassword");
}

void WelcomeScreen::onKeyboardShownForAutoFill() {
    const auto& email = _field->sharedInput();
    if (!email || !_hiddenPassword || email->text().empty() || _hiddenPassword->text().empty()) return;
    // Counts notices at which both inputs were filled; those with an empty one returned above. The
    // first makes the counter 1 and waits, the second makes it 2 and signs in.
    if (++_autoFillCounter < AUTOFILL_SIGN_IN_COUNT) return;
    // Stopped before the sign-in, so that further keyboard notices cannot start it a second time.
    _field->stopKeyboardShown();
    email->removeFocus();
    _onClickEmailLoginButton();
}

// Dropping the subscription first makes this a single reaction: later popups that close do not
// call it again.
void WelcomeScreen::showEmailInputAgain() {
    _popupRemoved = {};
    if (_field) _field->showShared();
}

// The input is kept hidden under an open popup and comes back when the manager reports a removal.
// With no manager or no popup there is nothing to wait for, so it is shown at once.
void WelcomeScreen::showEmailInputAfterPopup() {
    ScreenManager* manager = screenManager();
    if (!manager || !manager->getCurrentPopUp()) return showEmailInputAgain();
    _field->hideShared();
    _popupRemoved = manager->addEventListener(ScreenManagerEvent::POPUP_REMOVED, [this] { showEmailInputAgain(); }, guard());
}

// Runs on a transition out, on a change of orientation and in the destructor, so it can run more
// than once for a screen. The exchange leaves the pointer null, and the second run skips it.
void WelcomeScreen::cleanUp() {
    _popupRemoved = {};
    if (_field) _field->destroyShared();
    if (_hiddenPassword) std::exchange(_hiddenPassword, nullptr)->destroy();
}

void WelcomeScreen::_onClickFacebookLoginButton() {
    std::weak_ptr<Object> weakSelf = weak_from_this();
    // Holds the screen weakly because consent and login both take time. The login itself does not
    // need the screen; its error handling does.
    auto login = [weakSelf] {
        MobileAuthController::instance().loginWithFacebook()->onError([weakSelf](const Value& error) {
            if (auto self = std::dynamic_pointer_cast<WelcomeScreen>(weakSelf.lock())) self->onFacebookLoginError(error);
        });
    };
    if (needsPrivacyCheck())
        checkPrivacyWithPopups(login);
    else
        login();
}

void WelcomeScreen::onFacebookLoginError(const Value& error) {
    const std::string code = ServerError::textOf(error);
    if (ScreenManager* manager = screenManager()) manager->removeLoadingScreen();
    // A missing account goes on to the sign-up; any other end brings the iOS input back, at
    // once when no popup tells of the failure.
    if (code == "USER_NOT_FOUND") return;
    // The player cancelled on purpose, so there is no failure popup to wait for.
    if (code == "CANCELLED_BY_USER") return showEmailInputAgain();
    showEmailInputAfterPopup();
}

void WelcomeScreen::onOrientationChanged() {
    // Both texts are read before cleanUp, which destroys the inputs that hold them.
    const std::string typed = _field ? _field->typedText() : std::string();
    const std::string password = _hiddenPassword ? _hiddenPassword->text() : std::string();
    cleanUp();
    removeChildren();
    build();
    initialize();
    // Comes after initialize, which makes the new iOS inputs and sets the placeholder; restoring
    // earlier would lose the text.
    if (!typed.empty()) _field->showText(typed);
    if (!password.empty() && _hiddenPassword) _hiddenPassword->setText(password);
}

void WelcomeScreen::prepareForTransitionOut() {
    SimpleWelcomeBaseScreen::prepareForTransitionOut();
    cleanUp();
    // A screen that is leaving must not be rebuilt, which would also create its inputs again after
    // cleanUp.
    _orientation = {};
}

}  // namespace qx
