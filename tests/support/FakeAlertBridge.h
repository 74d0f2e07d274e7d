/*
 * Keeps each alert and picker it is asked for together with its callbacks, and displays nothing.
 * The test plays the user: press() answers an alert, and for a picker the test calls selected or
 * cancelled itself. Nothing here removes entries from the lists, so they hold the whole history in
 * order.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/native/IAlertBridge.h"

namespace qx::test {

// Native alerts and pickers recorded for the test, which presses their buttons.
class FakeAlertBridge : public IAlertBridge {
public:
    ~FakeAlertBridge() override;
    struct Alert {
        std::string title;
        std::string message;
        std::vector<std::string> labels;
        std::function<void(std::size_t)> pressed;
    };
    // hide() and dispose() both clear shown, but only dispose() sets disposed, so a test can tell
    // them apart. Neither runs a callback.
    class Picker : public IPicker {
    public:
        ScreenRect rect;
        std::vector<std::string> items;
        std::string doneLabel;
        std::string cancelLabel;
        std::function<void(const std::string&)> selected;
        std::function<void()> cancelled;
        bool shown = false;
        bool disposed = false;

        void show() override { shown = true; }
        void hide() override { shown = false; }
        void dispose() override {
            shown = false;
            disposed = true;
        }
        // The rectangle given at creation, returned even while the picker is hidden or disposed.
        std::optional<ScreenRect> frame() override { return rect; }
    };
    std::vector<Alert> alerts;
    std::vector<std::shared_ptr<Picker>> pickers;

    void showAlert(const std::string& title, const std::string& message, const std::vector<std::string>& labels,
                   std::function<void(std::size_t)> pressed) override {
        alerts.push_back({title, message, labels, std::move(pressed)});
    }
    std::shared_ptr<IPicker> createPicker(const ScreenRect& frame, const std::vector<std::string>& items,
                                          const std::string& doneLabel, const std::string& cancelLabel,
                                          std::function<void(const std::string&)> selected,
                                          std::function<void()> cancelled) override {
        auto picker = std::make_shared<Picker>();
        picker->rect = frame;
        picker->items = items;
        picker->doneLabel = doneLabel;
        picker->cancelLabel = cancelLabel;
        picker->selected = std::move(selected);
        picker->cancelled = std::move(cancelled);
        pickers.push_back(picker);
        // Shared with pickers, so the test can still read it after the caller lets go.
        return picker;
    }

    // Presses a button of the last alert shown.
    void press(std::size_t button) {
        // The index is passed on as given, without a check against labels. The alert stays in the
        // list, so a second press runs the same callback again; with no alert nothing happens.
        if (!alerts.empty() && alerts.back().pressed) alerts.back().pressed(button);
    }
};

}  // namespace qx::test
