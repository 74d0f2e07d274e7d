#pragma once

#include <functional>

namespace qx {

class DisplayObject;

// The Enter action a screen gives an editor outline around an input ("onEnterPressed"): native
// text fields and the outline's own text field call it on Enter.
class EnterPressedAction {
public:
    using Action = std::function<void()>;

    EnterPressedAction() = delete;

    // Sets the clip's action (an empty one removes it); it ends with the clip.
    static void set(const DisplayObject& clip, Action action);
    // The clip's action; empty when it has none.
    static Action get(const DisplayObject* clip);

    // Back to program start (tests).
    static void resetInstance();
};

}  // namespace qx
