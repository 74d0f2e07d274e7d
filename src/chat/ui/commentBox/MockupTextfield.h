#pragma once

#include <memory>

#include "platform/display/TextField.h"

namespace qx {

// A text field that stands where a native text input draws: white, 200 x 60, not selectable,
// centred text of the given size in the device's own font.
class MockupTextfield : public TextField {
public:
    static constexpr int DEFAULT_SIZE = 40;

    explicit MockupTextfield(int size = DEFAULT_SIZE);
    ~MockupTextfield() override;
};

}  // namespace qx
