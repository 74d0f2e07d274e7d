/*
 * Shows the player's account settings and keeps them in step with the profile. The view is built
 * once, on the first arrival on the stage, and filled one frame later; updateEmailState then picks
 * the view's frame from the verified and pending addresses and wires the buttons found on it.
 * Subscriptions are grouped by how long they may last: the screen's life, one stay on the stage,
 * the time until the transition out, or one fill of the e-mail state. The native e-mail input
 * exists only while no address is verified, and it is frozen while the content scrolls.
 */
#include "settings/screens/AccountSettingsScreen.h"

#include <utility>
#include <vector>

#include "app/Game.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/INativeApplication.h"
#include "core/native/IQXFacebook.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/Loop.h"
#include "platform/TextCase.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/IGameHost.h"
#include "server/MobileAuthController.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/ServerError.h"
#include "server/SessionController.h"
#include "server/User.h"
#include "server/VonoReminder.h"
#include "settings/SettingsController.h"
#include "shop/vip/VipTimeUIManager.h"
#include "ui/INativeText.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/helpers/StateTextInputHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/scroll/ScrollController.h"
#include "welcome/AccountScreenParts.h"
#include "welcome/ChangePrimaryEmailPopup.h"
#include "welcome/ChangeUsernameScreen.h"

// Lets the screen be created by class name with an argument list. Only the first argument is used,
// as the user; an empty list passes an empty Value, and the code below tests _user before reading
// it.
QX_REGISTER_CLASS_WITH_ARGUMENTS(AccountSettingsScreen, "settings", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::AccountSettingsScreen>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERFACE(AccountSettingsScreen, ITransitionScreen);
QX_REGISTER_INTERFACE(AccountSettingsScreen, IPageTracking);
QX_REGISTER_INTERFACE(AccountSettingsScreen, IDestroyable);

namespace qx {

namespace {

constexpr std::uint32_t SAFE_AREA_COLOR = 0x20A7FC;
constexpr double DESIGN_WIDTH = 640;

// Without a translation manager the key itself is returned, so a popup still gets some text.
std::string translate(const std::string& key, const Value& values = {}) {
    ITranslationManager* t = UIUtils::translationManager();
    return t ? t->getText(key, values) : key;
}

// A null field is accepted because the frames of the view do not all hold the same clips.
void setText(const std::shared_ptr<TextField>& field, const std::string& key, bool upperCase = false) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, key, {}, true, false, upperCase);
}

// Player-supplied text (addresses, the username): plain text, never a translation.
void setPlain(const std::shared_ptr<TextField>& field, const std::string& text) {
    if (field) field->setText(text);
}

std::shared_ptr<NativeServiceRegistry> registry() { return NativeServiceRegistry::instance(); }

// A missing profile gives an empty list, which the callers treat just like a profile with no
// verified address.
std::vector<std::string> verifiedEmails() {
    const MyProfileSummaryPtr me = ProfileService::me();
    return me ? me->emails() : std::vector<std::string>();
}

std::string pendingEmail() {
    const VonoReminderPtr pending = SessionController::instance().getLastPendingEmail();
    return pending ? pending->content() : std::string();
}

// The model comes from the game first and from the device capabilities only if that is empty. The
// system version has no other source than the capabilities, so without them the exemption is
// tested with an empty version.
bool inputNeedsRestriction() {
    std::string model;
    std::string osVersion;
    if (Game* game = Game::current()) model = game->getDeviceModel();
    if (auto r = registry(); r && r->deviceCapabilities()) {
        if (model.empty()) model = r->deviceCapabilities()->getDeviceModel();
        osVersion = r->deviceCapabilities()->getOSVersion();
    }
    return !ChangeUsernameScreen::isRestrictionExempt(model, osVersion);
}

}  // namespace

AccountSettingsScreen::AccountSettingsScreen(const Value& user) : _user(user.as<User>()) {
    // The target test ignores stage events whose target is some other object, such as a child.
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onArrival();
    }, _life);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemoved();
    }, _life);
}

// Ending _life first expires the guards held by popup and server callbacks before the members go.
// onRemoved may already have run; it tests the scroller, back key and VIP line before use and
// empties them afterwards, so a second pass is harmless.
AccountSettingsScreen::~AccountSettingsScreen() {
    _life.end();
    onRemoved();
}

