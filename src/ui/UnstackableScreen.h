#pragma once

#include <string>

#include "core/value/Value.h"

namespace qx {

// A screen that the history keeps as its class and data and builds anew on return; it is
// destroyed whenever it leaves the stage.
class UnstackableScreen {
public:
    virtual ~UnstackableScreen() = default;
    // What the screen needs to be built again.
    virtual Value getData() const = 0;
    // The name of its class on the ClassName registry.
    virtual std::string getClass() const = 0;
    // Shows the data kept by getData.
    virtual void renderWithData(const Value& data) = 0;
};

}  // namespace qx
