#pragma once

#include <memory>
#include <optional>

#include "core/native/IKeyboardBridge.h"
#include "core/native/IKeyboardManager.h"
#include "platform/Lifetime.h"

namespace qx {

// The soft-keyboard service. On iOS the keyboard lies where the SDK tools' table of screens
// says; elsewhere it lies where it was last measured for the stage's orientation (portrait
// serving landscape too), remembered until forgotten. Without either, the lower half of the
// stage. Relays the bridge's notices; without a bridge nothing is measured or announced.
class KeyboardManager final : public IKeyboardManager {
public:
    // A measured keyboard lower than the stage's height divided by this is taken as down.
    static constexpr int MIN_KEYBOARD_SHARE_DIVISOR = 10;

    // Over the bridge (none: no native side), reading the stage's size from stageSize (none:
    // the current device profile's screen in portrait).
    explicit KeyboardManager(std::shared_ptr<IKeyboardBridge> bridge, IKeyboardBridge::StageSize stageSize = {});

    // Always on iOS; elsewhere when a rectangle is remembered for the stage's orientation or
    // for portrait.
    bool hasSavedKeyboardSize() override;
    // iOS: the table's rectangle; elsewhere the remembered one (landscape when the stage is
    // landscape and one is remembered, else portrait); else the lower half of the stage.
    ScreenRect getKeyboardRect() override;
    // Drops both remembered rectangles.
    void forgetKeyboardRect() override;
    // Off iOS: measures the keyboard and, when it is at least a tenth of the stage high,
    // remembers it (x and width 0) for the stage's orientation.
    void saveKeyboardRectToMemory() override;
    // The bridge's answer; false without one.
    bool isNavBarDisplayed() override;
    // Passed to the bridge.
    void resetFullScreen(bool showBars = false) override;
    // The bridge's answer; 0 without one.
    double getMultilineTextViewHeight() override;
    // Passed to the bridge.
    void setKeyboardAdjustNothing() override;
    // Passed to the bridge.
    void setKeyboardStateUnchanged() override;
    // The bridge's will-show notice.
    Signal<const ScreenRect&>& keyboardWillShow() override { return _willShow; }
    // The bridge's did-show notice.
    Signal<const ScreenRect&>& keyboardDidShow() override { return _didShow; }
    // The bridge's did-hide notice.
    Signal<>& keyboardDidHide() override { return _didHide; }
    // Passed to the bridge.
    void setKeyboardAdjustDefault() override;

private:
    ScreenPoint stageSize() const;
    bool stageIsLandscape() const;
    ScreenRect fallbackRect() const;

    std::shared_ptr<IKeyboardBridge> _bridge;
    IKeyboardBridge::StageSize _stageSize;
    std::optional<ScreenRect> _portrait;
    std::optional<ScreenRect> _landscape;
    Signal<const ScreenRect&> _willShow;
    Signal<const ScreenRect&> _didShow;
    Signal<> _didHide;
    Lifetime _lifetime;
};

}  // namespace qx