// The identifier is shared between screens, so finding an input under it is not enough: it must
// also be the one this screen created. Otherwise the result is null, and callers treat that as
// having no input.
std::shared_ptr<INativeText> AccountSettingsScreen::emailInput() const {
    auto input = Game::getNativeTextById(ACCOUNT_SETTINGS_EMAIL_EDITABLE);
    return input && input == _input.lock() ? input : nullptr;
}

void AccountSettingsScreen::disposeEmailInput() {
    _inputShown = false;
    _frozenForScrolling = false;
    // Only this screen's own input: another screen may hold the identifier by now.
    if (emailInput()) Game::disposeNativeText(ACCOUNT_SETTINGS_EMAIL_EDITABLE);
    _input.reset();
}

// --- Building

void AccountSettingsScreen::build() {
    _built = true;
    // Phones fit the 640-wide design to the stage, so a stage 960 wide gives a scale of 1.5;
    // tablets take the shared ratio instead.
    _scale = DeviceUtil::isTablet() ? UIUtils::scaleRatio : UIUtils::stageWidth() / DESIGN_WIDTH;
    // Written as a negated test so that NaN is caught along with zero and negative values.
    // placeDeleteButton divides by this scale.
    if (!(_scale > 0)) _scale = 1;
    _header = MoreHeader::create();
    _header->setName("header");
    _view = ClipLibrary::instance().create(VIEW_LINKAGE);
    // An empty clip stands in when the library has no view: the lookups by name then find nothing
    // and the fill steps skip themselves.
    if (!_view) _view = std::make_shared<MovieClip>();
    _view->setName("view");
    _view->gotoAndStop(verifiedEmails().empty() ? FRAME_EMAIL_NOT_VALIDATED : FRAME_EMAIL_VALIDATED);
    // Hidden until createEmailInput shows it again and hands its place to the native input.
    if (auto placeholder = _view->getDescendant("emailTextFieldEditable.text")) placeholder->setVisible(false);
    _content = std::make_shared<Sprite>();
    _content->setName("content");
    _content->addChild(_view);
    // The header is added after the content, so it is drawn on top when the content scrolls
    // beneath it.
    addChild(_content);
    addChild(_header);
    if (auto backButton = _header->backButton()) {
        // Kept because stretchToStage moves the button. Each layout puts it back here first, so
        // repeated layouts do not start from an already moved position.
        _backButtonX = backButton->x();
        ButtonHelper::setupButton(backButton);
        backButton->addEventListener(MouseEvent::CLICK, [this] { back(); }, _life);
    }
    layout(_scale);
}

// The header is scaled and placed first because the content starts at its lower edge: a top offset
// of 40 and a header height of 100 put the content at 140. On tablets the design is centred, so a
// stage 1024 wide at scale 1.2 gives (1024 - 768) / 2 = 128.
void AccountSettingsScreen::layout(double scale) {
    const double stageWidth = UIUtils::stageWidth();
    _header->setScaleX(scale);
    _header->setScaleY(scale);
    _header->setX(0);
    _header->setY(MobileDeviceUtil::getPossibleTopOffset());
    _content->setScaleX(scale);
    _content->setScaleY(scale);
    _content->setY(_header->y() + _header->height());
    _content->setX(0);
    if (DeviceUtil::isTablet()) {
        _content->setX((stageWidth - DESIGN_WIDTH * scale) / 2);
        _header->setX((stageWidth - UIUtils::DEFAULT_WIDTH * scale) / 2);
        // The back button moves from where the art has it to the stage's left edge.
        if (auto backButton = _header->backButton()) backButton->setX(_backButtonX);
        _header->stretchToStage(stageWidth);
    }
    placeDeleteButton();
}

void AccountSettingsScreen::placeDeleteButton() {
    if (!DeviceUtil::isTablet() || !_view || !_content) return;
    // Two of its heights above the bottom of the stage.
    if (auto remove = _view->getChildByName("deleteAccountBtn")) {
        // Converts the stage's bottom edge into the content's own units. With a stage height of
        // 1000, content at 100 and scale 1.5, the bottom is 900 / 1.5 = 600, and a button 30 high
        // goes to 540.
        const double bottom = (UIUtils::stageHeight() - _content->y()) / _content->scaleY();
        remove->setY(bottom - 2 * remove->height());
    }
}

