#pragma once

namespace qx {

// The types of the events that the display tree dispatches by itself (pointer events are
// MouseEvent's).
struct DisplayEventType {
    // To an object just put into a container (bubbles); the parent is already set.
    static constexpr const char* ADDED = "added";
    // To an object about to leave its container (bubbles); the parent is still set.
    static constexpr const char* REMOVED = "removed";
    // To an object and each of its descendants, parents first, when they arrive on the stage.
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    // To an object and each of its descendants, parents first, just before they leave the stage.
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    // To every object listening for it, once per frame of the loop (target phase only).
    static constexpr const char* ENTER_FRAME = "enterFrame";
    // To the stage when its size changed.
    static constexpr const char* RESIZE = "resize";
    // To the object that took the stage's focus (bubbles).
    static constexpr const char* FOCUS_IN = "focusIn";
    // To the object that lost the stage's focus (bubbles).
    static constexpr const char* FOCUS_OUT = "focusOut";
    // To the stage when the pointer left the window.
    static constexpr const char* MOUSE_LEAVE = "mouseLeave";
};

}  // namespace qx
