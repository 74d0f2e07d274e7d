#pragma once

#include <cstdint>
#include <random>

#include "practice/IByteGenerator.h"

namespace qx {

// Uniform bytes from a generator of its own, seeded from the app's Random when made.
class RandomByteGenerator final : public IByteGenerator {
public:
    RandomByteGenerator();
    std::uint8_t nextByte() override;

private:
    std::mt19937 _engine;
};

}  // namespace qx