void AccountSettingsScreen::writeTitle() {
    auto title = _header ? _header->headerText() : nullptr;
    if (!title) return;
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(title, TITLE_KEY, {}, true, true, true);
}

void AccountSettingsScreen::onArrival() {
    if (!_built) build();
    // Drops what an earlier stay subscribed, so arriving twice does not double the handlers below.
    // The foreground flag is cleared with it because that subscription lives in _stageLife; the
    // profile one has its own life and flag.
    _stageLife.end();
    _hearingForeground = false;
    _leaving = false;
    OrientationChangeListener::orientationChanged().add([this] {
        if (UIUtils::scaleRatio > 0) _scale = UIUtils::scaleRatio;
        layout(_scale);
        writeTitle();
        // Has to follow layout, since the new scroller is given the content's current y.
        setUpScrolling();
        if (auto input = emailInput(); input && _inputShown && !input->isFrozen()) input->render();
    }, _stageLife);
    // An earlier callback is unregistered before its key is overwritten, because afterwards
    // nothing here could name it.
    if (_backKey) NativeApplicationBackButtonUtil::unregisterBackCallback(_backKey);
    _backKey = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { back(); });
    NativeApplicationBackButtonUtil::registerBackCallback(_backKey);
    // The fill waits for the next frame. As it belongs to _stageLife, leaving the stage before
    // then cancels it.
    Loop::current().enterFrame().addOnce([this] { fillContent(); }, _stageLife);
    setUpScrolling();
    writeTitle();
    // The strip stays a child of the screen between stays, so it is created only once.
    if (MobileDeviceUtil::isIOSWithSafeArea() && !_safeAreaStrip) {
        _safeAreaStrip = UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                            SAFE_AREA_COLOR);
        addChild(_safeAreaStrip);
    }
    // The input follows the content; it is drawn live only while the scrolling rests.
    Loop::current().enterFrame().add([this] { followScrolling(); }, _stageLife);
}

// --- Filling

void AccountSettingsScreen::fillContent() {
    if (!_view) return;
    updateEmailState();
    if (!_vipLine)
        if ((_vipLine = _view->getDescendantAs<DisplayObjectContainer>("vipStatus")))
            VipTimeUIManager::registerVipShopMobileStatus(_vipLine);
    // The fill may have moved the view to another frame, so the layout is repeated and the
    // scroller, set up before the fill, drops what it cached about the content.
    layout(_scale);
    if (_scroll) _scroll->invalidateContentCache();
}

// Connects a button of the current frame to a member function. The connection belongs to
// _emailLife, so the next updateEmailState removes it; a path missing from the frame is skipped.
void AccountSettingsScreen::wire(const std::string& path, void (AccountSettingsScreen::*action)()) {
    auto button = _view->getDescendant(path);
    if (!button) return;
    ButtonHelper::setupButton(button);
    button->addEventListener(MouseEvent::CLICK, [this, action] { (this->*action)(); }, _emailLife);
}

// Runs after the first fill, on profile updates, when the app is activated and after a swap.
// Ending _emailLife first keeps click handlers from piling up over these runs, and each branch
// selects its frame before filling the clips that frame holds.
void AccountSettingsScreen::updateEmailState() {
    if (!_view) return;
    _emailLife.end();
    const std::vector<std::string> emails = verifiedEmails();
    const std::string pending = pendingEmail();
    // The order of the tests matters. No verified address wins over everything; two or more come
    // next, even if another is pending; a pending address counts only beside exactly one verified
    // address. So one verified and one pending shows the replacement frame, while two verified and
    // one pending shows the pair.
    if (emails.empty()) {
        _view->gotoAndStop(FRAME_EMAIL_NOT_VALIDATED);
        fillEmailNotValidated();
    } else if (emails.size() > 1) {
        _view->gotoAndStop(FRAME_NEW_EMAIL_VALIDATED);
        fillTwoAddresses();
    } else if (!pending.empty()) {
        _view->gotoAndStop(FRAME_NEW_EMAIL_NOT_VALIDATED);
        fillPendingReplacement();
    } else {
        _view->gotoAndStop(FRAME_EMAIL_VALIDATED);
        fillOneAddress();
    }
    // Changing the username and the password entry both depend on a verified address: without one
    // the name cannot be tapped and the password entry is not filled.
    fillUsername(!emails.empty());
    fillFacebook();
    if (!emails.empty()) fillPasswordEntry();
    if (auto remove = _view->getDescendant("deleteAccountBtn")) {
        setText(_view->getDescendantAs<TextField>("deleteAccountBtn.textfield"), "DELETE_ACCOUNT_BTN");
        ButtonHelper::setupTextActingLikeButton(remove, _view->getDescendantAs<TextField>("deleteAccountBtn.textfield"), true);
        remove->addEventListener(MouseEvent::CLICK, [this] { onDelete(); }, _emailLife);
    }
    placeDeleteButton();
}

