#pragma once

namespace qx {

// Marks the simple screens with a title header (BasicScreen), so that an entry point can hand
// one back without naming its class.
class IBasicScreen {
public:
    virtual ~IBasicScreen() = default;
};

}  // namespace qx
