#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/native/IPicker.h"
#include "core/native/ScreenRect.h"

namespace qx {

// The native side of alerts and pickers.
class IAlertBridge {
public:
    virtual ~IAlertBridge() = default;

    // Shows an alert with the buttons' labels in order; pressing one closes it and calls
    // pressed with the button's index.
    virtual void showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& labels,
                           std::function<void(std::size_t)> pressed) = 0;
    // A new picker over frame offering the items, with done and cancel buttons: done calls
    // selected with the chosen item, cancel calls cancelled.
    virtual std::shared_ptr<IPicker> createPicker(const ScreenRect& frame, const std::vector<std::string>& items,
                                                  const std::string& doneLabel, const std::string& cancelLabel,
                                                  std::function<void(const std::string&)> selected,
                                                  std::function<void()> cancelled) = 0;
};

}  // namespace qx