void AccountSettingsScreen::fillUsername(bool tappable) {
    const MyProfileSummaryPtr me = ProfileService::me();
    // The profile's username comes first, then the login of the user passed to the constructor,
    // then an empty string.
    const std::string name = me && me->username() ? *me->username() : (_user ? _user->getLogin() : std::string());
    auto change = _view->getDescendant("changeUsername");
    auto fixed = _view->getDescendant("finalUsername");
    const bool editable = me && me->canEditUsername();
    if (change) change->setVisible(editable);
    if (fixed) fixed->setVisible(!editable);
    if (!editable) {
        setPlain(_view->getDescendantAs<TextField>("finalUsername.username"), name);
        return;
    }
    setPlain(_view->getDescendantAs<TextField>("changeUsername.username"), name);
    // Arrow and mouse are set in both directions, since the same clip may still carry the state of
    // an earlier fill. An editable name without a verified address is shown but does not react.
    if (auto arrow = _view->getDescendant("changeUsername.arrow")) arrow->setVisible(tappable);
    if (auto* interactive = dynamic_cast<InteractiveObject*>(change.get())) interactive->setMouseEnabled(tappable);
    if (tappable) wire("changeUsername", &AccountSettingsScreen::onChangeUsername);
}

void AccountSettingsScreen::fillFacebook() {
    auto button = _view->getDescendant("connectFbBtn");
    if (!button) return;
    const bool loggedIn = hasFacebookLogin();
    button->setVisible(!loggedIn);
    if (loggedIn) return;
    setText(_view->getDescendantAs<TextField>("connectFbBtn.facebookConnect"), "CONNECT_WITH_FB");
    // The wording depends on whether the user already has a Facebook id, which is possible here
    // even though this device is not logged in.
    const bool hasFacebookId = _user && !_user->getFacebookId().empty();
    setText(_view->getDescendantAs<TextField>("connectFbBtn.connectFbText"),
            hasFacebookId ? "TO_SEND_AND_RECEIVE_TICKETS" : "GET_COINS_AND_TICKETS");
    if (auto circle = _view->getDescendant("connectFbBtn.fbCircle")) ButtonHelper::setupButton(circle, button);
    button->addEventListener(MouseEvent::CLICK, [this] { onConnectFacebook(); }, _emailLife);
}

void AccountSettingsScreen::fillPasswordEntry() {
    const bool loggedIn = hasFacebookLogin();
    auto entry = _view->getDescendant("changePassword");
    // Handled before the test for the entry, so the divider follows the login state even on a
    // frame without the entry.
    if (auto divider = _view->getDescendant("lastDivider")) divider->setVisible(!loggedIn);
    if (!entry) return;
    entry->setVisible(!loggedIn);
    if (loggedIn) return;
    setText(_view->getDescendantAs<TextField>("changePassword.textfield"), "PASSWORD_BTN");
    wire("changePassword", &AccountSettingsScreen::onChangePassword);
}

void AccountSettingsScreen::fillEmailNotValidated() {
    setText(_view->getDescendantAs<TextField>("validateEmailTitle"), "VALIDATE_EMAIL");
    setText(_view->getDescendantAs<TextField>("sendBtn.textfield"), "SEND_ACTIVATION_LINK");
    // This fill repeats while the address stays unverified, so an outline that is already set up
    // is left alone.
    if (auto outline = _view->getDescendantAs<MovieClip>("emailTextFieldEditable"))
        if (!StateTextInputHelper::isSetUp(outline.get())) StateTextInputHelper::setup(outline, nullptr);
    wire("sendBtn", &AccountSettingsScreen::onSend);
    updateSendButton();
    listenWhileUnverified();
}

