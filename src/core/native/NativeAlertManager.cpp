/*
 * Turns alert and picker requests into calls on the platform bridge and guards the way back. For
 * an alert it builds two parallel lists, labels and callbacks, so the index reported by the bridge
 * finds the callback of the pressed button. A picker request yields the bridge's picker in a
 * wrapper, or null when there is no bridge or it returns none.
 */
#include "core/native/NativeAlertManager.h"

#include "core/native/MobilePicker.h"

namespace qx {

NativeAlertManager::NativeAlertManager(std::shared_ptr<IAlertBridge> bridge) : _bridge(std::move(bridge)) {}

void NativeAlertManager::showAlert(const std::string& title, const std::string& message, const std::string& firstLabel,
                                   std::function<void()> firstCallback, const std::optional<std::string>& secondLabel,
                                   std::function<void()> secondCallback) {
    if (!_bridge) return;
    std::vector<std::string> labels{firstLabel};
    std::vector<std::function<void()>> callbacks{std::move(firstCallback)};
    if (secondLabel) {
        labels.push_back(*secondLabel);
        callbacks.push_back(std::move(secondCallback));
    }
    // The alert closes on the first press: a repeated report of the bridge calls nothing.
    auto pending = std::make_shared<std::vector<std::function<void()>>>(std::move(callbacks));
    _bridge->showAlert(title, message, labels, [pending](std::size_t index) {
        if (pending->empty()) return;
        // With one button the list has size 1, so a reported index of 1 gives an empty function;
        // the report still uses up the alert.
        std::function<void()> callback = index < pending->size() ? (*pending)[index] : nullptr;
        // Cleared before the call, so a callback that causes another report finds the list empty.
        // The chosen callback was copied out first and survives this.
        pending->clear();
        if (callback) callback();
    });
}

std::shared_ptr<IPicker> NativeAlertManager::getPicker(const ScreenRect& frame, const std::vector<std::string>& items,
                                                       const std::string& doneLabel, const std::string& cancelLabel,
                                                       std::function<void(const std::string&)> selectedCallback,
                                                       std::function<void()> cancelCallback) {
    if (!_bridge) return nullptr;
    auto native = _bridge->createPicker(
        frame, items, doneLabel, cancelLabel,
        [selected = std::move(selectedCallback)](const std::string& value) {
            if (selected) selected(value);
        },
        [cancelled = std::move(cancelCallback)] {
            if (cancelled) cancelled();
        });
    if (!native) return nullptr;
    return std::make_shared<MobilePicker>(std::move(native));
}

}  // namespace qx
