#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/native/IPicker.h"
#include "core/native/ScreenRect.h"

namespace qx {

// Native alerts with one or two buttons, and native value pickers.
class IAlertManager {
public:
    virtual ~IAlertManager() = default;

    // Shows an alert with one button, or two when a second label is given; a press closes it
    // and calls that button's callback.
    virtual void showAlert(const std::string& title, const std::string& message, const std::string& firstLabel = "OK",
                           std::function<void()> firstCallback = nullptr,
                           const std::optional<std::string>& secondLabel = std::nullopt,
                           std::function<void()> secondCallback = nullptr) = 0;
    // A native picker over frame offering the items, with done and cancel buttons; none where
    // the platform has no pickers.
    virtual std::shared_ptr<IPicker> getPicker(const ScreenRect& frame, const std::vector<std::string>& items,
                                               const std::string& doneLabel, const std::string& cancelLabel,
                                               std::function<void(const std::string&)> selectedCallback,
                                               std::function<void()> cancelCallback) = 0;
};

}  // namespace qx