// Relies on updateEmailState having seen at least two addresses, since both are indexed without a
// test. The first is shown as primary and the second as the one that can replace it; further ones
// are not shown.
void AccountSettingsScreen::fillTwoAddresses() {
    const std::vector<std::string> emails = verifiedEmails();
    if (auto primary = _view->getDescendantAs<MovieClip>("primaryEmail")) {
        primary->gotoAndStop(1);
        setPlain(_view->getDescendantAs<TextField>("primaryEmail.emailText"), emails[0]);
        setText(_view->getDescendantAs<TextField>("primaryEmail.emailLabel"), "PRIMARY_EMAIL_LABEL");
    }
    if (auto validated = _view->getDescendantAs<MovieClip>("validatedEmail")) {
        validated->gotoAndStop(2);
        setPlain(_view->getDescendantAs<TextField>("validatedEmail.emailText"), emails[1]);
        setText(_view->getDescendantAs<TextField>("validatedEmail.emailLabel"), "VALIDATED_LABEL");
        wire("validatedEmail", &AccountSettingsScreen::onPrimaryEmail);
    }
}

void AccountSettingsScreen::fillPendingReplacement() {
    // The field named language holds the verified address on this frame. Indexing [0] depends on
    // the caller having found one.
    setPlain(_view->getDescendantAs<TextField>("language"), verifiedEmails()[0]);
    setText(_view->getDescendantAs<TextField>("validateEmailTitle"), "VALIDATE_SECOND_EMAIL");
    setPlain(_view->getDescendantAs<TextField>("notValidatedEmail.emailText"), pendingEmail());
    wire("notValidatedEmail", &AccountSettingsScreen::onValidateEmail);
}

void AccountSettingsScreen::fillOneAddress() {
    setPlain(_view->getDescendantAs<TextField>("changeEmail.emailText"), verifiedEmails()[0]);
    setText(_view->getDescendantAs<TextField>("changeEmail.textfield"), "EMAIL");
    wire("changeEmail", &AccountSettingsScreen::onChangeEmail);
}

// Called on each unverified fill, so the flags keep the two subscriptions from being added again.
// The profile one ends at the transition out, and _leaving stops a late fill from renewing it; the
// foreground one lasts until the screen leaves the stage.
void AccountSettingsScreen::listenWhileUnverified() {
    if (!_hearingProfile && !_leaving) {
        _hearingProfile = true;
        ProfileService::updatedMe().add([this] { updateEmailState(); }, _profileLife);
    }
    if (!_hearingForeground) {
        _hearingForeground = true;
        if (auto r = registry(); r && r->nativeApplicationManager())
            r->nativeApplicationManager()->onActivate().add([this] { updateEmailState(); }, _stageLife);
    }
}

// Needs both a Facebook id in the profile and a live login on this device; either one alone counts
// as not logged in.
bool AccountSettingsScreen::hasFacebookLogin() const {
    const MyProfileSummaryPtr me = ProfileService::me();
    if (!me || !me->facebookId() || me->facebookId()->empty()) return false;
    auto r = registry();
    return r && r->facebook() && r->facebook()->isLogIn();
}

// --- The e-mail input

void AccountSettingsScreen::prepareForTransitionAsComplete() {
    // With a verified address there is nothing to type here, so no native input is created.
    if (verifiedEmails().empty()) createEmailInput();
}

