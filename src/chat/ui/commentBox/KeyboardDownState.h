#pragma once

#include <optional>

#include "chat/ui/commentBox/CommentBoxState.h"
#include "platform/Loop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Rectangle.h"
#include "ui/IKeyboardDownState.h"

namespace qx {

class Event;
class INativeText;

// The comment box's text input with the soft keyboard closed: the bar on the stage's bottom
// edge, as high as the lines typed, the native input laid over its input box. A tap on the input
// or the hint opens the keyboard, which hands over to the typing state. Records where the input
// lies with the keyboard down, which native inputs read (installed as IKeyboardDownState).
class KeyboardDownState : public CommentBoxState, public IKeyboardDownState {
public:
    // An Android measurement that finds nothing drawn is tried again after this long, at most
    // MAX_REMEASURES times in a row; the last height is kept after that.
    static constexpr TimeMs REMEASURE_DELAY_MS = 100;
    static constexpr int MAX_REMEASURES = 10;
    static constexpr TimeMs ANDROID_RENDER_DELAY_MS = 200;
    static constexpr std::uint32_t TEXT_COLOR = 0x404040;

    explicit KeyboardDownState(ChatScreenCommentBox& box);
    ~KeyboardDownState() override;

    bool needsNativeText() const override { return true; }
    void enter(CommentBoxState* previous, const CommentBoxStateArgs& args) override;
    void exit(CommentBoxState* next) override;
    void positionInputBar() override;

    // Measures the lines typed and lays the bar out to fit them.
    virtual void adjustInputBarHeight();
    // Tells the screen when the bar's top has moved since the last layout.
    void checkReposition();
    // Places the native input over the input box.
    virtual void setUpText();
    // Gives the input the focus (the keyboard opens) / takes the stage's focus away (it closes).
    void showKeyboard();
    void removeKeyboard();

    // IKeyboardDownState
    std::optional<Rectangle> keyboardDownPosition() override { return _keyboardDownPosition; }

    // The input box's height in design pixels.
    double adjustedHeight() const;
    // The bar's top at the last layout of this entry; -1 before it.
    double lastBarTop() const { return _lastBarTop; }
    bool remeasurePending() const { return _retryPending; }

protected:
    // The measurement in stage pixels; 0 or less when none.
    double measure(const std::shared_ptr<INativeText>& input);
    void remeasure();
    void onPhotoButton(Event& event);
    void renderLater();
    void showHintWhileEmpty(const std::shared_ptr<INativeText>& input) const;
    // The input's text rectangle inside the bar clip.
    Rectangle textRectangle() const;
    virtual bool typing() const { return false; }

    static std::optional<Rectangle> _keyboardDownPosition;
    double _adjustedHeight = -1;
    double _lastBarTop = -1;
    BitmapDataPtr _measuringBitmap;
    bool _retryPending = false;
    int _retries = 0;
    Timer _retryTimer;
    Timer _renderTimer;
};

}  // namespace qx
