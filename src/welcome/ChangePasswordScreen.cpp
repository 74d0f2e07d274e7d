/*
 * Builds a form with two password inputs and submits the text once both entries match. setup()
 * creates the clip, replaces its two text fields with native inputs registered under PASSWORD_ID
 * and CONFIRMATION_ID, and leads both the button and the return key to onUpdatePassword(). The
 * inputs are not held in members: later code fetches them from Game by id and has to accept null.
 * The stage colour is borrowed, saved in setup() and put back in onRemovedFromStage(), which also
 * disposes of both inputs.
 */
#include "welcome/ChangePasswordScreen.h"

#include <vector>

#include "app/Game.h"
#include "core/value/ClassName.h"
#include "platform/TextCase.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/text/TextFormat.h"
#include "ui/EnterPressedAction.h"
#include "ui/INativeText.h"
#include "ui/ISettingsController.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/StateTextInputHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/helpers/MoreHeader.h"
#include "welcome/AccountScreenParts.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(ChangePasswordScreen, "welcome", [](const std::vector<qx::Value>&) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::ChangePasswordScreen>());
});

namespace qx {

namespace {

// Shared by both inputs, so that the password and its repetition look the same.
TextFormat inputFormat() {
    TextFormat format;
    format.font = "Museo Sans Rounded 500";
    format.size = 30;
    format.color = 0x8399A4;
    format.align = TextAlign::Center;
    return format;
}

}  // namespace

ChangePasswordScreen::ChangePasswordScreen() {
    // Translated first and upper-cased after, because the lookup needs the key exactly as written.
    _headerText = TextCase::toUpper(UIUtils::translate("CHANGE_PWD_HEADER"));
}

// Repeats the disposal of onRemovedFromStage() for a screen that is destroyed without having
// received that event; the ids are global to Game and would otherwise outlive it.
ChangePasswordScreen::~ChangePasswordScreen() {
    Game::disposeNativeText(PASSWORD_ID);
    Game::disposeNativeText(CONFIRMATION_ID);
}

void ChangePasswordScreen::setup() {
    if (auto stage = UIUtils::stage()) {
        // Saved once per stay on the stage. If setup() ran again before the removal, the colour
        // read here would already be WHITE, and the real one would be lost.
        if (!_stageColorKept) _stageColor = stage->color();
        _stageColorKept = true;
        stage->setColor(AccountScreenParts::WHITE);
    }
    _screen = ClipLibrary::instance().create(LINKAGE_NAME);
    AccountScreenParts::placeBelowHeader(*_screen, _header.get());

    auto outline = _screen->getDescendantAs<MovieClip>("password");
    auto confirmationOutline = _screen->getDescendantAs<MovieClip>("passwordConfirmation");
    auto field = _screen->getDescendantAs<TextField>("password.text");
    auto confirmationField = _screen->getDescendantAs<TextField>("passwordConfirmation.text");
    // Clears whatever text the clip carries before the fields are handed over for replacement
    // below.
    for (const auto& f : {field, confirmationField})
        if (f) f->setText("");
    StateTextInputHelper::setup(outline, nullptr);
    StateTextInputHelper::addFocusEvents(outline, field);
    StateTextInputHelper::setup(confirmationOutline, nullptr);
    StateTextInputHelper::addFocusEvents(confirmationOutline, confirmationField);

    const Value properties =
        Value::object({{"softKeyboardType", "default"}, {"returnKeyLabel", "go"}, {"displayAsPassword", true}});
    auto input = Game::replaceTextFieldInstance(field, PASSWORD_ID, nullptr, properties, inputFormat());
    auto confirmation = Game::replaceTextFieldInstance(confirmationField, CONFIRMATION_ID, nullptr, properties, inputFormat());

    auto button = _screen->getChildByName("okButton");
    if (input) {
        // The callback is stored in the input, so it holds the button weakly and does not prolong
        // its life.
        std::weak_ptr<DisplayObject> weakButton = button;
        // Any change in the first input enables the button, and nothing here dims it again when
        // the text is emptied or differs from the repetition. onUpdatePassword() therefore makes
        // both checks itself.
        input->setOnChangeCallback([weakButton](INativeText&) {
            AccountScreenParts::enableButton(weakButton.lock());
        });
        input->assignFocus();
    }
    // Return in the first input moves on to the second, which is looked up at that moment rather
    // than captured.
    if (outline)
        EnterPressedAction::set(*outline, [] {
            if (auto next = Game::getNativeTextById(CONFIRMATION_ID)) next->assignFocus();
        });
    // Return in the second input clicks the button, so key and tap share the listener registered
    // on the next line.
    if (confirmationOutline && button) EnterPressedAction::set(*confirmationOutline, UIUtils::triggerClick(button));
    // The lambda holds a bare this, hence the registration with _life, a member of the screen.
    if (button) button->addEventListener(MouseEvent::CLICK, [this] { onUpdatePassword(); }, _life);

    if (ITranslationManager* translations = UIUtils::translationManager()) {
        translations->setText(_screen->getDescendantAs<TextField>("okButton.textfield"), "SAVE_CHANGES");
        translations->setText(_screen->getDescendantAs<TextField>("newPasswordTextfield"), "NEW_PWD", {}, false, false, true);
        translations->setText(_screen->getDescendantAs<TextField>("retypePasswordTextfield"), "RETYPE_PWD", {}, false,
                              false, true);
    }
    if (button) ButtonHelper::setupButton(button);
    AccountScreenParts::dimButton(button);
}

void ChangePasswordScreen::onRemovedFromStage(Event& event) {
    GenericScreen::onRemovedFromStage(event);
    // Without a saved colour there is nothing to restore; _stageColor would still be its initial
    // 0.
    if (_stageColorKept)
        if (auto stage = UIUtils::stage()) stage->setColor(_stageColor);
    _stageColorKept = false;
    Game::disposeNativeText(PASSWORD_ID);
    Game::disposeNativeText(CONFIRMATION_ID);
}

std::shared_ptr<INativeText> ChangePasswordScreen::passwordField() const { return Game::getNativeTextById(PASSWORD_ID); }

std::shared_ptr<INativeText> ChangePasswordScreen::passwordConfirmationField() const {
    return Game::getNativeTextById(CONFIRMATION_ID);
}

void ChangePasswordScreen::onUpdatePassword() {
    auto first = passwordField();
    auto second = passwordConfirmationField();
    const std::string password = first ? first->text() : std::string();
    const std::string confirmation = second ? second->text() : std::string();
    // Compared before the test for empty: "abc" against "" brings up the popup, while two empty
    // inputs, or two missing ones, pass here and end silently at the next check.
    if (password != confirmation) {
        if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
        if (auto* manager = dynamic_cast<ScreenManager*>(IScreenManager::installed()))
            manager->showErrorPopup(UIUtils::translate("PWD_DIFFERENCE_POPUP_TITLE"),
                                    UIUtils::translate("PWD_DIFFERENCE_POPUP_BODY"));
        return;
    }
    if (password.empty()) return;
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    ISettingsController* settings = UIUtils::settingsController();
    if (!settings) return;
    // The update may finish after the player has left, so the callback keeps a weak reference and
    // goes back only if the screen still exists.
    std::weak_ptr<Object> weakSelf = weak_from_this();
    settings->updatePassword(password, [weakSelf] {
        if (auto self = std::dynamic_pointer_cast<ChangePasswordScreen>(weakSelf.lock())) self->back(nullptr);
    });
}

}  // namespace qx
