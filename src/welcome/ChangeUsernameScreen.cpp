/*
 * Lets the player type a new username, validates it on each change and stores it after a
 * confirmation. setup() builds the clip and shows the current login in a plain text field; the
 * native input takes that field's place later, in prepareForTransitionAsComplete(). From then on
 * each change runs updateButton(), which enables or dims the save button. A click or the return
 * key runs onUpdateUsername(), which chains the popup, the update and the way back. Answers arrive
 * through futures, so their handlers check that the screen still exists.
 */
#include "welcome/ChangeUsernameScreen.h"

#include <cstddef>
#include <vector>

#include "app/Game.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/ClassName.h"
#include "platform/TextCase.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/EnterPressedAction.h"
#include "ui/INativeText.h"
#include "ui/IProfileController.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/helpers/StateTextInputHelper.h"
#include "ui/navigation/ScreenManager.h"
#include "welcome/AccountScreenParts.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(ChangeUsernameScreen, "welcome", [](const std::vector<qx::Value>&) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::ChangeUsernameScreen>());
});
QX_REGISTER_INTERFACE(ChangeUsernameScreen, ITransitionScreen);

namespace qx {

namespace {

// Accepts a null view, as does fieldOf(), so callers can pass _screen without testing it first.
std::shared_ptr<MovieClip> outlineOf(const MovieClipPtr& view) {
    return view ? view->getDescendantAs<MovieClip>("username") : nullptr;
}

std::shared_ptr<TextField> fieldOf(const MovieClipPtr& view, const char* path) {
    return view ? view->getDescendantAs<TextField>(path) : nullptr;
}

// The numeric parts of a version text ("13.1.2" gives 13, 1, 2); reading stops at the first
// part that does not start with a digit.
std::vector<long> versionParts(const std::string& version) {
    std::vector<long> parts;
    std::size_t at = 0;
    while (at < version.size()) {
        // A text such as "v13" therefore gives no parts at all, and "13.1-b2" gives 13 and 1.
        if (version[at] < '0' || version[at] > '9') break;
        long value = 0;
        while (at < version.size() && version[at] >= '0' && version[at] <= '9') {
            value = value * 10 + (version[at] - '0');
            // Capped after each digit, so the product above never exceeds 10,000,009 and cannot
            // overflow a long, however many digits follow.
            if (value > 1000000) value = 1000000;
            ++at;
        }
        parts.push_back(value);
        // Steps over one dot. After a closing dot, as in "13.", the outer loop simply ends with
        // the single part 13.
        if (at < version.size() && version[at] == '.') ++at;
        else break;
    }
    return parts;
}

}  // namespace

ChangeUsernameScreen::ChangeUsernameScreen() {
    ITranslationManager* translations = UIUtils::translationManager();
    _headerText = TextCase::toUpper(translations ? translations->getText("CHANGE_USERNAME") : "CHANGE_USERNAME");
}

ChangeUsernameScreen::~ChangeUsernameScreen() { Game::disposeNativeText(INPUT_ID); }

bool ChangeUsernameScreen::isRestrictionExempt(const std::string& deviceModel, const std::string& osVersion) {
    // The model decides before the version is read, and the search is case-sensitive.
    if (deviceModel.find("Amazon") != std::string::npos) return true;
    const std::vector<long> parts = versionParts(osVersion);
    const std::vector<long> limit{13};
    // Above 13 as numbers: 13.1 and 14 are, 13, 13.0, 9.3 and 12.4 are not.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Parts beyond the limit are compared with 0. For "13.1" the first parts are equal, then 1
        // differs from 0 and is greater, so the result is true; for "12.4" the first part already
        // decides.
        const long bound = i < limit.size() ? limit[i] : 0;
        if (parts[i] != bound) return parts[i] > bound;
    }
    // Reached when every part equals its bound, or when there are no parts: an unknown version
    // keeps the restriction.
    return false;
}

void ChangeUsernameScreen::setup() {
    _screen = ClipLibrary::instance().create(LINKAGE_NAME);
    if (auto stage = UIUtils::stage()) {
        // The flag keeps a repeated setup() from saving WHITE as the colour to restore.
        if (!_stageColorKept) _stageColor = stage->color();
        _stageColorKept = true;
        stage->setColor(AccountScreenParts::WHITE);
    }
    AccountScreenParts::placeBelowHeader(*_screen, _header.get());

    if (auto field = fieldOf(_screen, "username.text")) {
        std::string login;
        // Without a signed-in user the field is emptied rather than left with the clip's own text.
        if (auto user = SessionProxy::instance().getUser()) login = user->getLogin();
        field->setText(login);
    }
    auto outline = outlineOf(_screen);
    auto button = _screen->getChildByName("okButton");
    // The return key clicks the button, so it takes the same path as a tap.
    if (outline && button) EnterPressedAction::set(*outline, UIUtils::triggerClick(button));
    if (button) button->addEventListener(MouseEvent::CLICK, [this] { onUpdateUsername(); }, _life);

    if (ITranslationManager* translations = UIUtils::translationManager()) {
        translations->setText(fieldOf(_screen, "okButton.textfield"), SAVE_BUTTON_KEY);
        translations->setText(fieldOf(_screen, "criteriaText"), "USRNAME_RESTRICTION");
        translations->setText(fieldOf(_screen, "onceText"), "CHANGE_USRNAME_ONCE");
    }
    if (button) ButtonHelper::setupButton(button);
    // Starts dimmed and stays so until updateButton() gets a successful validation; the login
    // shown at the start does not enable it.
    AccountScreenParts::dimButton(button);
}

