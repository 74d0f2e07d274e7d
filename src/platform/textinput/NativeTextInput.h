#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Signal.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Rectangle.h"

namespace qx {

class Stage;

// One native text-entry box drawn by the platform above the whole display, in stage pixels:
// single- or multi-line, with its own focus, selection, character limit, password echo and
// character restriction. Laid over the game window at its viewport (stage pixels mapped through
// the window's scale); offscreen when there is no window. Attached to a stage it can be shown;
// detached or hidden it is not drawn. After dispose() it is released and does nothing.
class NativeTextInput {
public:
    // A key going down in the input; preventing its default keeps the input from handling it.
    struct KeyPress {
        int keyCode = 0;   // 13 for Enter, upper-case letters and digits as their characters
        std::string text;  // what the key types (UTF-8), empty for none
        bool defaultPrevented = false;
        void preventDefault() { defaultPrevented = true; }
    };
    // A press elsewhere that is about to take the focus; preventing it keeps the focus here.
    struct FocusChange {
        bool defaultPrevented = false;
        void preventDefault() { defaultPrevented = true; }
    };

    explicit NativeTextInput(bool multiline);
    NativeTextInput(const NativeTextInput&) = delete;
    NativeTextInput& operator=(const NativeTextInput&) = delete;
    ~NativeTextInput();

    // The value given at construction.
    bool multiline() const;

    // --- Text and appearance
    std::string text() const;
    void setText(const std::string& text);
    bool editable() const;
    void setEditable(bool on);
    std::string fontFamily() const;
    void setFontFamily(const std::string& family);
    // In stage pixels.
    int fontSize() const;
    void setFontSize(int size);
    // 0xRRGGBB.
    std::uint32_t color() const;
    void setColor(std::uint32_t rgb);
    // "normal" or "bold".
    std::string fontWeight() const;
    void setFontWeight(const std::string& weight);
    // "normal" or "italic".
    std::string fontPosture() const;
    void setFontPosture(const std::string& posture);
    // "left", "center", "right", "start", "end" or "justify".
    std::string textAlign() const;
    void setTextAlign(const std::string& align);
    bool displayAsPassword() const;
    void setDisplayAsPassword(bool on);
    // 0: no limit.
    int maxChars() const;
    void setMaxChars(int count);
    // The characters that may be typed (see RestrictPattern); empty: all.
    std::string restrict() const;
    void setRestrict(const std::string& pattern);
    // Soft-keyboard hints, kept for the platforms that have one.
    std::string returnKeyLabel() const;
    void setReturnKeyLabel(const std::string& label);
    std::string softKeyboardType() const;
    void setSoftKeyboardType(const std::string& type);
    std::string autoCapitalize() const;
    void setAutoCapitalize(const std::string& mode);
    bool autoCorrect() const;
    void setAutoCorrect(bool on);
    std::string locale() const;
    void setLocale(const std::string& locale);
    void setClearButtonMode(const std::string& mode);

    // --- Focus and selection
    // Gives the input the keyboard focus.
    void assignFocus();
    bool hasFocus() const;
    // Selects the characters between the two indexes (the active one is the caret).
    void selectRange(int anchorIndex, int activeIndex);
    int selectionAnchorIndex() const;
    int selectionActiveIndex() const;

    // --- Place
    // Attaches it to a stage (null detaches it).
    void setStage(Stage* stage);
    Stage* stage() const;
    // Where it is drawn, in stage pixels.
    Rectangle viewPort() const;
    void setViewPort(const Rectangle& rect);
    // Shows or hides it while attached; false when it was already disposed.
    bool setVisible(bool on);
    bool visible() const;
    // Whether the platform draws it now (attached, visible, not disposed).
    bool isShown() const;
    // Draws what the viewport shows into bitmap, which must have the viewport's size; false
    // when it is not attached, disposed, or the size differs.
    bool drawViewPortToBitmapData(BitmapData& bitmap) const;
    // Releases the native input.
    void dispose();
    bool disposed() const;

    // --- Events
    Signal<>& focusIn();
    Signal<>& focusOut();
    Signal<KeyPress&>& keyDown();
    // The user changed the text.
    Signal<>& changed();
    Signal<FocusChange&>& mouseFocusChange();
    // The native widget's object name, for automation.
    std::string nativeId() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace qx
