/*
 * Swaps the text of an editor field between a stored hint and the user's input as focus comes and
 * goes. The constructor writes the hint and keeps it for reuse; _removeTextOnFocus then records
 * that the hint is what stands in the field, so onFocusIn clears the field only in that state and
 * onFocusOut sets it again. The field and the native input are held weakly, so the focus handlers
 * lock them on each call and do nothing once the field is gone.
 */
#include "ui/helpers/NativeTextInputHelper.h"

#include "platform/display/FocusEvent.h"
#include "platform/display/TextEvent.h"
#include "platform/display/TextField.h"
#include "ui/FontManager.h"
#include "ui/INativeText.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {

NativeTextInputHelper::NativeTextInputHelper(const std::shared_ptr<TextField>& textField,
                                             const std::string& defaultTextKey, double defaultAlpha)
    : _textInput(textField), _defaultAlpha(defaultAlpha) {
    if (!textField) return;
    textField->addEventListener(
        TextEvent::TEXT_INPUT,
        [](TextEvent& e) {
            if (e.text() == "\n") e.preventDefault();
        },
        _lifetime, false, LISTENER_PRIORITY);
    textField->addEventListener(FocusEvent::FOCUS_IN, [this] { onFocusIn(); }, _lifetime, false, LISTENER_PRIORITY);
    textField->addEventListener(FocusEvent::FOCUS_OUT, [this] { onFocusOut(); }, _lifetime, false, LISTENER_PRIORITY);
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(textField, defaultTextKey, {}, false, false);
    else
        FontManager::setFormatedText(textField, defaultTextKey);
    // Read back from the field, so the hint restored later is the text as it was actually set,
    // translated or the bare key.
    _defaultComment = textField->text();
}

void NativeTextInputHelper::setNativeText(const std::shared_ptr<INativeText>& nativeText) {
    _nativeText = nativeText;
    _hasNativeText = nativeText != nullptr;
    if (auto field = _textInput.lock()) {
        field->setVisible(true);
        field->setAlpha(_defaultAlpha);
    }
    if (nativeText) nativeText->setText("");
}

void NativeTextInputHelper::onFocusIn() {
    auto field = _textInput.lock();
    if (!field) return;
    if (_removeTextOnFocus) {
        field->setText("");
        _removeTextOnFocus = false;
        if (auto native = _nativeText.lock()) native->setText(field->text());
    }
    field->setAlpha(1);
}

void NativeTextInputHelper::onFocusOut() {
    auto field = _textInput.lock();
    if (!field) return;
    auto native = _hasNativeText ? _nativeText.lock() : nullptr;
    const bool empty = field->text().empty() && native && native->text().empty();
    // Text in either field keeps the hint away; with no native field attached the hint returns
    // whatever the editor field holds.
    if (!empty && native) return;
    FontManager::setFormatedText(field, _defaultComment);
    field->setAlpha(_defaultAlpha);
    _removeTextOnFocus = true;
    if (native) field->setVisible(true);
}

void NativeTextInputHelper::destroy() {
    _nativeText.reset();
    _hasNativeText = false;
}

}  // namespace qx
