/*
 * Shows one number alike in a list of text field entries. A changed value or a new registration
 * leads to updateInstances, which formats the number once and hands the string to write for each
 * entry. updateTextField takes that same last step for an entry the caller holds.
 */
#include "ui/CounterUIManager.h"

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "platform/display/TextField.h"
#include "ui/UIUtils.h"

namespace qx {

void CounterUIManager::setCounterValue(std::int32_t value) {
    if (value == _counterValue) return;
    _counterValue = value;
    updateInstances();
}

void CounterUIManager::addInstance(const std::shared_ptr<TextField>& textfield, bool autosize) {
    if (!textfield) {
        Logger::customError(ErrorType::ERROR_VIEW_STATE_GENERAL, "CounterManager.addInstance: textfield is null");
        return;
    }
    // Restoring the field before the new entry is made keeps a size already fitted to an earlier
    // value from becoming its starting layout.
    removeInstance(textfield, true);
    _instances.emplace_back(textfield, autosize);
    updateInstances();
}

void CounterUIManager::removeInstance(const std::shared_ptr<TextField>& textfield, bool resetTextFieldProperties) {
    // Walking backwards, an erase shifts only entries already visited, so none is skipped.
    for (auto i = _instances.size(); i-- > 0;) {
        if (_instances[i].field() != textfield) continue;
        if (_instances[i].resize() && resetTextFieldProperties) _instances[i].resetTextField();
        _instances.erase(_instances.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CounterUIManager::updateInstances() {
    if (_instances.empty()) return;
    const std::string value = text();
    for (auto& element : _instances) write(element, value);
}

void CounterUIManager::updateTextField(TextFieldProperties& element) { write(element, text()); }

std::string CounterUIManager::text() const {
    return _counterValue == UNKNOWN_VALUE ? "--" : UIUtils::getFormattedNumber(_counterValue);
}

void CounterUIManager::write(TextFieldProperties& element, const std::string& text) {
    const auto& field = element.field();
    if (!field) return;
    // The reset comes before the fitting, so successive shrinks cannot add up.
    element.resetTextField();
    if (field->text() != text) field->setText(text);
    if (element.resize()) UIUtils::autosizeAndCenter(field);
}

}  // namespace qx
