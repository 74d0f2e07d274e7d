/*
 * Seeds a Mersenne Twister once and draws every byte from it.
 */
#include "practice/RandomByteGenerator.h"

#include "platform/Random.h"

namespace qx {

RandomByteGenerator::RandomByteGenerator()
    : _engine(static_cast<std::mt19937::result_type>(Random::current().nextInt(std::int64_t{1} << 32))) {}

std::uint8_t RandomByteGenerator::nextByte() {
    // Drawn as int because the standard doesn't define uniform_int_distribution for 8-bit types.
    return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(_engine));
}

}  // namespace qx
