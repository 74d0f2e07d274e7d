/*
 * Holds the state that ties one display object to one native input: the input, its scaled size,
 * the frozen and disposed flags, the owner's callbacks and the listener connections. The callbacks
 * may be set before or after setupEventListeners(), but without that call no input event reaches
 * them. The usual order is init(), then the scale ratio, then size and text format, since these
 * are multiplied by the ratio when they are set.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/Connection.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "ui/INativeText.h"

namespace qx {

// The placeholder of a native text input in the display tree (see INativeText). Make it with
// std::make_shared. The input follows the placeholder onto and off the stage; render() places it
// at the placeholder's stage position with the design size times the scale ratio.
class NativeText : public Sprite, public INativeText {
public:
    // The input's text colour while focused.
    static constexpr std::uint32_t FOCUS_TEXT_COLOR = 0x625863;
    // Key codes that count as Enter.
    static constexpr std::array<int, 3> ENTER_KEY_CODES = {13, 10, 16777230};

    // Creates no input; stageText() is null until init().
    NativeText() = default;
    ~NativeText() override;

    void init(unsigned numberOfLines) override;
    void dispose() override;
    const Callback& onFocus() const override { return _onFocus; }
    void setOnFocus(Callback callback) override { _onFocus = std::move(callback); }
    bool defaultEventBehavior() const override { return _defaultEventBehavior; }
    // When off, focus changes leave the parent clip's frame and the text colour alone; the
    // callbacks still run.
    void setDefaultEventBehavior(bool on) override { _defaultEventBehavior = on; }
    void setProperties(const Value& properties) override;
    std::shared_ptr<IStageText> stageText() const override { return _st; }
    void setHeight(double height) override;
    void setWidth(double width) override;
    void assignFocus() override;
    std::string text() const override;
    void setText(const std::string& text) override;
    int maxChars() const override;
    void setMaxChars(int count) override;
    void setTextColor(std::uint32_t rgb) override;
    void setTextFormat(const TextFormat& format) override;
    void setAutoCorrect(bool on) override;
    void render() override;
    void renderIfUpState() override;
    void setForceLowerCase(bool on) override;
    bool isFrozen() const override { return _frozen; }
    // With false the input is hidden and nothing is shown in its place.
    void freeze(bool replaceWithBitmaps = true) override;
    void unfreeze() override;
    // Default arguments follow the static type of the caller's pointer, so a call through
    // INativeText does not use the ones written here.
    void setupEventListeners(bool focusIn = true, bool focusOut = true, bool keyDown = true, bool keyboardActivate = true,
                             bool keyboardActivating = true, bool keyboardDeactivate = true,
                             bool textChange = true) override;
    bool blurOnClickOut() const override { return _blurOnClickOut; }
    void setBlurOnClickOut(bool on) override;
    const std::function<void()>& onFocusOutCallback() const override { return _onFocusOutCallback; }
    void setOnFocusOutCallback(std::function<void()> callback) override { _onFocusOutCallback = std::move(callback); }
    const std::function<void()>& onEnterPressedCallback() const override { return _onEnterPressedCallback; }
    void setOnEnterPressedCallback(std::function<void()> callback) override {
        _onEnterPressedCallback = std::move(callback);
    }
    const Callback& onChangeCallback() const override { return _onChangeCallback; }
    void setOnChangeCallback(Callback callback) override { _onChangeCallback = std::move(callback); }
    double scaleRatio() const override { return _scaleRatio; }
    // Only stores the ratio. A width of 100 set at ratio 1 stays 100 pixels after a change to 2,
    // until setWidth() is called again.
    void setScaleRatio(double ratio) override { _scaleRatio = ratio; }
    double x() const override { return Sprite::x(); }
    // Moves the placeholder only; call render() to bring the input along.
    void setX(double x) override { Sprite::setX(x); }
    double y() const override { return Sprite::y(); }
    void setY(double y) override { Sprite::setY(y); }
    const KeyboardCallback& onKeyboardActivate() const override { return _onKeyboardActivate; }
    void setOnKeyboardActivate(KeyboardCallback callback) override { _onKeyboardActivate = std::move(callback); }
    const KeyboardCallback& onKeyboardActivating() const override { return _onKeyboardActivating; }
    void setOnKeyboardActivating(KeyboardCallback callback) override { _onKeyboardActivating = std::move(callback); }
    const KeyboardCallback& onKeyboardDeactivate() const override { return _onKeyboardDeactivate; }
    void setOnKeyboardDeactivate(KeyboardCallback callback) override { _onKeyboardDeactivate = std::move(callback); }

    // The input's size in stage pixels.
    int stageWidth() const { return _width; }
    int stageHeight() const { return _height; }
    // The picture shown while frozen; null when none.
    const std::shared_ptr<Bitmap>& snapshot() const { return _snapshot; }
    bool isDisposed() const { return _disposed; }

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void onFocusIn();
    void onFocusOut();
    void onKeyDown(Event& e);
    void onChange();
    void onKeyboardDeactivateEvent(Event& e);
    void lowerCase();
    void resetFullScreen();
    void showParentState(const char* label, const char* warning);

    // Shared with callers of stageText(), so it can outlive this object.
    std::shared_ptr<IStageText> _st;
    unsigned _numberOfLines = 1;
    // Already multiplied by the scale ratio; 0 until a size is set.
    int _width = 0;
    int _height = 0;
    double _scaleRatio = 1;
    std::optional<TextFormat> _textFormat;
    bool _defaultEventBehavior = true;
    // True means that no click-out listener is connected.
    bool _blurOnClickOut = true;
    bool _frozen = false;
    // Set by dispose() and never cleared.
    bool _disposed = false;
    // A child of this object while frozen, sized in design units.
    std::shared_ptr<Bitmap> _snapshot;
    Callback _onFocus;
    std::function<void()> _onFocusOutCallback;
    std::function<void()> _onEnterPressedCallback;
    Callback _onChangeCallback;
    KeyboardCallback _onKeyboardActivate;
    KeyboardCallback _onKeyboardActivating;
    KeyboardCallback _onKeyboardDeactivate;
    // Indexed by the slot numbers in setupEventListeners(): 0 focus in, 1 focus out, 2 key down, 3
    // to 5 keyboard activate, activating and deactivate, 6 text change. A new event needs a larger
    // array. Being declared after _st, the connections are destroyed before this object lets go of
    // the input.
    std::array<ScopedConnection, 7> _inputListeners;
    ScopedConnection _clickOutListener;
    // Dropped and made anew within lowerCase() on each change.
    ScopedConnection _lowerCaseListener;
    // Connected in init() and left in place by dispose(), whose flag silences the handlers.
    ScopedConnection _stageArrival;
    ScopedConnection _stageDeparture;
};

}  // namespace qx
