#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/log/Error.h"
#include "platform/EventDispatcher.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Rectangle.h"
#include "platform/text/TextFormat.h"

namespace qx {

class Stage;

// A native text input drawn by the platform above the whole display, in stage pixels, as the
// app reaches it. It dispatches, with itself as target: "focusIn", "focusOut", "keyDown"
// (KeyboardEvent, cancelable), "change", "softKeyboardActivating", "softKeyboardActivate",
// "softKeyboardDeactivate" and "mouseFocusChange" (FocusEvent, cancelable: preventing it
// keeps the focus). init must come first.
class IStageText : public EventDispatcher {
public:
    // The platform's error for an input used after dispose().
    static constexpr int ERROR_DISPOSED = 3694;

    ~IStageText() override = default;

    // The native name of a paragraph alignment ("left" when none), as setTextAlign takes it.
    static const char* alignName(const std::optional<TextAlign>& align) {
        if (!align) return "left";
        switch (*align) {
            case TextAlign::Center: return "center";
            case TextAlign::Right: return "right";
            case TextAlign::Justify: return "justify";
            case TextAlign::Left: break;
        }
        return "left";
    }

    // Makes the native input, multi-line when true.
    virtual void init(bool multiline) = 0;
    virtual bool editable() const = 0;
    virtual void setEditable(bool on) = 0;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    // When the platform shows its clear button.
    virtual void setClearButtonMode(const std::string& mode) = 0;
    virtual std::string fontFamily() const = 0;
    virtual void setFontFamily(const std::string& family) = 0;
    // In stage pixels.
    virtual int fontSize() const = 0;
    virtual void setFontSize(int size) = 0;
    // 0xRRGGBB.
    virtual std::uint32_t color() const = 0;
    virtual void setColor(std::uint32_t rgb) = 0;
    virtual std::string fontWeight() const = 0;
    virtual void setFontWeight(const std::string& weight) = 0;
    virtual std::string fontPosture() const = 0;
    virtual void setFontPosture(const std::string& posture) = 0;
    virtual bool displayAsPassword() const = 0;
    virtual void setDisplayAsPassword(bool on) = 0;
    virtual int maxChars() const = 0;
    virtual void setMaxChars(int count) = 0;
    // The value given to init.
    virtual bool multiline() const = 0;
    // The characters that may be typed: ranges, a leading "^" excluding what follows.
    virtual std::string restrict() const = 0;
    virtual void setRestrict(const std::string& pattern) = 0;
    virtual std::string returnKeyLabel() const = 0;
    virtual void setReturnKeyLabel(const std::string& label) = 0;
    virtual std::string textAlign() const = 0;
    virtual void setTextAlign(const std::string& align) = 0;
    virtual std::string softKeyboardType() const = 0;
    virtual void setSoftKeyboardType(const std::string& type) = 0;
    virtual std::string autoCapitalize() const = 0;
    virtual void setAutoCapitalize(const std::string& mode) = 0;
    virtual bool autoCorrect() const = 0;
    virtual void setAutoCorrect(bool on) = 0;
    virtual std::string locale() const = 0;
    virtual void setLocale(const std::string& locale) = 0;
    // Gives the input the keyboard focus (which opens the soft keyboard).
    virtual void assignFocus() = 0;
    virtual void selectRange(int anchorIndex, int activeIndex) = 0;
    virtual int selectionActiveIndex() const = 0;
    virtual int selectionAnchorIndex() const = 0;
    // The stage it is attached to (null: detached).
    virtual Stage* stage() const = 0;
    virtual void setStage(Stage* stage) = 0;
    // Where it is drawn, in stage pixels; 0 wide and high until set.
    virtual Rectangle viewPort() const = 0;
    virtual void setViewPort(const Rectangle& rect) = 0;
    // Draws what it shows into a bitmap of exactly the viewport's size; it must be attached.
    virtual bool drawViewPortToBitmapData(BitmapData& bitmap) = 0;
    // Releases the native input; the object is not used afterwards.
    virtual void dispose() = 0;
    virtual bool visible() const = 0;
    // Shows or hides it; an input already disposed reports error 3694.
    virtual std::optional<Error> setVisible(bool on) = 0;

    // Whether a listener for type is registered (there is no tree to trigger through).
    bool willTrigger(const std::string& type) const { return hasEventListener(type); }

protected:
    static Error disposedError() {
        return Error("Error #3694: The object was disposed by an earlier call of dispose().", ERROR_DISPOSED,
                     "ArgumentError");
    }
};

}  // namespace qx
