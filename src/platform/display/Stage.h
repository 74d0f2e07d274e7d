#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/SwipeRecognizer.h"

namespace qx {

template <class... Args>
class Signal;


// The root of the display tree shown in the window: a canvas of stage units (the app makes it the
// device's screen in pixels), its background colour, its rendering quality, its frame rate and
// the object that has the focus. The window feeds it the pointer in stage units; it finds the object under the
// pointer and dispatches pointer events through the tree: down, move, up, click, over, out and
// release-outside. Stage listeners hear them last, after the target's ancestors, and not at all
// when a listener on the way stops the propagation.
class Stage : public DisplayObjectContainer {
public:
    // A stage of width x height units.
    explicit Stage(int width = 640, int height = 1136);
    ~Stage() override;

    // The size of the canvas in stage units.
    int stageWidth() const { return _width; }
    int stageHeight() const { return _height; }
    // Changes the size and dispatches "resize".
    void setSize(int width, int height);
    // The background colour, 0xRRGGBB.
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgb);
    // The rendering quality: "best", "high", "medium" or "low" (no smoothing of edges).
    const std::string& quality() const { return _quality; }
    void setQuality(const std::string& quality);
    // The frame rate of the loop (frames per second).
    double frameRate() const;
    void setFrameRate(double fps);

    // --- Pointer input (the window's side), in stage units

    // The pointer went down at a point (ignored outside the canvas).
    void pointerDown(const Point& p);
    // The pointer moved to a point.
    void pointerMove(const Point& p);
    // The pointer went up at a point (outside the stage: a release outside the window).
    void pointerUp(const Point& p);
    // The pointer left the window.
    void pointerLeave();
    // The pointer's last position.
    const Point& pointerPosition() const { return _pointer; }
    // Whether the pointer is down.
    bool pointerIsDown() const { return _down; }
    // The object that a touch at a point would reach: the topmost visible interactive object
    // under it, or the stage (always, outside the canvas).
    std::shared_ptr<InteractiveObject> pointerTargetAt(const Point& p);
    // Whether the pointer is over a button (a sprite in button mode), for the hand pointer.
    bool pointerOverButton() const;
    // Gesture mode: the pointer's swipes also reach the stage as TransformGestureEvent
    // GESTURE_SWIPE, after the pointer events, which stay as they are. Off at first.
    void setGestureMode(bool on) { _gestureMode = on; }
    bool gestureMode() const { return _gestureMode; }

    // --- Focus

    // The object that has the focus (where typing and native inputs go); null when none has
    // it or when it has left this stage.
    std::shared_ptr<InteractiveObject> focus() const;
    // Gives the focus to an object of this stage (null clears it): "focusOut" goes to the
    // object that had it, then "focusIn" to the new one; both bubble. Giving it to the object
    // that has it does nothing; an object that is not on this stage is refused with a warning.
    void setFocus(const std::shared_ptr<InteractiveObject>& object);
    // Dispatched by setFocus before the focus moves, unless the object given has it already (the
    // keyboard stays): the stage takes the keyboard, also when the focus is cleared, so a native
    // text input over it gives it up, as a device's input does (its soft keyboard closes).
    Signal<>& focusAssigned() { return *_focusAssigned; }

    // A picture of the stage at scale (1: stage size).
    BitmapDataPtr snapshot(double scale = 1) const;

    // It is the stage; its content is its background.
    const Stage* asStage() const override { return this; }
    void renderContent(RenderContext& ctx) const override;

private:
    std::shared_ptr<InteractiveObject> updateOver(const Point& p);
    void dispatchPointer(const std::shared_ptr<InteractiveObject>& target, const char* type, const Point& p,
                         const std::shared_ptr<InteractiveObject>& related = nullptr);

    int _width;
    int _height;
    std::uint32_t _color = 0xFFFFFF;
    std::string _quality = "high";
    Point _pointer;
    bool _down = false;
    std::weak_ptr<InteractiveObject> _over;
    std::weak_ptr<InteractiveObject> _pressed;
    std::weak_ptr<InteractiveObject> _focus;
    // Held apart: this header is read after the toolkit's, whose "slots" a Signal's body clashes with.
    std::unique_ptr<Signal<>> _focusAssigned;
    bool _gestureMode = false;
    SwipeRecognizer _swipes;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace qx