void AccountSettingsScreen::createEmailInput() {
    auto placeholder = _view ? _view->getDescendantAs<TextField>("emailTextFieldEditable.text") : nullptr;
    if (!placeholder || !placeholder->parent()) return;
    placeholder->setVisible(true);
    Value properties = Value::object({{"softKeyboardType", "email"}, {"returnKeyLabel", "default"}});
    if (inputNeedsRestriction()) properties.set("restrict", EMAIL_RESTRICTION);
    auto input = Game::replaceMovingNativeTextInstance(placeholder, ACCOUNT_SETTINGS_EMAIL_EDITABLE, nullptr, properties,
                                                       _content->scaleX());
    if (!input) return;
    // Stored before anything calls emailInput, which compares against it. If this came later,
    // updateSendButton would find no input and disable the button.
    _input = input;
    _inputShown = true;
    input->assignFocus();
    if (auto stage = UIUtils::stage()) stage->setFocus(nullptr);
    // Prefills the pending address, or nothing, before the change callback is attached; the
    // explicit updateSendButton below sets the button for this first text.
    input->setText(pendingEmail());
    // The guard is checked before the screen is touched, because the input may call back after the
    // stay on the stage has ended.
    input->setOnChangeCallback([guard = _stageLife.guard(), this](INativeText&) {
        if (!guard.expired()) updateSendButton();
    });
    if (auto outline = _view->getDescendantAs<MovieClip>("emailTextFieldEditable"))
        StateTextInputHelper::addFocusEvents(outline, placeholder);
    updateSendButton();
    input->render();
}

void AccountSettingsScreen::updateSendButton() {
    auto button = _view ? _view->getDescendant("sendBtn") : nullptr;
    if (!button) return;
    auto input = emailInput();
    // An input with nothing left after trimming counts as empty, the same test onSend applies
    // before sending.
    ButtonHelper::setDisabled(button, !input || AccountScreenParts::trim(input->text()).empty());
}

// Runs every frame. When scrolling starts, the input is frozen once and the flag is set; later
// frames find it frozen and do nothing. At rest the flag is cleared and the input is unfrozen and
// drawn once. If something else froze it first, the flag stays false and this method leaves it
// frozen.
void AccountSettingsScreen::followScrolling() {
    auto input = emailInput();
    if (!input || !_inputShown) return;
    if (_scroll && _scroll->touchingScreen()) _scrollTouched = true;
    // Before the first touch the scrolling has never moved, which counts as stopped.
    const bool resting = !_scroll || (!_scroll->touchingScreen() && (_scroll->movementStopped() || !_scrollTouched) &&
                                      _scroll->speed().x == 0 && _scroll->speed().y == 0);
    // Only the scrolling's own freeze is undone here: a popup or the loading overlay freezes the
    // input too, and unfreezes it when it goes.
    if (!resting && !input->isFrozen()) {
        input->freeze();
        _frozenForScrolling = true;
    } else if (resting && _frozenForScrolling) {
        _frozenForScrolling = false;
        input->unfreeze();
        input->render();
    }
}

// --- Actions

void AccountSettingsScreen::onSend() {
    auto input = emailInput();
    const std::string address = AccountScreenParts::trim(input ? input->text() : std::string());
    if (address.empty()) return;
    UIUtils::playClick();
    // Only an invalid address is reported on the screen itself; other errors pass without a change
    // here. The guard drops answers that arrive after the screen has left the stage.
    MobileAuthController::instance().pairEmail(address)->onError([guard = _stageLife.guard(), this](const Value& error) {
        if (guard.expired() || ServerError::textOf(error) != "INVALID_EMAIL") return;
        if (auto outline = _view->getDescendantAs<MovieClip>("emailTextFieldEditable"))
            StateTextInputHelper::setWrongState(outline, "INVALID_EMAIL");
    });
}

void AccountSettingsScreen::onPrimaryEmail() {
    ScreenManager* s = ScreenManager::installedManager();
    if (!s) return;
    // The popup can outlive the screen, so its confirm callback checks _life, which ends in the
    // destructor, before calling back.
    const Guard guard = _life.guard();
    s->setCurrentPopUp(std::make_shared<ChangePrimaryEmailPopup>(
        [this, guard] {
            if (!guard.expired()) onSwapConfirmed();
        },
        [] {}));
}

