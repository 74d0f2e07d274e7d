#pragma once

#include <optional>

#include "platform/display/Rectangle.h"
#include "platform/InstalledSlot.h"

namespace qx {

// The chat input bar's place with the soft keyboard down, as native text fields read it; the
// chat implements it and installs itself when it is created.
class IKeyboardDownState {
public:
    virtual ~IKeyboardDownState() = default;
    // The input's viewport as last laid out with the keyboard down, in stage pixels; none
    // until the chat has laid its input out once.
    virtual std::optional<Rectangle> keyboardDownPosition() = 0;

    // The installed one; null while the chat does not exist.
    static IKeyboardDownState* installed() { return InstalledSlot<IKeyboardDownState>::get(); }
    // Installs it (nullptr removes it).
    static void install(IKeyboardDownState* value) { InstalledSlot<IKeyboardDownState>::set(value); }
};

}  // namespace qx
