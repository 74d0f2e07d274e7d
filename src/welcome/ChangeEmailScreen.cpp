/*
 * Lets the user type a new email address and asks the server to link it. setup builds the view and
 * its labels, and once the transition is over prepareForTransitionAsComplete puts a native input
 * in place of the drawn text field. The send button and the Enter key both lead to onUpdateEmail,
 * whose reply ends in onEmailLinked or onUpdateEmailFailed. Replies can arrive after the screen
 * has gone, so their callbacks test a guard of _life first. Leaving the stage removes the view,
 * restores the stage colour and disposes of the input.
 */
#include "welcome/ChangeEmailScreen.h"

#include "app/Game.h"
#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/util/TextUtil.h"
#include "core/value/ClassName.h"
#include "platform/TextCase.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/MobileAuthController.h"
#include "server/ServerError.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "core/sdk/VonoSdkErrors.h"
#include "ui/EnterPressedAction.h"
#include "ui/FontManager.h"
#include "ui/INativeText.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/helpers/StateTextInputHelper.h"
#include "ui/navigation/ScreenManager.h"

QX_REGISTER_CLASS(ChangeEmailScreen, "welcome");

namespace qx {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The two ends move inwards and stop when they meet, so all-blank text gives an empty result.
std::string trim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

ChangeEmailScreen::ChangeEmailScreen() { ChangeEmailScreen::setTextProperties(); }

// Expires the guards held by pending server and popup callbacks before the members are destroyed.
ChangeEmailScreen::~ChangeEmailScreen() { _life.end(); }

// The header text is translated here, at construction, while the other labels stay keys until
// setup translates them.
void ChangeEmailScreen::setTextProperties() {
    _headerText = TextCase::toUpper(UIUtils::translate("CHANGE_EMAIL"));
    _currentEmailLabelKey = "CURRENT_EMAIL";
    _inputLabelKey = "ENTER_NEW_EMAIL";
    _sendButtonKey = "SEND_LINK";
    _inputFirstText.clear();
}

// Null until setup has built the view, and also when the view has no such clip, so callers have to
// check.
MovieClipPtr ChangeEmailScreen::emailOutline() const {
    return _screen ? _screen->getDescendantAs<MovieClip>("email") : nullptr;
}

void ChangeEmailScreen::setup() {
    _screen = ClipLibrary::instance().create(LINKAGE_NAME);
    _screen->stop();
    if (auto stage = UIUtils::stage()) {
        // Kept once per stay on the stage: a second setup would otherwise read back STAGE_COLOR
        // and lose the colour to restore.
        if (!_stageColorKept) {
            _stageColor = stage->color();
            _stageColorKept = true;
        }
        stage->setColor(STAGE_COLOR);
    }

    const double top = MobileDeviceUtil::getPossibleTopOffset();
    // Scaled before being centred, because width() includes the scale. The top offset counts only
    // when there is no header to stand below.
    _screen->setScaleX(UIUtils::scaleRatio);
    _screen->setScaleY(UIUtils::scaleRatio);
    _screen->setX((UIUtils::stageWidth() - _screen->width()) / 2);
    _screen->setY(_header ? _header->y() + _header->height() : top);

    if (auto current = _screen->getDescendantAs<TextField>("emailTextField")) {
        // Without a session or a user the current address is shown as empty text.
        auto user = SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr;
        FontManager::setFormatedText(current, user ? user->getEmail() : std::string());
    }
    auto outline = emailOutline();
    if (outline) {
        outline->stop();
        // This text is also what the native input starts with, since
        // prepareForTransitionAsComplete copies it from the field.
        if (auto field = outline->getDescendantAs<TextField>("text")) FontManager::setFormatedText(field, _inputFirstText);
    }

    auto sendButton = _screen->getChildByName("sendButton");
    // Enter triggers a click on the send button, so both ways run the same listener.
    if (outline && sendButton) EnterPressedAction::set(*outline, UIUtils::triggerClick(sendButton));
    if (sendButton)
        sendButton->addEventListener(MouseEvent::CLICK, [this] { onUpdateEmail(); }, _life);

    if (ITranslationManager* translations = UIUtils::translationManager()) {
        if (auto label = _screen->getDescendantAs<TextField>("currentEmailTextfield"))
            translations->setText(label, _currentEmailLabelKey, {}, false, false, true);
        if (auto label = _screen->getDescendantAs<TextField>("newEmailTextfield"))
            translations->setText(label, _inputLabelKey, {}, false, false, true);
        if (auto label = _screen->getDescendantAs<TextField>("sendButton.textfield"))
            translations->setText(label, _sendButtonKey);
    }
    if (sendButton) ButtonHelper::setupButton(sendButton);
}

// The native input is created only now, when the screen has stopped moving and the leaving one is
// gone. It takes over the format and text of the drawn field and then the focus. If none is
// created, typedEmail stays empty and onUpdateEmail sends nothing.
void ChangeEmailScreen::prepareForTransitionAsComplete() {
    auto outline = emailOutline();
    if (!outline) return;
    auto field = outline->getDescendantAs<TextField>("text");
    StateTextInputHelper::setup(outline, nullptr);
    StateTextInputHelper::addFocusEvents(outline, field);
    if (!field) return;
    Value properties = Value::object(
        {{"softKeyboardType", "email"}, {"returnKeyLabel", "default"}, {"restrict", TextUtil::EMAIL_CHARACTERS}});
    auto input = Game::replaceEmailTextFieldInstance(field, NATIVE_TEXT_ID, nullptr, properties,
                                                     field->defaultTextFormat());
    if (!input) return;
    input->setText(field->text());
    input->assignFocus();
}

void ChangeEmailScreen::prepareForTransitionOut() {
    // There is no input if the screen leaves before its arrival was completed.
    if (auto input = emailField()) input->freeze();
}

void ChangeEmailScreen::onRemovedFromStage(Event& event) {
    GenericScreen::onRemovedFromStage(event);
    // The next arrival builds the view again.
    if (_screen) UIUtils::removeFromParent(_screen);
    if (_stageColorKept)
        if (auto stage = UIUtils::stage()) stage->setColor(_stageColor);
    // Lets the next setup read the stage colour afresh, as it may have changed in between.
    _stageColorKept = false;
    if (emailField()) Game::disposeNativeText(NATIVE_TEXT_ID);
}

// Looked up by id on each call instead of being held, so no pointer is left over after
// onRemovedFromStage disposes of the input.
std::shared_ptr<INativeText> ChangeEmailScreen::emailField() const { return Game::getNativeTextById(NATIVE_TEXT_ID); }

// An input that is absent and one holding only blanks give the same empty result, which
// onUpdateEmail takes as nothing to send.
std::string ChangeEmailScreen::typedEmail() const {
    auto input = emailField();
    return input ? trim(input->text()) : std::string();
}

void ChangeEmailScreen::onUpdateEmail() {
    const std::string email = typedEmail();
    if (email.empty()) return;
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    // Remembered for onUpdateEmailFailed, because the field may hold something else by the time
    // the reply comes.
    _sentEmail = email;
    // The callbacks capture this, which may be destroyed before the server answers; the guard
    // tells them so.
    const Guard alive = _life.guard();
    MobileAuthController::instance()
        .pairEmail(email, false)
        ->onSuccess([this, alive, email] {
            if (!alive.expired()) onEmailLinked(email);
        })
        ->onError([this, alive](const Value& error) {
            // The error code; a declined confirmation fails with the address itself.
            if (!alive.expired()) onUpdateEmailFailed(Value(ServerError::textOf(error)));
        });
}

void ChangeEmailScreen::onEmailLinked(const std::string& email) {
    ScreenManager* screens = ScreenManager::installedManager();
    if (!screens) return;
    std::string shown = typedEmail();
    // The input may be empty or gone by now, so the address that was sent stands in.
    if (shown.empty()) shown = email;
    // A fresh guard, as the popup can stay open longer than this screen lives. Closing it goes
    // back, whatever its result.
    const Guard alive = _life.guard();
    screens->showPopUpWithFuture("EmailSentPopUp", {Value(shown)})->onResult([this, alive] {
        if (!alive.expired()) back(nullptr);
    });
}

// Picks the popup texts by error code. An address linked elsewhere gets its own title and body, an
// invalid one its own title with the default body, and other codes keep both defaults. Only those
// other codes are logged.
void ChangeEmailScreen::onUpdateEmailFailed(const Value& error) {
    const std::string code = ServerError::textOf(error);
    std::string title = "EMAIL_ERROR_POPUP_TITLE";
    std::string body = "INVALID_EMAIL_POPUP_BODY";
    if (code == VonoSdkErrors::LINKED_TO_ANOTHER_ACCOUNT) {
        title = "EMAIL_ALREADY_EXIST_ERROR_POPUP_TITLE";
        body = "EMAIL_ALREADY_EXIST_ERROR_POPUP_BODY";
    } else if (code == VonoSdkErrors::INVALID_EMAIL) {
        title = "INVALID_EMAIL_POPUP_TITLE";
    } else {
        // The log never holds the address: a decline (its failure value is the typed address)
        // is logged as such, and an address inside another value is masked.
        std::string logged = code;
        // Both addresses are tried, as the user may have typed on while waiting. When they are the
        // same, the second pass finds nothing left to mask.
        for (const std::string& address : {_sentEmail, typedEmail()}) {
            // There is nothing to mask for an empty address, which is what typedEmail gives once
            // the input is gone.
            if (address.empty()) continue;
            if (logged == address || TextUtil::isEquivalentEmail(logged, address))
                logged = DECLINED;
            else
                logged = TextUtil::replaceAll(logged, address, "<email>");
        }
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, std::string(PAIR_ERROR_PREFIX) + logged);
    }
    if (ScreenManager* screens = ScreenManager::installedManager()) screens->showErrorPopup(UIUtils::translate(title),
                                                                          UIUtils::translate(body));
    // The input is marked wrong whichever code came, and also when no screen manager could show
    // the popup.
    StateTextInputHelper::setWrongState(emailOutline(), "");
}

}  // namespace qx
