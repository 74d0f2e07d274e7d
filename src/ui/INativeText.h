#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "core/value/Value.h"
#include "platform/CallbackShape.h"
#include "platform/Event.h"
#include "platform/text/TextFormat.h"

namespace qx {

class IStageText;

// A native text field over the display: a placeholder in the display tree that owns one native
// input (IStageText), keeps it in step with the placeholder's place, freezes it into a picture
// while the display under it moves, and turns its events into the owner's callbacks.
class INativeText {
public:
    // A callback that may take the field.
    using Callback = std::function<void(INativeText&)>;
    // A soft-keyboard callback: the event and the field.
    using KeyboardCallback = std::function<void(Event&, INativeText&)>;

    // Wraps a function that takes the field, or nothing.
    template <class Fn>
    static Callback callback(Fn&& fn) {
        return detail::adaptListener<INativeText&>(std::forward<Fn>(fn));
    }

    virtual ~INativeText() = default;

    // Makes the native input; more than one line makes a multi-line input.
    virtual void init(unsigned numberOfLines) = 0;
    // Releases it.
    virtual void dispose() = 0;
    // Called on focus in, after the default behaviour.
    virtual const Callback& onFocus() const = 0;
    virtual void setOnFocus(Callback callback) = 0;
    // Whether focus changes drive the parent clip and the text colour.
    virtual bool defaultEventBehavior() const = 0;
    virtual void setDefaultEventBehavior(bool on) = 0;
    // Copies the record's keys onto the native input (softKeyboardType, returnKeyLabel,
    // restrict, displayAsPassword, ...).
    virtual void setProperties(const Value& properties) = 0;
    virtual std::shared_ptr<IStageText> stageText() const = 0;
    // The size in design units (stored in stage pixels).
    virtual void setHeight(double height) = 0;
    virtual void setWidth(double width) = 0;
    virtual void assignFocus() = 0;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual int maxChars() const = 0;
    virtual void setMaxChars(int count) = 0;
    virtual void setTextColor(std::uint32_t rgb) = 0;
    // Font, size (design units), colour and alignment at once.
    virtual void setTextFormat(const TextFormat& format) = 0;
    virtual void setAutoCorrect(bool on) = 0;
    // Places the input over the placeholder.
    virtual void render() = 0;
    // Places it only while the chat's input bar is raised above the keyboard.
    virtual void renderIfUpState() = 0;
    // Lower-cases everything typed, keeping the caret.
    virtual void setForceLowerCase(bool on) = 0;
    virtual bool isFrozen() const = 0;
    // Hides the input behind a picture of it (or behind nothing).
    virtual void freeze(bool replaceWithBitmaps = true) = 0;
    // Shows the input again.
    virtual void unfreeze() = 0;
    // Subscribes the chosen input events.
    virtual void setupEventListeners(bool focusIn = true, bool focusOut = true, bool keyDown = true,
                                     bool keyboardActivate = true, bool keyboardActivating = true,
                                     bool keyboardDeactivate = true, bool textChange = true) = 0;
    // Whether a tap elsewhere may take the focus away.
    virtual bool blurOnClickOut() const = 0;
    virtual void setBlurOnClickOut(bool on) = 0;
    virtual const std::function<void()>& onFocusOutCallback() const = 0;
    virtual void setOnFocusOutCallback(std::function<void()> callback) = 0;
    virtual const std::function<void()>& onEnterPressedCallback() const = 0;
    virtual void setOnEnterPressedCallback(std::function<void()> callback) = 0;
    virtual const Callback& onChangeCallback() const = 0;
    virtual void setOnChangeCallback(Callback callback) = 0;
    // Design units to stage pixels for size and font size.
    virtual double scaleRatio() const = 0;
    virtual void setScaleRatio(double ratio) = 0;
    // The placeholder's position in its parent, design units.
    virtual double x() const = 0;
    virtual void setX(double x) = 0;
    virtual double y() const = 0;
    virtual void setY(double y) = 0;
    virtual const KeyboardCallback& onKeyboardActivate() const = 0;
    virtual void setOnKeyboardActivate(KeyboardCallback callback) = 0;
    virtual const KeyboardCallback& onKeyboardActivating() const = 0;
    virtual void setOnKeyboardActivating(KeyboardCallback callback) = 0;
    virtual const KeyboardCallback& onKeyboardDeactivate() const = 0;
    virtual void setOnKeyboardDeactivate(KeyboardCallback callback) = 0;
};

}  // namespace qx
