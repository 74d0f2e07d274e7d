/*
 * Runs one credential input in either of two modes: create lays a native text input over the
 * clip's text field, while createShared uses the platform's shared-credentials input. The methods
 * that show or read text test _shared first and fall back to _input, so callers use the same calls
 * in both modes. In native mode the placeholder and the error are real text in the input and are
 * told from typed text by comparing strings. The delayed call and the shared listeners capture
 * this, so the destructor ends them.
 */
#include "welcome/CredentialField.h"

#include <cmath>

#include "app/Game.h"
#include "core/native/IKeyboardManager.h"
#include "core/native/ISharedCredentials.h"
#include "core/native/ISharedCredentialsTextInput.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/native/ScreenRect.h"
#include "core/value/Value.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Matrix.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/Event.h"
#include "ui/FontManager.h"
#include "ui/IStageText.h"
#include "ui/ITranslationManager.h"
#include "ui/UIColor.h"
#include "ui/UIUtils.h"
#include "ui/generic/InputTextFieldFormats.h"

namespace qx {

namespace {
// The wait between the keyboard's deactivation and the dropping of stage focus; if this input's
// keyboard activates again within it, the drop is cancelled.
constexpr double NAVIGATION_BAR_DELAY = 0.55;
constexpr const char* SHARED_FONT = "MuseoSansRounded-500";
constexpr int SHARED_FONT_SIZE = 18;

}  // namespace

CredentialField::CredentialField(std::shared_ptr<DisplayObjectContainer> clip, Config config)
    : _clip(std::move(clip)), _config(std::move(config)) {
    if (_clip) _field = std::dynamic_pointer_cast<TextField>(_clip->getChildByName("textfield"));
    // Read before anything recolours the field: showInvalid can turn it red, and later
    // placeholders need the original colour.
    if (_field) _defaultColor = _field->textColor();
}

CredentialField::~CredentialField() {
    _navigationBarCall.kill();
    destroyShared();
}

void CredentialField::create(std::function<void(std::function<void()>)> onFocusIn, std::function<void()> onFocusOut,
                             std::function<void()> onEnter) {
    _beforeFocusIn = std::move(onFocusIn);
    _beforeFocusOut = std::move(onFocusOut);
    Game::disposeNativeText(_config.id);
    if (!_field) return;
    TextFormat format = InputTextFieldFormats::inputFormatLeft();
    format.color = _defaultColor;
    if (_config.isPassword) {
        Value properties = Value::object();
        properties.set("softKeyboardType", "default");
        properties.set("returnKeyLabel", "go");
        _input = Game::replaceTextFieldInstance(_field, _config.id, nullptr, properties, format);
        if (_input) _input->setAutoCorrect(false);
    } else {
        _input = Game::replaceEmailTextFieldInstance(_field, _config.id, nullptr, {}, format);
    }
    if (!_input) return;
    _input->setOnFocus(INativeText::callback([this] { this->onFocusIn(); }));
    _input->setOnFocusOutCallback([this] { this->onFocusOut(); });
    _input->setOnEnterPressedCallback(std::move(onEnter));
    _input->setOnKeyboardDeactivate([this](Event&, INativeText&) {
        // Killing the earlier call keeps at most one pending, timed from the latest deactivation.
        _navigationBarCall.kill();
        _navigationBarCall = Tween::delayedCall(NAVIGATION_BAR_DELAY, [this] {
            auto stage = UIUtils::stage();
            auto focusable = std::dynamic_pointer_cast<InteractiveObject>(_clip);
            if (!stage) return;
            // Focus goes to the clip and is then cleared, so the stage ends with no focused
            // object.
            if (focusable) stage->setFocus(focusable);
            stage->setFocus(nullptr);
        });
    });
    _input->setOnKeyboardActivating([this](Event&, INativeText&) { _navigationBarCall.kill(); });
    _input->setupEventListeners();
}

void CredentialField::showPlaceholder() {
    if (_shared) {
        _shared->setText("");
        return;
    }
    if (!_input) return;
    _input->setText(UIUtils::translate(_config.placeholderKey));
    _input->setTextColor(_defaultColor);
    // The placeholder has to be readable in a password field too, so masking stays off until the
    // next focus.
    setMasked(false);
    setIcons(false);
}

void CredentialField::showText(const std::string& text) {
    if (_shared) {
        _shared->setText(text);
        return;
    }
    if (!_input) return;
    _input->setText(text);
    _input->setTextColor(UIColor::INPUT_TEXT);
    setIcons(false);
}

void CredentialField::showInvalid(const std::string& errorKey) {
    _errorText = UIUtils::translate(errorKey);
    if (_shared) {
        // The editor field shows the error in place of the hidden input until it is tapped.
        if (_field) {
            _field->setVisible(true);
            FontManager::setFormatedText(_field, _errorText);
            _field->setTextColor(UIColor::RED);
        }
        setIcons(true);
        _shared->hide();
        // An earlier tap listener is dropped first, so repeated errors leave one listener and a
        // tap is handled once.
        _invalidTap = {};
        if (_clip) _invalidTap = _clip->addEventListener(MouseEvent::CLICK, [this] { onInvalidFieldTapped(); });
        return;
    }
    if (!_input) return;
    setMasked(false);
    _input->setText(_errorText);
    _input->setTextColor(UIColor::RED);
    setIcons(true);
}

// A missing input counts as nothing typed. The match is on the exact text: with the placeholder
// "Email", the text "Email" reads as nothing typed and "Email1" as typed. _errorText keeps the
// latest error and is empty until the first one, so the emptiness test stops a blank input from
// passing as an error.
bool CredentialField::showsPlaceholderOrError() const {
    if (!_input) return true;
    const std::string text = _input->text();
    return text == UIUtils::translate(_config.placeholderKey) || (!_errorText.empty() && text == _errorText);
}

std::string CredentialField::typedText() const {
    // The shared input gets its placeholder separately and its error is drawn in the editor field,
    // so its text needs no filtering.
    if (_shared) return _shared->text();
    return showsPlaceholderOrError() ? std::string() : _input->text();
}

std::string CredentialField::rawText() const {
    if (_shared) return _shared->text();
    return _input ? _input->text() : std::string();
}

void CredentialField::onFocusIn() {
    // When _beforeFocusIn is set, it decides when these steps run, for instance after a scroll;
    // until then the old text and colour stay. The steps capture this, so they must run while the
    // field is alive.
    auto steps = [this] {
        if (!_input) return;
        if (showsPlaceholderOrError()) _input->setText("");
        _input->setTextColor(UIColor::INPUT_TEXT);
        setIcons(false);
        setMasked(true);
    };
    if (_beforeFocusIn)
        _beforeFocusIn(steps);
    else
        steps();
}

void CredentialField::onFocusOut() {
    if (_beforeFocusOut) _beforeFocusOut();
    if (_input && _input->text().empty()) showPlaceholder();
}

void CredentialField::setIcons(bool invalid) {
    if (!_clip) return;
    if (auto icon = _clip->getChildByName(_config.iconName)) icon->setVisible(!invalid);
    if (auto icon = _clip->getChildByName("invalidIcon")) icon->setVisible(invalid);
}

// Does nothing for an e-mail field, so callers need not check which kind they have.
void CredentialField::setMasked(bool masked) {
    if (!_config.isPassword || !_input) return;
    Value properties = Value::object();
    properties.set("displayAsPassword", masked);
    _input->setProperties(properties);
}

// This is the call that gives up the native input under its id; the destructor covers only the
// delayed call and the shared input.
void CredentialField::dispose() {
    _navigationBarCall.kill();
    if (_input) Game::disposeNativeText(_config.id);
    _input.reset();
    destroyShared();
}

bool CredentialField::createShared(const std::shared_ptr<DisplayObject>& screen, std::function<void()> onReturn,
                                   std::function<void()> afterShown) {
    // The earlier shared input goes first, so its listeners cannot act on the new one. It also
    // means that _shared is null whenever this method returns false, and the other methods then
    // use the native input.
    destroyShared();
    auto registry = NativeServiceRegistry::instance();
    if (!registry || !registry->sharedCredentials() || !_clip) return false;
    _shared = registry->sharedCredentials()->getTextInput();
    if (!_shared) return false;
    _screen = screen;
    _afterShown = std::move(afterShown);
    if (_field) _field->setVisible(false);
    BitmapDataPtr iconPicture;
    if (auto icon = _clip->getChildByName(_config.iconName)) {
        // Rounded up so that a fraction of a pixel is not cut off: a width of 23.2 gives 24. An
        // icon with no area leaves iconPicture null.
        const int w = static_cast<int>(std::ceil(icon->width()));
        const int h = static_cast<int>(std::ceil(icon->height()));
        if (w > 0 && h > 0) {
            iconPicture = std::make_shared<BitmapData>(w, h, true, 0);
            iconPicture->draw(*icon, Matrix(icon->scaleX(), 0, 0, icon->scaleY(), 0, 0));
        }
    }
    const double ratio = UIUtils::scaleRatio;
    // The input is centred on the stage and the clip's own x is not used: a clip 500 wide at ratio
    // 1.2 on a stage 720 wide becomes 600 wide at x 60.
    _sharedFrame = Rectangle{(UIUtils::stageWidth() - _clip->width() * ratio) / 2, _clip->y() * ratio,
                             _clip->width() * ratio, _clip->height() * ratio};
    _shared->create(_sharedFrame, UIUtils::translate(_config.placeholderKey),
                    SHARED_FONT, 0, _defaultColor, SHARED_FONT_SIZE,
                    _config.isPassword ? "UITextContentTypePassword" : "UITextContentTypeUsername",
                    std::string(_config.isPassword ? "UIKeyboardTypeDefault" : "UIKeyboardTypeEmailAddress"),
                    iconPicture);
    _returnKey = _shared->returnKeyPressed().add([onReturn = std::move(onReturn)] {
        if (onReturn) onReturn();
    });
    if (const auto& keyboard = registry->keyboardManager()) {
        _keyboardShown = keyboard->keyboardDidShow().add([this](const ScreenRect& r) { onKeyboardShown(r); });
        _keyboardHidden = keyboard->keyboardDidHide().add([this] { onKeyboardHidden(); });
    }
    return true;
}

// Assigning an empty connection ends the listener. The hidden listener is kept apart so that a
// raised screen can still come back down.
void CredentialField::stopKeyboardShown() { _keyboardShown = {}; }

void CredentialField::showShared() {
    if (_shared) _shared->show();
}

void CredentialField::hideShared() {
    if (_shared) _shared->hide();
}

// Converts the keyboard's rectangle to stage units and lifts the screen by the overlap. For an
// e-mail field on a 640 by 1136 stage, a keyboard 320 wide and 250 high gives ratio 2 and a top
// edge at 636; a frame ending at 700 overlaps by 64, so the screen goes to y -64 and the input
// moves up 64. The shift is taken from the resting frame, so repeated events do not add up.
void CredentialField::onKeyboardShown(const ScreenRect& keyboard) {
    if (!_shared) return;
    if (keyboard.width > 0) {
        const double ratio = UIUtils::stageWidth() / keyboard.width;
        const double top = _config.isPassword ? keyboard.y * ratio : UIUtils::stageHeight() - keyboard.height * ratio;
        const double overlap = _sharedFrame.bottom() - top;
        if (overlap > 0) {
            if (auto screen = _screen.lock()) screen->setY(-overlap);
            Rectangle moved = _sharedFrame;
            moved.y -= overlap;
            _shared->setFrame(moved);
        } else {
            // An input clear of the keyboard returns to its resting place, which undoes a shift
            // from an earlier event.
            onKeyboardHidden();
        }
    }
    if (_afterShown) _afterShown();
}

void CredentialField::onKeyboardHidden() {
    if (auto screen = _screen.lock()) screen->setY(0);
    if (_shared) _shared->setFrame(_sharedFrame);
}

// Reverses the error state of showInvalid: the editor field with the error is hidden again, and
// the shared input comes back empty and focused. Dropping the listener first makes the tap work
// once per error.
void CredentialField::onInvalidFieldTapped() {
    _invalidTap = {};
    if (_field) _field->setVisible(false);
    setIcons(false);
    if (auto stage = UIUtils::stage()) stage->setFocus(nullptr);
    if (!_shared) return;
    _shared->setText("");
    _shared->show();
    _shared->assignFocus();
}

void CredentialField::destroyShared() {
    _invalidTap = {};
    _returnKey = {};
    _keyboardShown = {};
    _keyboardHidden = {};
    // The member is emptied before destroy runs, so code called back during it finds no shared
    // input.
    if (auto shared = std::exchange(_shared, nullptr)) shared->destroy();
}

}  // namespace qx
