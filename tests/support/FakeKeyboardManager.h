#pragma once

#include <vector>

#include "core/native/IKeyboardManager.h"

namespace qx::test {

// A keyboard service with a set rectangle; the test dispatches its signals and reads the
// window modes set, by name.
class FakeKeyboardManager : public IKeyboardManager {
public:
    ~FakeKeyboardManager() override;
    bool saved = false;
    // Whether a measurement finds a keyboard up (one lower than a tenth of the stage is none).
    bool keyboardUp = true;
    ScreenRect rect{0, 640, 720, 640};
    bool navBar = false;
    double multilineHeight = 0;
    std::vector<std::string> modes;
    Signal<const ScreenRect&> willShow;
    Signal<const ScreenRect&> didShow;
    Signal<> didHide;

    bool hasSavedKeyboardSize() override { return saved; }
    ScreenRect getKeyboardRect() override { return rect; }
    void forgetKeyboardRect() override { saved = false; }
    void saveKeyboardRectToMemory() override {
        if (keyboardUp) saved = true;
    }
    bool isNavBarDisplayed() override { return navBar; }
    void resetFullScreen(bool showBars) override { modes.push_back(showBars ? "fullScreenWithBars" : "fullScreen"); }
    double getMultilineTextViewHeight() override { return multilineHeight; }
    void setKeyboardAdjustNothing() override { modes.push_back("adjustNothing"); }
    void setKeyboardStateUnchanged() override { modes.push_back("stateUnchanged"); }
    Signal<const ScreenRect&>& keyboardWillShow() override { return willShow; }
    Signal<const ScreenRect&>& keyboardDidShow() override { return didShow; }
    Signal<>& keyboardDidHide() override { return didHide; }
    void setKeyboardAdjustDefault() override { modes.push_back("adjustDefault"); }
};

}  // namespace qx::test
