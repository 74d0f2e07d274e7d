#pragma once

#include "platform/text/TextFormat.h"

namespace qx {

// The two text formats of the app's input fields (sizes in design units); never changed.
class InputTextFieldFormats {
public:
    InputTextFieldFormats() = delete;

    // "Museo Sans Rounded 500", 30, 0x625863, centred.
    static const TextFormat& inputFormatCenter();
    // The same, left-aligned.
    static const TextFormat& inputFormatLeft();
};

}  // namespace qx
