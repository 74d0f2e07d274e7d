#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/native/IKeyboardBridge.h"

namespace qx::test {

// A native keyboard side the test scripts: the measurement it answers (nothing: the measure
// fails), the notices it sends, and the window modes asked of it, by name.
class FakeKeyboardBridge : public IKeyboardBridge {
public:
    ~FakeKeyboardBridge() override;
    std::optional<ScreenRect> measured;
    bool navBar = false;
    double multilineHeight = 0;
    std::vector<std::string> modes;
    int measureCount = 0;
    Signal<const ScreenRect&> willShow;
    Signal<const ScreenRect&> didShow;
    Signal<> didHide;
    Signal<const ScreenRect&> sizeChanged;

    Signal<const ScreenRect&>& keyboardWillShow() override { return willShow; }
    Signal<const ScreenRect&>& keyboardDidShow() override { return didShow; }
    Signal<>& keyboardDidHide() override { return didHide; }
    Signal<const ScreenRect&>& keyboardSizeChanged() override { return sizeChanged; }
    std::optional<ScreenRect> measureKeyboard() override {
        ++measureCount;
        return measured;
    }
    bool isNavBarDisplayed() override { return navBar; }
    void resetFullScreen(bool showBars) override { modes.push_back(showBars ? "fullScreenWithBars" : "fullScreen"); }
    double getMultilineTextViewHeight() override { return multilineHeight; }
    void setKeyboardAdjustNothing() override { modes.push_back("adjustNothing"); }
    void setKeyboardStateUnchanged() override { modes.push_back("stateUnchanged"); }
    void setKeyboardAdjustDefault() override { modes.push_back("adjustDefault"); }

    // A keyboard of that height and top edge, as measured.
    void measures(double top, double height) { measured = ScreenRect{0, top, 0, height}; }
};

}  // namespace qx::test
