#pragma once

#include <functional>
#include <memory>

#include "platform/Lifetime.h"
#include "ui/IStageText.h"

namespace qx {

class NativeTextInput;

// The native text input of the platform behind IStageText: every member passes straight to it,
// and its notices become this object's events. The soft-keyboard events come from the keyboard
// service while the input has the focus; the app entry installs a focus hook that tells the
// device's keyboard when an input takes or loses the focus.
class MobileStageText : public IStageText {
public:
    // Called with true when an input takes the focus, false when it loses it.
    using FocusHook = std::function<void(bool focused)>;
    static void setFocusHook(FocusHook hook);

    MobileStageText();
    ~MobileStageText() override;

    void init(bool multiline) override;
    bool editable() const override;
    void setEditable(bool on) override;
    std::string text() const override;
    void setText(const std::string& text) override;
    void setClearButtonMode(const std::string& mode) override;
    std::string fontFamily() const override;
    void setFontFamily(const std::string& family) override;
    int fontSize() const override;
    void setFontSize(int size) override;
    std::uint32_t color() const override;
    void setColor(std::uint32_t rgb) override;
    std::string fontWeight() const override;
    void setFontWeight(const std::string& weight) override;
    std::string fontPosture() const override;
    void setFontPosture(const std::string& posture) override;
    bool displayAsPassword() const override;
    void setDisplayAsPassword(bool on) override;
    int maxChars() const override;
    void setMaxChars(int count) override;
    bool multiline() const override;
    std::string restrict() const override;
    void setRestrict(const std::string& pattern) override;
    std::string returnKeyLabel() const override;
    void setReturnKeyLabel(const std::string& label) override;
    std::string textAlign() const override;
    void setTextAlign(const std::string& align) override;
    std::string softKeyboardType() const override;
    void setSoftKeyboardType(const std::string& type) override;
    std::string autoCapitalize() const override;
    void setAutoCapitalize(const std::string& mode) override;
    bool autoCorrect() const override;
    void setAutoCorrect(bool on) override;
    std::string locale() const override;
    void setLocale(const std::string& locale) override;
    void assignFocus() override;
    void selectRange(int anchorIndex, int activeIndex) override;
    int selectionActiveIndex() const override;
    int selectionAnchorIndex() const override;
    Stage* stage() const override;
    void setStage(Stage* stage) override;
    Rectangle viewPort() const override;
    void setViewPort(const Rectangle& rect) override;
    bool drawViewPortToBitmapData(BitmapData& bitmap) override;
    void dispose() override;
    bool visible() const override;
    std::optional<Error> setVisible(bool on) override;

    // The platform input (null before init), for automation.
    const NativeTextInput* nativeInput() const { return _input.get(); }

    // Back to program start (tests).
    static void resetInstance();

private:
    void focused();
    void blurred();
    void watchKeyboard();

    std::unique_ptr<NativeTextInput> _input;
    Lifetime _inputListeners;
    Lifetime _keyboardListeners;
};

}  // namespace qx