void ChangeUsernameScreen::prepareForTransitionAsComplete() {
    // Needs the clip that setup() creates.
    if (!_screen) return;
    auto outline = outlineOf(_screen);
    auto field = fieldOf(_screen, "username.text");
    StateTextInputHelper::setup(outline, fieldOf(_screen, "criteriaText"));
    StateTextInputHelper::addFocusEvents(outline, field);

    Value properties = Value::object({{"softKeyboardType", "default"}, {"returnKeyLabel", "next"}});
    std::string model;
    std::string osVersion;
    // Without a Game or a capabilities service, model and version stay empty, which
    // isRestrictionExempt() answers with false, so the restriction applies.
    if (Game* game = Game::current()) model = game->getDeviceModel();
    if (auto registry = NativeServiceRegistry::instance(); registry && registry->deviceCapabilities())
        osVersion = registry->deviceCapabilities()->getOSVersion();
    if (!isRestrictionExempt(model, osVersion)) properties.set("restrict", RESTRICTION);
    // The format is read from the field being replaced, so that the native input matches the
    // clip's design.
    auto input = Game::replaceTextFieldInstance(field, INPUT_ID, nullptr, properties,
                                                field ? std::optional<TextFormat>(field->getTextFormat()) : std::nullopt);
    if (!input) return;
    input->assignFocus();
    // Attached last, so validation begins with the player's own changes. The bare this relies on
    // the input being disposed of in onRemovedFromStage() or, at the latest, in the destructor.
    input->setOnChangeCallback([this](INativeText&) { updateButton(); });
}

void ChangeUsernameScreen::prepareForTransitionOut() {
    // The input is frozen but kept for the length of the transition; onRemovedFromStage() disposes
    // of it.
    if (auto input = usernameField()) input->freeze(true);
}

void ChangeUsernameScreen::onRemovedFromStage(Event& event) {
    GenericScreen::onRemovedFromStage(event);
    if (_stageColorKept)
        if (auto stage = UIUtils::stage()) stage->setColor(_stageColor);
    _stageColorKept = false;
    Game::disposeNativeText(INPUT_ID);
}

std::shared_ptr<INativeText> ChangeUsernameScreen::usernameField() const { return Game::getNativeTextById(INPUT_ID); }

std::string ChangeUsernameScreen::typedName() const {
    auto input = usernameField();
    return AccountScreenParts::trim(input ? input->text() : std::string());
}

void ChangeUsernameScreen::updateButton() {
    IProfileController* profiles = IProfileController::installed();
    if (!profiles || !_screen) return;
    // The handlers capture this for access to members, and weakSelf to learn whether this may
    // still be used. The expiry test therefore has to come before _screen is touched.
    std::weak_ptr<Object> weakSelf = weak_from_this();
    profiles->validateUsername(typedName(), false)
        ->onSuccess([weakSelf, this] {
            if (weakSelf.expired() || !_screen) return;
            AccountScreenParts::enableButton(_screen->getChildByName("okButton"));
            StateTextInputHelper::setClickedState(outlineOf(_screen));
        })
        ->onError([weakSelf, this] {
            // Failure undoes an earlier success: the button is dimmed again and the rule is shown,
            // so the button follows the validation in both directions.
            if (weakSelf.expired() || !_screen) return;
            AccountScreenParts::dimButton(_screen->getChildByName("okButton"));
            StateTextInputHelper::setWrongState(outlineOf(_screen), "USRNAME_RESTRICTION");
            if (ITranslationManager* translations = UIUtils::translationManager())
                translations->setText(fieldOf(_screen, "criteriaText"), "USRNAME_RESTRICTION");
        });
}

void ChangeUsernameScreen::onUpdateUsername() {
    const std::string name = typedName();
    // typedName() trims, so an input of nothing but spaces stops here, before the click sound and
    // the popup.
    if (name.empty()) return;
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    auto* manager = dynamic_cast<ScreenManager*>(IScreenManager::installed());
    if (!manager) return;
    std::weak_ptr<Object> weakSelf = weak_from_this();
    // The name is captured by value: what the player confirmed is what gets stored, even if the
    // input changes or disappears meanwhile. There is no error handler, so a refusal leaves the
    // screen as it is.
    manager->showPopUpWithFuture("ConfirmUsernamePopUp", {Value(name)})->onSuccess([weakSelf, name] {
        IProfileController* profiles = IProfileController::installed();
        if (!profiles) return;
        profiles->checkAndUpdateUsername(name)->onSuccess([weakSelf] {
            // The stored name does not depend on the screen; if it has gone by now, just the way
            // back is skipped.
            if (auto self = std::dynamic_pointer_cast<ChangeUsernameScreen>(weakSelf.lock())) self->back(nullptr);
        });
    });
}

}  // namespace qx
