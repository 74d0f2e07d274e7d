/*
 * Lets the player look up an opponent by a typed e-mail address or username and hands the text to
 * the PvP controller. The layout is built on the first arrival on the stage and kept, while the
 * back-key callback and the native input are set up on each arrival and given up on each removal.
 * The orientation listener follows the transitions instead, from prepareForTransitionIn to
 * prepareForTransitionOut. The native input is not held in a member but found through INPUT_ID.
 */
#include "welcome/EmailUsernameInputScreen.h"

#include <algorithm>
#include <vector>

#include "app/Game.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "platform/TextCase.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/IPvPController.h"
#include "ui/EnterPressedAction.h"
#include "ui/INativeText.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/helpers/StateTextInputHelper.h"
#include "ui/navigation/GenericScreen.h"
#include "welcome/AccountScreenParts.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(EmailUsernameInputScreen, "welcome", [](const std::vector<qx::Value>&) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::EmailUsernameInputScreen>());
});
QX_REGISTER_INTERFACE(EmailUsernameInputScreen, ITransitionScreen);

namespace qx {

namespace {

// Gives null both before the view is built and when the clip lacks the field, so callers need one
// check for the two cases.
std::shared_ptr<TextField> inputOf(const MovieClipPtr& view) {
    return view ? view->getDescendantAs<TextField>("inputTextField.text") : nullptr;
}

}  // namespace

// Only the listeners are set up here; the rest waits for the stage.
EmailUsernameInputScreen::EmailUsernameInputScreen() {
    _addedToStage = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAddedToStage(); });
    _removedFromStage = addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { onRemovedFromStage(); });
}

// Repeats the clean-up of onRemovedFromStage for a screen destroyed without that event; the back
// callback captures this and must not outlive it.
EmailUsernameInputScreen::~EmailUsernameInputScreen() {
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    Game::disposeNativeText(INPUT_ID);
}

void EmailUsernameInputScreen::prepareForTransitionIn() {
    _orientation = OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _life.guard());
}

void EmailUsernameInputScreen::prepareForTransitionOut() {
    _orientation = {};
    // Freezing comes before disposal: the input stays registered until the screen leaves the
    // stage.
    if (auto input = Game::getNativeTextById(INPUT_ID)) input->freeze(true);
}

void EmailUsernameInputScreen::onAddedToStage() {
    // The view has to exist before makeInput, which lays the native input over a field inside it.
    if (!_built) build();
    // The back key is this screen's while it is on the stage.
    if (!_backCallback) _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { back(); });
    NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
    makeInput();
}

void EmailUsernameInputScreen::onRemovedFromStage() {
    // The callback object is kept, so a later arrival registers the same one again.
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    Game::disposeNativeText(INPUT_ID);
}

void EmailUsernameInputScreen::build() {
    _built = true;
    const double width = UIUtils::stageWidth();
    const double height = UIUtils::stageHeight();
    _background = std::make_shared<Shape>();
    _background->graphics().beginFill(AccountScreenParts::WHITE);
    _background->graphics().drawRect(0, 0, width, height);
    _background->graphics().endFill();
    _background->setCacheAsBitmap(true);
    addChild(_background);

    // The header is made before the view, whose position is worked out from it.
    makeHeader();

    _view = ClipLibrary::instance().create(LINKAGE_NAME);
    AccountScreenParts::placeBelowHeader(*_view, _header.get(), VIEW_GAP);

    auto outline = _view->getDescendantAs<MovieClip>("inputTextField");
    auto button = _view->getChildByName("goButton");
    if (auto prompt = _view->getDescendantAs<TextField>("text")) {
        const double before = prompt->height();
        // Auto-size is set before the text so that the height read afterwards includes the wrapped
        // translation. If the prompt grows from 40 to 64, the input and the button both move down
        // by 24; a shorter text moves nothing.
        prompt->setAutoSize(TextAutoSize::Center);
        if (ITranslationManager* translations = UIUtils::translationManager())
            translations->setText(prompt, "FIND_OPPONENT_EMAIL_USERNAME", {}, false, false);
        const double growth = prompt->height() - before;
        if (growth > 0)
            for (const auto& below : std::vector<DisplayObjectPtr>{outline, button})
                if (below) below->setY(below->y() + growth);
    }
    auto field = inputOf(_view);
    StateTextInputHelper::setup(outline, nullptr);
    StateTextInputHelper::addFocusEvents(outline, field);
    if (field) field->setText("");
    // The enter key triggers a click on the button, so both ways of submitting end in search().
    if (outline && button) EnterPressedAction::set(*outline, UIUtils::triggerClick(button));
    if (button) button->addEventListener(MouseEvent::CLICK, [this] { search(); }, _life);

    addChild(_view);
    if (auto stage = UIUtils::stage()) stage->setFocus(field);

    if (MobileDeviceUtil::isIOSWithSafeArea()) {
        // Added after the background, header and view, so the strip is drawn over them at the top
        // edge.
        _safeAreaStrip = UIUtils::createIPhoneXPaddingShape(0, width, MobileDeviceUtil::getPossibleTopOffset(),
                                                            GenericScreen::SAFE_AREA_COLOR);
        addChild(_safeAreaStrip);
    }
    if (button) ButtonHelper::setupButton(button);
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(_view->getDescendantAs<TextField>("goButton.textfield"), "PLAYLIST_SHOP_SEARCH_BUTTON");
}

