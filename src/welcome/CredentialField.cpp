#include "welcome/CredentialField.h"

#include "app/Game.h"
#include "core/value/Value.h"
#include "platform/display/Stage.h"
#include "platform/Event.h"
#include "ui/IStageText.h"
#include "ui/ITranslationManager.h"
#include "ui/UIColor.h"
#include "ui/UIUtils.h"
#include "ui/generic/InputTextFieldFormats.h"

namespace qx {

namespace {
constexpr double NAVIGATION_BAR_DELAY = 0.55;

std::string translate(const std::string& key) {
    auto* translations = UIUtils::translationManager();
    return translations ? translations->getText(key) : key;
}
}  // namespace

CredentialField::CredentialField(std::shared_ptr<DisplayObjectContainer> clip, Config config)
    : _clip(std::move(clip)), _config(std::move(config)) {
    if (_clip) _field = std::dynamic_pointer_cast<TextField>(_clip->getChildByName("textfield"));
    if (_field) _defaultColor = _field->textColor();
}

CredentialField::~CredentialField() { _navigationBarCall.kill(); }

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
        _navigationBarCall.kill();
        _navigationBarCall = Tween::delayedCall(NAVIGATION_BAR_DELAY, [this] {
            auto stage = UIUtils::stage();
            auto focusable = std::dynamic_pointer_cast<InteractiveObject>(_clip);
            if (!stage) return;
            if (focusable) stage->setFocus(focusable);
            stage->setFocus(nullptr);
        });
    });
    _input->setOnKeyboardActivating([this](Event&, INativeText&) { _navigationBarCall.kill(); });
    _input->setupEventListeners();
}

void CredentialField::showPlaceholder() {
    if (!_input) return;
    _input->setText(translate(_config.placeholderKey));
    _input->setTextColor(_defaultColor);
    setMasked(false);
    setIcons(false);
}

void CredentialField::showText(const std::string& text) {
    if (!_input) return;
    _input->setText(text);
    _input->setTextColor(UIColor::INPUT_TEXT);
    setIcons(false);
}

void CredentialField::showInvalid(const std::string& errorKey) {
    _errorText = translate(errorKey);
    if (!_input) return;
    setMasked(false);
    _input->setText(_errorText);
    _input->setTextColor(UIColor::RED);
    setIcons(true);
}

bool CredentialField::showsPlaceholderOrError() const {
    if (!_input) return true;
    const std::string text = _input->text();
    return text == translate(_config.placeholderKey) || (!_errorText.empty() && text == _errorText);
}

std::string CredentialField::typedText() const { return showsPlaceholderOrError() ? std::string() : _input->text(); }

std::string CredentialField::rawText() const { return _input ? _input->text() : std::string(); }

void CredentialField::onFocusIn() {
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

void CredentialField::setMasked(bool masked) {
    if (!_config.isPassword || !_input) return;
    Value properties = Value::object();
    properties.set("displayAsPassword", masked);
    _input->setProperties(properties);
}

void CredentialField::dispose() {
    _navigationBarCall.kill();
    if (_input) Game::disposeNativeText(_config.id);
    _input.reset();
}

}  // namespace qx
