#pragma once

#include "core/native/IAlertManager.h"

namespace qx {

// No native alerts or pickers: alerts are not shown (no callback runs) and there is no picker.
class DesktopAlertManager final : public IAlertManager {
public:
    // Does nothing.
    void showAlert(const std::string&, const std::string&, const std::string&, std::function<void()>,
                   const std::optional<std::string>&, std::function<void()>) override {}
    // None.
    std::shared_ptr<IPicker> getPicker(const ScreenRect&, const std::vector<std::string>&, const std::string&,
                                       const std::string&, std::function<void(const std::string&)>,
                                       std::function<void()>) override {
        return nullptr;
    }
};

}  // namespace qx