void AccountSettingsScreen::onSwapConfirmed() {
    const std::vector<std::string> emails = verifiedEmails();
    // The addresses are read again because the profile may have changed while the popup was open.
    // With fewer than two there is nothing to swap, so this is logged and no request is sent.
    if (emails.size() < 2) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, SWAP_WITH_ONE_ADDRESS_ERROR);
        return;
    }
    const std::string address = emails[1];
    IGameHost* host = IGameHost::installed();
    if (host) host->showLoadingScreen();
    const Guard guard = _life.guard();
    // The answer may come after the screen is gone. The popups and the removal of the loading
    // overlay use nothing of the screen and run regardless; only the refresh needs the guard. The
    // address is captured by value for the message, and the host is looked up afresh.
    MobileAuthController::instance().swapPrimaryEmail(address)->onResult([this, guard, address](const Either& result) {
        IGameHost* h = IGameHost::installed();
        if (result.isRight()) {
            if (ScreenManager* s = ScreenManager::installedManager())
                s->showOneButtonPopup(translate("NEW_EMAIL_POPUP_TITLE"),
                                      translate("NEW_EMAIL_POPUP_DESC", Value::object({{"emailAddress", address}})), nullptr,
                                      translate("OK_BTN"), false, false, std::string("email"));
        } else if (h) {
            h->showServerErrorPopup("");
        }
        if (h) h->removeLoadingScreen();
        if (!guard.expired()) updateEmailState();
    });
}

void AccountSettingsScreen::onChangeUsername() {
    UIUtils::playClick();
    if (ScreenManager* s = ScreenManager::installedManager()) s->showChangeUsername();
}

void AccountSettingsScreen::onChangeEmail() {
    UIUtils::playClick();
    if (ScreenManager* s = ScreenManager::installedManager()) s->showChangeEmailScreen();
}

void AccountSettingsScreen::onValidateEmail() {
    UIUtils::playClick();
    if (ScreenManager* s = ScreenManager::installedManager()) s->showValidateEmailScreen(true);
}

void AccountSettingsScreen::onChangePassword() {
    UIUtils::playClick();
    if (ScreenManager* s = ScreenManager::installedManager()) s->showChangePasswordScreen();
}

void AccountSettingsScreen::onConnectFacebook() {
    UIUtils::playClick();
    MobileAuthController::instance().pairWithFacebook();
}

void AccountSettingsScreen::onDelete() {
    UIUtils::playClick();
    SettingsController::DELETE_ACCOUNT();
}

// Shared by the header's button and the device's back key. The native input is disposed before the
// host changes screens instead of waiting for onRemoved.
void AccountSettingsScreen::back() {
    UIUtils::playClick();
    disposeEmailInput();
    if (IGameHost* host = IGameHost::installed()) host->showPreviousScreen();
}

// --- Scrolling and leaving

void AccountSettingsScreen::setUpScrolling() {
    // A fresh scroller replaces the old one each time, and the touch flag is reset with it so that
    // followScrolling treats the new one as resting. Because of shared_from_this, this must not be
    // called from the constructor or destructor.
    removeScrolling();
    _scrollTouched = false;
    _scroll = std::make_shared<ScrollController>();
    MobileUIUtils::setupVerticalScrollController(*_scroll, _content,
                                                 std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                                 _content->y());
}

void AccountSettingsScreen::removeScrolling() {
    if (!_scroll) return;
    _scroll->removeScrollControll();
    _scroll.reset();
}

// Quiets the screen while it moves out. Profile updates stop, and _leaving keeps an app
// activation, which can still trigger a fill, from subscribing to them again. Clearing _inputShown
// stops followScrolling from unfreezing the input, which is frozen and hidden now and disposed of
// in onRemoved.
void AccountSettingsScreen::prepareForTransitionOut() {
    _profileLife.end();
    _hearingProfile = false;
    _leaving = true;
    _inputShown = false;
    if (auto input = emailInput()) {
        input->freeze(true);
        if (auto display = std::dynamic_pointer_cast<DisplayObject>(input)) display->setVisible(false);
    }
}

void AccountSettingsScreen::unregisterVipLine() {
    if (_vipLine) VipTimeUIManager::unRegisterVipShopMobileStatus(_vipLine);
    // Emptied so that a fill after a later arrival finds the line and registers it again.
    _vipLine.reset();
}

void AccountSettingsScreen::onRemoved() {
    // The subscriptions end before the objects they use are released. The view and header are kept
    // and _built stays true, so a return to the stage reuses them.
    _stageLife.end();
    _profileLife.end();
    _emailLife.end();
    _hearingProfile = false;
    _hearingForeground = false;
    removeScrolling();
    if (_backKey) NativeApplicationBackButtonUtil::unregisterBackCallback(_backKey);
    _backKey = {};
    disposeEmailInput();
    unregisterVipLine();
}

}  // namespace qx
