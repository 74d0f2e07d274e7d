/*
 * Holds alerts as a stack: showAlert() pushes, and press() answers the newest and removes it, so
 * the list holds those still open. In each alert, labels and callbacks run in parallel, one entry
 * per button.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/native/IAlertManager.h"

namespace qx::test {

// Alerts recorded for the test, which presses their buttons.
class FakeAlertManager : public IAlertManager {
public:
    ~FakeAlertManager() override;
    struct Alert {
        std::string title;
        std::string message;
        std::vector<std::string> labels;
        std::vector<std::function<void()>> callbacks;
    };
    std::vector<Alert> alerts;

    void showAlert(const std::string& title, const std::string& message, const std::string& firstLabel,
                   std::function<void()> firstCallback, const std::optional<std::string>& secondLabel,
                   std::function<void()> secondCallback) override {
        Alert a{title, message, {firstLabel}, {std::move(firstCallback)}};
        // Without a second label its callback is dropped, so press(1) on such an alert closes it
        // and runs nothing.
        if (secondLabel) {
            a.labels.push_back(*secondLabel);
            a.callbacks.push_back(std::move(secondCallback));
        }
        alerts.push_back(std::move(a));
    }
    std::shared_ptr<IPicker> getPicker(const ScreenRect&, const std::vector<std::string>&, const std::string&,
                                       const std::string&, std::function<void(const std::string&)>,
                                       std::function<void()>) override {
        // Pickers are not recorded; callers get null.
        return nullptr;
    }

    // Presses a button of the last alert, which closes it.
    void press(std::size_t button) {
        if (alerts.empty()) return;
        // Taken off the list before the callback runs, so an alert shown by the callback becomes
        // the last one and is not removed by this press.
        Alert a = std::move(alerts.back());
        alerts.pop_back();
        if (button < a.callbacks.size() && a.callbacks[button]) a.callbacks[button]();
    }
};

}  // namespace qx::test
