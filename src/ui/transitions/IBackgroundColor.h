#pragma once

#include <cstdint>

namespace qx {

// A screen's background colour (24-bit RGB), used for the backdrop behind a moving screen.
class IBackgroundColor {
public:
    virtual ~IBackgroundColor() = default;
    virtual std::uint32_t bgColor() const = 0;
};

}  // namespace qx