// Runs on each arrival on the stage, because the input is disposed on each removal. It is unfrozen
// before it takes focus, since the transition out freezes the input under this id.
void EmailUsernameInputScreen::makeInput() {
    auto field = inputOf(_view);
    if (!field) return;
    // Typing reaches the game through a native input laid over the editor field.
    const Value properties = Value::object({{"softKeyboardType", "email"}, {"returnKeyLabel", "search"}});
    auto input = Game::replaceTextFieldInstance(field, INPUT_ID, nullptr, properties, field->getTextFormat());
    if (!input) return;
    input->unfreeze();
    input->assignFocus();
}

// Also serves as the rebuild after an orientation change: the old header loses its click listener
// and its place on the screen before a new one is made for the current stage size.
void EmailUsernameInputScreen::makeHeader() {
    if (_header) {
        _headerBack = {};
        UIUtils::removeFromParent(_header);
    }
    auto header = MoreHeader::create();
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(header->headerText(), "FIND_OPPONENT_HEADER", {}, true, true, true);
    header->setScaleX(UIUtils::widthScaleRatio);
    header->setScaleY(UIUtils::widthScaleRatio);
    header->setY(MobileDeviceUtil::getPossibleTopOffset());
    if (auto button = header->backButton())
        _headerBack = button->addEventListener(MouseEvent::CLICK, [this] { back(); }, _life);
    if (DeviceUtil::isTablet()) {
        header->centreOnStage(UIUtils::stageWidth());
        // Keeps the back button in place on screen while the header is centred. The shift is in
        // the header's own units, hence the division: a header at x 120 with scale 1.5 moves the
        // button 80 to the left, which is 120 on the stage.
        if (auto button = header->backButton()) button->setX(button->x() - header->x() / header->scaleX());
    }
    // The index is 1 when the background is there. An orientation change before the first build
    // finds no children, and min then gives 0, a valid index for an empty screen.
    _header = std::move(header);
    // Just above the white background, below the view and the safe-area strip.
    addChildAt(_header, std::min<int>(1, numChildren()));
}

// The native input has the current text while it exists; the editor field is the fallback when
// none was made or it has been disposed.
std::string EmailUsernameInputScreen::typedText() const {
    if (auto input = Game::getNativeTextById(INPUT_ID)) return input->text();
    auto field = inputOf(_view);
    return field ? field->text() : std::string();
}

void EmailUsernameInputScreen::search() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    // Letter case is dropped before the lookup, so "Anna" is sent as "anna". Empty text is passed
    // on too; nothing is checked here.
    const std::string text = TextCase::toLower(typedText());
    if (IPvPController* pvp = IPvPController::installed()) pvp->validateOpponentEmailOrUsername(text);
}

// Shared by the header's back button and the device's back key, so both play the click sound and
// leave in the same way.
void EmailUsernameInputScreen::back() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
}

void EmailUsernameInputScreen::onOrientationChanged() {
    makeHeader();
    // The view may still be null here, as listening starts with the transition and not with the
    // build. Only x is set again; the view keeps its height on the screen.
    if (_view) _view->setX((UIUtils::stageWidth() - _view->width()) / 2);
}

}  // namespace qx
