#pragma once

#include <cstdint>

namespace qx {

// A source of pseudo-random bytes, one per draw (0 to 255).
class IByteGenerator {
public:
    virtual ~IByteGenerator() = default;
    virtual std::uint8_t nextByte() = 0;
};

}  // namespace qx
