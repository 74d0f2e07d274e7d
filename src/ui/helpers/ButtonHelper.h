#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/display/DisplayObject.h"

namespace qx {

class MovieClip;
class TextField;
class DisplayObjectContainer;

// The touch feedback of editor-drawn buttons: frame changes, a dimmed alpha, a white tint or a
// text colour while pressed, a disabled state, and one stage-wide release that returns every
// pressed button to rest. The helpers only change looks; what a tap does is the screen's own
// click listener. Feedback is bound to its hit object and ends when the object leaves the stage
// (or is gone); a removed object is never left in activeButtons.
class ButtonHelper {
public:
    using Handler = std::function<void()>;

    // The alpha of an alpha button while pressed.
    static constexpr double DEFAULT_ALPHA_BUTTON_VALUE = 0.6;
    // Text colours of text acting like a button, on a dark and on a white background.
    static constexpr std::uint32_t TEXT_COLOR_DARK_NORMAL = 0xFEE93B;
    static constexpr std::uint32_t TEXT_COLOR_DARK_CLICKED = 0xFFB500;
    static constexpr std::uint32_t TEXT_COLOR_WHITE_NORMAL = 0xFFB500;
    static constexpr std::uint32_t TEXT_COLOR_WHITE_CLICKED = 0xFD9039;
    // The tint amount of a tint button while pressed.
    static constexpr double TINT_AMOUNT_CLICKED = 0.4;

    ButtonHelper() = delete;

    // A frame-state button ("normal", "clicked", "disabled") for a clip of more than one frame,
    // else (or when forced) an alpha button; the proxy, when given, takes the touches.
    static void setupButton(const DisplayObjectPtr& button, const DisplayObjectPtr& proxyHitObject = nullptr,
                            bool forceAlpha = false);
    // Alpha feedback: the pressed alpha (0 means 0.6) while pressed, 1 at rest.
    static void setupAlphaButton(const DisplayObjectPtr& object, const DisplayObjectPtr& proxyHitObject = nullptr,
                                 double alpha = DEFAULT_ALPHA_BUTTON_VALUE);
    // Tint feedback: the colour at amount 0.4 while pressed, no tint at rest.
    static void setupTintHitState(const DisplayObjectPtr& container, const DisplayObjectPtr& proxyHitObject = nullptr,
                                  std::uint32_t colour = 0xFFFFFF);
    // Text colour feedback on the text field itself.
    static void setupTextFieldActingLikeButton(const std::shared_ptr<TextField>& textField, bool onWhiteBackground = false);
    // Text colour feedback on the field, touched through the clip.
    static void setupTextActingLikeButton(const DisplayObjectPtr& clip, const std::shared_ptr<TextField>& textField,
                                          bool onWhiteBackground = false);
    // Places a text action (a clip with a child "textfield") at the right of a header.
    static void setupHeaderActionActingLikeButton(const std::shared_ptr<DisplayObjectContainer>& button,
                                                  const std::shared_ptr<DisplayObjectContainer>& header);
    // Stops the clip at the label, or at frame 2 for a missing "clicked" and frame 1 otherwise.
    static void safeGoLabel(MovieClip* clip, const std::string& label);
    // Keeps code's layout of a button's parts over its frames: each frame it enters (pressed,
    // released) places them as drawn, and they move and scale again by as much as code moved
    // and sized them from there, shown or hidden as they are now. For as long as owner lives; it replaces the
    // button's frame scripts (an earlier call's).
    static void keepPartsAcrossFrames(MovieClip& button, const std::vector<DisplayObjectPtr>& parts, Guard owner);
    // Makes each drawing of the button (its shadow, its face) taller by `by`, keeping its round
    // ends: only the straight middle of its sides stretches. The stretch and code's layout of the
    // button's other parts (a label placed for two lines) hold on every frame the button shows, the
    // pressed one too, for as long as the button lives (keepPartsAcrossFrames, its scripts replaced).
    static void growFace(const std::shared_ptr<MovieClip>& button, double by);
    // Replaces the object's feedback handlers (each may be empty).
    static void registerHandlers(const DisplayObjectPtr& hitObject, Handler onPress, Handler onSlideOff,
                                 Handler onRelease);
    // Removes the object's feedback handlers; an object never registered is left untouched.
    static void removeExistingHandlers(const DisplayObject* hitObject);

    // The operations of a frame-state button: its disabled flag (false for anything else).
    static bool getDisabled(const DisplayObject* button);
    // Stores the flag, makes the button touchable exactly when enabled and shows "disabled" (or
    // "normal") or, enabling, "normal".
    static void setDisabled(const DisplayObjectPtr& button, bool flag);
    // Whether the object was set up as a frame-state button.
    static bool isFrameStateButton(const DisplayObject* button);

    // The registered hit objects on the stage now, in order of arrival.
    static std::vector<DisplayObjectPtr> activeButtons();
    // Whether the object has feedback handlers recorded.
    static bool hasHandlers(const DisplayObject* hitObject);
    // Whether the stage-wide release listener is installed.
    static bool initStage();

    // Back to program start (tests).
    static void resetInstance();

protected:
    // Stops feedback from reaching the hit object's children and marks it as a button.
    static void makeTouchTarget(DisplayObject& hitObject);
    // A short description of an object for log lines.
    static std::string describe(const DisplayObject* object);

private:
    static void registerButtonAsActive(const DisplayObjectPtr& object);
    static void onStageRelease();
};

}  // namespace qx
