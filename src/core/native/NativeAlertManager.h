#pragma once

#include <memory>

#include "core/native/IAlertBridge.h"
#include "core/native/IAlertManager.h"

namespace qx {

// The native alerts and pickers service over the platform's alert side. Where the platform has
// none the registry's slot stays empty and the game's own popups are shown instead; without a
// bridge nothing is shown and no picker is made.
class NativeAlertManager final : public IAlertManager {
public:
    explicit NativeAlertManager(std::shared_ptr<IAlertBridge> bridge);

    // One button, or two when secondLabel is given, in that order; the pressed button's
    // callback runs once, when there is one.
    void showAlert(const std::string& title, const std::string& message, const std::string& firstLabel = "OK",
                   std::function<void()> firstCallback = nullptr,
                   const std::optional<std::string>& secondLabel = std::nullopt,
                   std::function<void()> secondCallback = nullptr) override;
    // The bridge's picker in a MobilePicker; its callbacks run when given.
    std::shared_ptr<IPicker> getPicker(const ScreenRect& frame, const std::vector<std::string>& items,
                                       const std::string& doneLabel, const std::string& cancelLabel,
                                       std::function<void(const std::string&)> selectedCallback,
                                       std::function<void()> cancelCallback) override;

private:
    std::shared_ptr<IAlertBridge> _bridge;
};

}  // namespace qx
